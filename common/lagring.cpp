#include "common/lagring.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

namespace common::lagring {
namespace {

Kall lagPosix() {
    Kall k{};
    k.open = [](const char* navn, int flagg, mode_t modus) { return ::open(navn, flagg, modus); };
    k.pread = ::pread;
    k.pwrite = ::pwrite;
    k.copy_file_range = ::copy_file_range;
    k.fsync = ::fsync;
    k.ftruncate = ::ftruncate;
    k.fchmod = ::fchmod;
    k.rename = ::rename;
    k.unlink = ::unlink;
    k.close = ::close;
    k.fork = ::fork;
    return k;
}

const Kall POSIX = lagPosix();
Kall gjeldende = POSIX;

std::string mappeAv(const std::string& navn) {
    auto skille = navn.find_last_of('/');
    if (skille == std::string::npos) return ".";
    if (skille == 0) return "/";
    return navn.substr(0, skille);
}

// Writes, forces to disk, and on any failure cuts the file back. Only async-signal-safe calls: it
// also runs in a forked process.
bool skrivOgSynk(int fd, off_t ende, std::string_view tekst) {
    if (skrivAlt(fd, tekst, ende) && kall().fsync(fd) == 0) return true;
    int feil = errno;
    kall().ftruncate(fd, ende);
    kall().fsync(fd);
    errno = feil;
    return false;
}

// Copies antall bytes from fraPos of fra to the end (ut) of til, unchanged: inside the kernel where
// the file system can, else through a buffer.
class Kopi {
  public:
    bool operator()(int fra, int til, off_t fraPos, off_t antall, off_t& ut) {
        while (antall > 0) {
            if (kjerne_) {
                off_t inn = fraPos, paa = ut;
                std::size_t n = static_cast<std::size_t>(std::min<off_t>(antall, 1 << 30));
                ssize_t r = kall().copy_file_range(fra, &inn, til, &paa, n, 0);
                if (r > 0) {
                    fraPos += r;
                    ut += r;
                    antall -= r;
                    continue;
                }
                if (r == 0) {
                    errno = EIO;  // the file ended before what its size promised
                    return false;
                }
                if (errno == EINTR) continue;
                if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
                    return false;
                kjerne_ = false;
            }
            if (buf_.empty()) buf_.resize(std::size_t{1} << 20);
            std::size_t n =
                static_cast<std::size_t>(std::min<off_t>(antall, static_cast<off_t>(buf_.size())));
            if (!lesAlt(fra, buf_.data(), n, fraPos)) return false;
            if (!skrivAlt(til, std::string_view(buf_.data(), n), ut)) return false;
            fraPos += static_cast<off_t>(n);
            ut += static_cast<off_t>(n);
            antall -= static_cast<off_t>(n);
        }
        return true;
    }

