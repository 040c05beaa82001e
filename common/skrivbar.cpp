#include "common/skrivbar.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

namespace common {

Feilgrunn skrivbar(const std::string& filnavn) {
    if (filnavn.empty()) return {};
    if (Feilgrunn g = fraFiltype(filnavn)) return g;
    const auto skille = filnavn.find_last_of('/');
    const std::string mappe = skille == std::string::npos ? "."
                              : skille == 0               ? "/"
                                                          : filnavn.substr(0, skille);
    struct stat st {};
    if (stat(mappe.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return fraFeilkode(ENOENT, filnavn);
    struct statvfs fs {};
    if (statvfs(mappe.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0)
        return fraFeilkode(EROFS, filnavn);
    if (stat(filnavn.c_str(), &st) == 0) {
        // A write-protected data file is never changed, also not by a user who could.
        if ((st.st_mode & 0222) == 0 || access(filnavn.c_str(), W_OK) != 0)
            return fraFeilkode(EACCES, filnavn);
        return {};
    }
    // A new file is made in the folder, and a replace makes its temporary file there.
    if (access(mappe.c_str(), W_OK | X_OK) != 0) return fraFeilkode(errno, filnavn);
    return {};
}

}  // namespace common
