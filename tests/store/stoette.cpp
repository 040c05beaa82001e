#include "tests/store/stoette.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "common/datafil.h"
#include "common/felter.h"
#include "platform/files/local_files.h"

namespace storetest {
namespace {

std::string fmt(const char* f, auto... a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, a...);
    return buf;
}

std::vector<std::string_view> linjer(std::string_view t) {
    std::vector<std::string_view> ut;
    while (!t.empty()) {
        auto nl = t.find('\n');
        std::string_view l = t.substr(0, nl);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        ut.push_back(l);
        if (nl == std::string_view::npos) break;
        t.remove_prefix(nl + 1);
    }
    return ut;
}

common::Linje somLinje(std::string_view l) {
    common::Linje linje{};
    linje.lengde = l.size();
    std::memcpy(linje.tekst, l.data(), std::min(l.size(), common::Linje::BEHOLD));
    return linje;
}

}  // namespace

std::string tekst(const Blokk& b) {
    const int v = b.vertikaler;
    std::vector<std::string> maal;
    maal.push_back(" 1     0     0 ");
    for (int k = 2; k < v; ++k) {
        double bunn = 0.5 + 0.1 * k;
        for (int i = 0; i < b.punkter; ++i)
            maal.push_back(fmt("%2d %5.1f %5.2f %5.2f %3d %4d", k, 1.5 * (k - 1), bunn,
                               bunn * (b.punkter - i) / (b.punkter + 1), 60, 100 + 7 * k + i));
    }
    maal.push_back(fmt("%2d %5.1f     0 ", v, 1.5 * (v - 1)));

    const int ant_linjer = static_cast<int>(maal.size()) + v - 2;
    std::string t = "##############################\r\n";
    t += fmt("%4d %5d %3d %4d %2d", b.vassdragsomraade, b.hovednummer, b.punktnummer, b.parameter,
             b.versjon) +
         "\r\n";
    t += fmt("%3d", ant_linjer) + "\r\n";
    t += b.dato + "\r\n";
    t += "  0,52 0,2541  0,012\r\n";
    t += "  0,52 0,2603  0,009\r\n";
    t += "  123,45\r\n";
    t += b.start_kl + " " + b.slutt_kl + "\r\n";
    t += "1\r\n";
    t += "##############################\r\n";
    for (const std::string& l : maal) t += l + "\r\n";
    return t;
}

Blokk nummer(int gruppe, int n, std::string slutt_kl) {
    Blokk b;
    b.vassdragsomraade = gruppe;
    b.hovednummer = n;
    b.slutt_kl = std::move(slutt_kl);
    return b;
}

void tilArk(std::string_view blokktekst, common::Ark& ark) {
    auto l = linjer(blokktekst);
    if (l.size() < 11) throw std::invalid_argument("not a block");
    ark.hode = common::hodedata{};
    for (int nr = 1; nr <= common::ANTALL_HODELINJER; ++nr)
        common::lesHodelinje(nr, somLinje(l[static_cast<std::size_t>(nr)]), ark.hode);
    int y = 0;
    for (std::size_t i = 10; i < l.size(); ++i) {
        ++y;
        ark.vertikal[y] = common::vert{};
        common::lesMaalelinje(somLinje(l[i]), ark.vertikal[y]);
    }
    // The edges carry no measuring point, as the vertical form leaves them.
    for (int kant : {1, y}) {
        ark.vertikal[kant].dybde_maalepunkt[0] = '\0';
        ark.vertikal[kant].tid[0] = '\0';
        ark.vertikal[kant].antall_omdr[0] = '\0';
    }
    ark.antall_dyp = static_cast<std::int16_t>(y);
    ark.maxy = static_cast<std::int16_t>(y);
}

common::valgh nokkel(std::string_view blokktekst) {
    auto ark = std::make_unique<common::Ark>();
    tilArk(blokktekst, *ark);
    return common::nokkel(ark->hode);
}

std::unique_ptr<common::Ark> nyttArk(const std::string& filnavn) {
    auto ark = std::make_unique<common::Ark>();
    common::settfelt(ark->filnavn, filnavn);
    return ark;
}

std::optional<std::string> lesFil(const std::string& navn) {
    std::ifstream f(navn, std::ios::binary);
    if (!f) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void skrivFil(const std::string& navn, std::string_view innhold) {
    std::ofstream f(navn, std::ios::binary | std::ios::trunc);
    f.write(innhold.data(), static_cast<std::streamsize>(innhold.size()));
    if (!f) throw std::runtime_error("cannot write " + navn);
}

bool finnes(const std::string& navn) {
    struct stat st {};
    return lstat(navn.c_str(), &st) == 0;
}

std::unique_ptr<testhjelp::Opptak> konsoll() {
    auto sv = std::make_unique<testhjelp::Opptak>();
    sv->ellers = plat::Answer::Yes;
    sv->ekko = stderr;
    sv->vedMelding = [](const testhjelp::Melding& m) {
        if (m.tekst.rfind("Filen brukes av en annen bruker", 0) == 0) usleep(2000);
    };
    return sv;
}

TempMappe::TempMappe() {
    const char* tmp = std::getenv("TMPDIR");
    std::string mal = std::string(tmp && *tmp ? tmp : "/tmp") + "/store-test-XXXXXX";
    std::vector<char> buf(mal.begin(), mal.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp: " + std::string(strerror(errno)));
    sti_ = buf.data();
}

TempMappe::~TempMappe() {
    std::error_code ec;
    std::filesystem::remove_all(sti_, ec);
}

Tmpfs::Tmpfs(std::size_t bytes) {
    std::string valg = "size=" + std::to_string(bytes) + ",mode=0755";
    if (mount("tmpfs", mappe_.sti().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, valg.c_str()) != 0) {
        grunn_ = "cannot mount a tmpfs here (" + std::string(strerror(errno)) +
                 "); it needs root or CAP_SYS_ADMIN";
        return;
    }
    montert_ = true;
}

Tmpfs::~Tmpfs() {
    if (montert_) umount2(mappe_.sti().c_str(), MNT_DETACH);
}

bool Tmpfs::skrivebeskytt() {
    return mount("tmpfs", mappe_.sti().c_str(), "tmpfs",
                 MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

void Tmpfs::fyll(const std::string& navn) {
    int fd = ::open(navn.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + navn);
    std::vector<char> buf(4096, 'x');
    for (std::size_t n = buf.size(); n > 0;) {
        if (::write(fd, buf.data(), n) < static_cast<ssize_t>(n)) n /= 2;
    }
    ::close(fd);
}

}  // namespace storetest