  private:
    bool kjerne_ = true;
    std::vector<char> buf_;
};

// A temporary file that nobody holds is taken for one left behind by a store that did not finish
// only when it is at least this old (seconds): a store holds its own from the moment after it
// created it, and this covers that moment.
constexpr std::time_t GJENGLEMT = 2;

// The temporary file of one store: the store holds its system lock until the file has taken the
// data file's place or is removed, so that no other store takes it for one left behind.
struct Temp {
    int fd = -1;
    std::string navn;
};

void hold(int fd) {
    for (int forsok = 0; forsok < 100; ++forsok) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return;
        // Another store looking whether this file was left behind lets go at once.
        if (errno != EWOULDBLOCK && errno != EINTR) return;  // no system locks here
        usleep(1000);
    }
}

// navn still names the file open as fd: nobody has removed or replaced it.
bool holderNavnet(const std::string& navn, int fd) {
    struct stat her {
    }, der{};
    return fstat(fd, &her) == 0 && lstat(navn.c_str(), &der) == 0 && her.st_dev == der.st_dev &&
           her.st_ino == der.st_ino;
}

enum class Plass { Ledig, Opptatt, Umulig };

// What lies at the temporary file's name when it cannot be created there. A link is removed,
// never followed, and so are a FIFO or the like and a file left behind by a store that did not
// finish: Ledig. A file that a store is writing (perhaps that of another data file whose name
// gives the same temporary name), or one that cannot be told apart from such a file, is left
// alone: Opptatt. A folder, or what cannot be removed: Umulig.
Plass rydd(const std::string& navn) {
    int fd = kall().open(navn.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) {
        if (errno == ENOENT) return Plass::Ledig;  // gone meanwhile
        if (errno != ELOOP) return Plass::Umulig;
        return kall().unlink(navn.c_str()) == 0 || errno == ENOENT ? Plass::Ledig : Plass::Umulig;
    }
    Plass svar = Plass::Opptatt;
    struct stat st {};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        svar = Plass::Umulig;
    } else if (!S_ISREG(st.st_mode)) {
        // No store writes anything but a regular file: a name like a link's, removed.
        svar = kall().unlink(navn.c_str()) == 0 || errno == ENOENT ? Plass::Ledig : Plass::Umulig;
    } else if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Nobody holds it; holding it now, this store is the only one that may remove it.
        const bool gammel = std::time(nullptr) - st.st_mtime >= GJENGLEMT;
        if (gammel && holderNavnet(navn, fd) && kall().unlink(navn.c_str()) == 0)
            svar = Plass::Ledig;
    }
    kall().close(fd);
    return svar;
}

// A name of this store's own beside navn (which ends in ".fff"): "elv.fff" gives
// "elv.3f9a0c1d.fff".
std::string egetNavn(const std::string& navn) {
    static thread_local std::mt19937_64 tilfeldig{std::random_device{}() ^
                                                  (static_cast<std::uint64_t>(getpid()) << 32) ^
                                                  static_cast<std::uint64_t>(std::time(nullptr))};
    char hale[32];
    std::snprintf(hale, sizeof hale, ".%08llx.fff",
                  static_cast<unsigned long long>(tilfeldig() & 0xffffffffULL));
    return navn.substr(0, navn.size() - 4) + hale;
}

