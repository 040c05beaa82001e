#include "common/lagring.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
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

// Creates the temporary file afresh. A file left at that name by an earlier attempt that did not
// finish is removed first; a link there is removed, never followed.
int lagTemp(const std::string& navn) {
    const int flagg = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = kall().open(navn.c_str(), flagg, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
    if (kall().unlink(navn.c_str()) != 0 && errno != ENOENT) return -1;
    return kall().open(navn.c_str(), flagg, 0600);
}

// The lines of the open file, as Fil::lesLinje gives them: up to a LF or the end of the file, a
// CR just before either dropped, the first Linje::BEHOLD characters kept and the full length
// counted.
class Linjeleser {
  public:
    Linjeleser(int fd, off_t storrelse, std::size_t buffer)
        : fd_(fd), storrelse_(storrelse), buf_(std::max<std::size_t>(buffer, 1)) {}

    bool les(Linje& linje) {
        linje.lengde = 0;
        bool noe = false;
        char siste = 0;
        for (;;) {
            if (!fyll()) return false;
            if (lengde_ == 0) break;  // the end of the file
            const char* start = buf_.data() + (pos_ - bufpos_);
            std::size_t igjen = lengde_ - static_cast<std::size_t>(pos_ - bufpos_);
            const char* nl = static_cast<const char*>(std::memchr(start, '\n', igjen));
            std::size_t n = nl ? static_cast<std::size_t>(nl - start) : igjen;
            if (linje.lengde < Linje::BEHOLD)
                std::memcpy(linje.tekst + linje.lengde, start,
                            std::min(n, Linje::BEHOLD - linje.lengde));
            linje.lengde += n;
            if (n > 0) siste = start[n - 1];
            pos_ += static_cast<off_t>(n);
            noe = noe || n > 0;
            if (nl) {
                ++pos_;
                noe = true;
                break;
            }
        }
        if (linje.lengde > 0 && siste == '\r') --linje.lengde;
        return noe;
    }
    // From the start of a line to the start of the next separator line, or to the end of the
    // file: what reading line by line up to one does, without looking at lines that cannot be
    // one (those that do not begin with "#"). false on a read error.
    bool tilSkillelinje() {
        Linje linje;
        for (;;) {
            if (!fyll()) return false;
            if (lengde_ == 0) return true;
            const char* b = buf_.data();
            const std::size_t i = static_cast<std::size_t>(pos_ - bufpos_);
            if (b[i] == '#') {
                const off_t start = pos_;
                les(linje);
                if (feil_) return false;
                if (erSkillelinje(linje)) {
                    pos_ = start;
                    return true;
                }
                continue;
            }
            // The next "#" in the buffer that begins a line.
            bool flyttet = false;
            for (std::size_t j = i + 1; j < lengde_;) {
                const void* h = std::memchr(b + j, '#', lengde_ - j);
                if (!h) break;
                const std::size_t k = static_cast<std::size_t>(static_cast<const char*>(h) - b);
                if (b[k - 1] == '\n') {
                    pos_ = bufpos_ + static_cast<off_t>(k);
                    flyttet = true;
                    break;
                }
                j = k + 1;
            }
            if (flyttet) continue;
            // None: on after the buffer's last line end, or over a line longer than what is left.
            const void* nl = memrchr(b + i, '\n', lengde_ - i);
            if (nl) {
                pos_ = bufpos_ + (static_cast<const char*>(nl) - b) + 1;
            } else {
                les(linje);
                if (feil_) return false;
            }
        }
    }

    off_t pos() const { return pos_; }
    void gaaTil(off_t pos) { pos_ = pos; }
    bool feil() const { return feil_; }

  private:
    // Makes the buffer hold pos_ unless the file ends there; false on a read error.
    bool fyll() {
        if (feil_) return false;
        if (pos_ >= bufpos_ && pos_ < bufpos_ + static_cast<off_t>(lengde_)) return true;
        bufpos_ = pos_;
        lengde_ = 0;
        if (pos_ >= storrelse_) return true;
        std::size_t n = static_cast<std::size_t>(
            std::min<off_t>(storrelse_ - pos_, static_cast<off_t>(buf_.size())));
        for (;;) {
            ssize_t r = kall().pread(fd_, buf_.data(), n, pos_);
            if (r >= 0) {
                lengde_ = static_cast<std::size_t>(r);
                return true;
            }
            if (errno != EINTR) {
                feil_ = true;
                return false;
            }
        }
    }

    int fd_;
    off_t storrelse_;
    std::vector<char> buf_;
    off_t bufpos_ = 0;
    std::size_t lengde_ = 0;
    off_t pos_ = 0;
    bool feil_ = false;
};

}  // namespace

const Kall& posix() {
    return POSIX;
}

int finnBlokk(int fd, off_t storrelse, const valgh& valgt, hodedata& lest_hode, Blokkpekere& p,
              bool& datafil, std::size_t buffer) {
    Linjeleser fil(fd, storrelse, buffer);
    Linje linje;
    datafil = true;
    if (!fil.les(linje)) return fil.feil() ? 2 : 0;
    if (!erSkillelinje(linje)) {
        datafil = false;
        return 0;
    }
    fil.gaaTil(0);
    bool slutt = false;
    bool funnet = false;
    while (!fil.feil()) {
        p.starthodepeker = fil.pos();
        fil.les(linje);  // the opening separator
        lest_hode = hodedata{};
        for (int nr = 1; nr <= 8 && fil.les(linje); ++nr) lesHodelinje(nr, linje, lest_hode);
        fil.les(linje);  // the closing separator, read over
        p.startdatapeker = fil.pos();
        if (!fil.tilSkillelinje()) break;
        p.startnestehodepeker = fil.pos();
        slutt = fil.pos() >= storrelse;
        if (RiktigBlokk(lest_hode, valgt)) {
            funnet = true;
            break;
        }
        if (slutt) break;
    }
    if (fil.feil()) return 2;
    if (slutt) p.startnestehodepeker = 0;
    return funnet ? 1 : 0;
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
    const std::string temp = tempfilnavn(maal);
    int ut = lagTemp(temp);
    if (ut < 0) return false;

    off_t skrevet = 0;
    const off_t storrelse = o.st.st_size;
    Kopi kopier;
    bool ok = kopier(o.fd, ut, 0, o.start, skrevet);
    if (ok && o.neste != 0) ok = kopier(o.fd, ut, o.neste, storrelse - o.neste, skrevet);
    if (ok && !o.blokk.empty()) {
        // A last line without its line end would run into the new block's separator.
        char siste = '\n';
        if (skrevet > 0) ok = lesAlt(o.fd, &siste, 1, o.neste != 0 ? storrelse - 1 : o.start - 1);
        if (ok && siste != '\n') {
            ok = skrivAlt(ut, "\r\n", skrevet);
            skrevet += 2;
        }
        if (ok) ok = skrivAlt(ut, o.blokk, skrevet);
    }
    // The new file takes the old one's permissions (and, where allowed, its owner), so that the
    // other users of a shared folder keep their access.
    if (ok) ok = kall().fchmod(ut, o.st.st_mode & 07777) == 0;
    if (ok) {
        bool eier = fchown(ut, o.st.st_uid, o.st.st_gid) == 0;  // not ours to give away otherwise
        (void)eier;
    }
    if (ok) ok = kall().fsync(ut) == 0;
    if (kall().close(ut) != 0) ok = false;
    if (ok) ok = uendret(maal, o.fd, o.st);
    if (ok) ok = kall().rename(temp.c_str(), maal.c_str()) == 0;
    if (!ok) {
        kall().unlink(temp.c_str());
        return false;
    }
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