// Creates the temporary file afresh, never through a link and never over another store's file.
// Where another store's file has the name, the file gets a name of its own beside it.
Temp lagTemp(const std::string& navn) {
    const int flagg = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    for (int forsok = 0; forsok < 3; ++forsok) {
        int fd = kall().open(navn.c_str(), flagg, 0600);
        if (fd >= 0) {
            hold(fd);
            return {fd, navn};
        }
        if (errno != EEXIST) return {};
        const Plass p = rydd(navn);
        if (p == Plass::Umulig) return {};
        if (p == Plass::Opptatt) break;
    }
    for (int forsok = 0; forsok < 100; ++forsok) {
        std::string eget = egetNavn(navn);
        int fd = kall().open(eget.c_str(), flagg, 0600);
        if (fd >= 0) {
            hold(fd);
            return {fd, std::move(eget)};
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

}  // namespace

const Kall& posix() {
    return POSIX;
}

Kall& kall() {
    return gjeldende;
}

std::string tempfilnavn(std::string_view filnavn) {
    std::string navn(filnavn);
    bool kan_kuttes = navn.size() >= 4 && navn.find('/', navn.size() - 4) == std::string::npos;
    std::string temp = kan_kuttes ? navn.substr(0, navn.size() - 4) + ".fff" : navn + ".fff";
    if (temp == navn) temp = navn + ".fff";
    return temp;
}

std::string maalnavn(const std::string& filnavn) {
    struct stat st {};
    if (lstat(filnavn.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return filnavn;
    char* ekte = realpath(filnavn.c_str(), nullptr);
    if (!ekte) return filnavn;
    std::string navn(ekte);
    std::free(ekte);
    return navn;
}

bool skrivAlt(int fd, std::string_view tekst, off_t pos) {
    const char* p = tekst.data();
    std::size_t igjen = tekst.size();
    while (igjen > 0) {
        ssize_t n = kall().pwrite(fd, p, igjen, pos);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        p += n;
        pos += n;
        igjen -= static_cast<std::size_t>(n);
    }
    return true;
}

bool lesAlt(int fd, char* buf, std::size_t n, off_t pos) {
    while (n > 0) {
        ssize_t r = kall().pread(fd, buf, n, pos);
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (r == 0) {
            errno = EIO;  // the file ended before what its size promised
            return false;
        }
        buf += r;
        pos += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

bool tilfoey(int fd, off_t ende, std::string_view tekst) {
    pid_t pid = kall().fork();
    if (pid == 0) {
        setsid();  // out of the program's process group: what kills the program spares the writer
        _exit(skrivOgSynk(fd, ende, tekst) ? 0 : 1);
    }
    if (pid < 0) return skrivOgSynk(fd, ende, tekst);  // no process to spare: write here

    int status = 0;
    pid_t r;
    do r = waitpid(pid, &status, 0);
    while (r < 0 && errno == EINTR);
    // Where the program reaps its children elsewhere the status is lost; the writer has ended all
    // the same, and the file's size tells whether it finished.
    bool ok = r < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_size != ende + static_cast<off_t>(tekst.size())) ok = false;
    if (!ok) {
        kall().ftruncate(fd, ende);
        kall().fsync(fd);
    }
    return ok;
}

void ventPaaSkriver(int fd) {
    for (int forsok = 0; forsok < 500; ++forsok) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return;
        if (errno != EWOULDBLOCK && errno != EINTR) return;  // no flock here: nothing to wait for
        usleep(10000);
    }
}

bool bygg(const Ombygging& o, const std::string& maal) {
    const Temp t = lagTemp(tempfilnavn(maal));
    if (t.fd < 0) return false;
    const int ut = t.fd;
    const std::string& temp = t.navn;

    off_t skrevet = 0;
    Kopi kopier;
    bool ok = true;
    for (const Del& d : o.deler) {
        if (ok && d.til > d.fra) ok = kopier(o.fd, ut, d.fra, d.til - d.fra, skrevet);
        if (ok && !d.tekst.empty()) {
            ok = skrivAlt(ut, d.tekst, skrevet);
            skrevet += static_cast<off_t>(d.tekst.size());
        }
    }
    // The new file takes the old one's permissions (and, where allowed, its owner), so that the
    // other users of a shared folder keep their access.
    if (ok) ok = kall().fchmod(ut, o.st.st_mode & 07777) == 0;
    if (ok) {
        bool eier = fchown(ut, o.st.st_uid, o.st.st_gid) == 0;  // not ours to give away otherwise
        (void)eier;
    }
    if (ok) ok = kall().fsync(ut) == 0;
    if (ok) ok = uendret(maal, o.fd, o.st);
    // Only the file written here takes the data file's place, and only it is removed on failure.
    // It stays open, and held, until then.
    if (ok) ok = holderNavnet(temp, ut);
    if (ok) ok = kall().rename(temp.c_str(), maal.c_str()) == 0;
    if (!ok) {
        if (holderNavnet(temp, ut)) kall().unlink(temp.c_str());
        kall().close(ut);
        return false;
    }
    // Written and forced to disk before the rename: what closing says no longer matters.
    kall().close(ut);
    synkMappe(maal);
    return true;
}

bool uendret(const std::string& maal, int fd, const struct stat& st) {
    struct stat naa {
    }, aapen{};
    if (stat(maal.c_str(), &naa) != 0 || fstat(fd, &aapen) != 0) return false;
    return naa.st_dev == st.st_dev && naa.st_ino == st.st_ino && aapen.st_size == st.st_size;
}

void synkMappe(const std::string& navn) {
    int fd = kall().open(mappeAv(navn).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return;
    kall().fsync(fd);
    kall().close(fd);
}

}  // namespace common::lagring
