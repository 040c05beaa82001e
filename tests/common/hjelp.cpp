/*
 * Helpers shared by the tests: temporary folders and copies of test data, reading and writing
 * whole files, starting and waiting for programs, building data file text, and comparing two
 * series. The text is built from lines: hode, maalelinje and kantlinje make them without line
 * ends, crlf joins them, and skrivFil writes the result. A file that cannot be read or written, or
 * a program that cannot be started, throws, so that a test does not go on with nothing.
 */
#include "tests/common/hjelp.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

namespace testhjelp {
namespace fs = std::filesystem;

namespace {
// Removed when the process ends.
struct Prosessmappe {
    fs::path sti;
    Prosessmappe() {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        sti = fs::temp_directory_path() / ("rokvan-fixtures-" + std::to_string(::getpid()));
        fs::create_directories(sti);
    }
    ~Prosessmappe() {
        // With an error code remove_all reports a failure there and does not throw, which a
        // destructor must not do.
        std::error_code ec;
        fs::remove_all(sti, ec);
    }
};
}  // namespace

// Each call makes a new copy in a numbered folder of its own, so a test may change or lock the
// file without touching the source or another copy. The file name is kept: the first call gives
// ".../1/tom.rdt", the next ".../2/tom.rdt".
std::string fixtur(const std::string& navn) {
    // Made at the first call and removed when the process exits normally; a child that ends with
    // _exit leaves it for its parent.
    static Prosessmappe mappe;
    static int nr = 0;
    fs::path kilde = fs::path(ROKVAN_SOURCE_DIR) / "tests" / "data" / navn;
    fs::path kopi = mappe.sti / std::to_string(++nr);
    fs::create_directories(kopi);
    kopi /= kilde.filename();
    fs::copy_file(kilde, kopi);
    return kopi.string();
}

std::string lesFil(const std::string& sti) {
    std::ifstream f(sti, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read " + sti);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The caller owns the process id returned and should pass it to ventPaa, or the ended child stays
// as a zombie. The program is given as a path; PATH is not searched.
pid_t startProgram(const std::string& program, const std::vector<std::string>& argumenter,
                   const std::string& ut, const std::string& feil, char* const* envp) {
    std::vector<std::string> a = {program};
    a.insert(a.end(), argumenter.begin(), argumenter.end());
    std::vector<char*> argv;
    // These point into the strings of a, which must stay unchanged until the program is started.
    for (auto& t : a) argv.push_back(t.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // A program that reads its input meets the end at once and does not wait for a terminal.
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, ut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&fa, 2, feil.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int r =
        posix_spawn(&pid, program.c_str(), &fa, nullptr, argv.data(), envp ? envp : environ);
    posix_spawn_file_actions_destroy(&fa);
    // posix_spawn returns the error number itself, so errno is not used.
    if (r != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(r));
    return pid;
}

// Gives the exit code, or 128 plus the signal as a shell does: a program ended by SIGKILL (9)
// gives 137.
int ventPaa(pid_t pid) {
    int status = 0;
    // A signal to this process can interrupt the wait, which is then taken up again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Reads from the start wherever the file stood, and closes it; the caller must not use f
// afterwards.
std::string lesOgLukk(std::FILE* f) {
    std::string s;
    std::rewind(f);
    // c is an int so that a byte of 0xFF is not taken for EOF.
    for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
    std::fclose(f);
    return s;
}

void skrivFil(const std::string& sti, std::string_view innhold) {
    std::ofstream f(sti, std::ios::binary | std::ios::trunc);
    f.write(innhold.data(), static_cast<std::streamsize>(innhold.size()));
    if (!f) throw std::runtime_error("cannot write " + sti);
}

std::string crlf(const std::vector<std::string>& linjer) {
    std::string ut;
    for (const auto& l : linjer) ut += l + "\r\n";
    return ut;
}

// The ten header lines. linje1 holds the first five key fields; the date 150695 and the start time
// 0930 are fixed, so a key meant to match must have them.
std::vector<std::string> hode(const std::string& linje1) {
    const std::string s(30, '#');
    return {
        s,          linje1,      "  9", "150695", "  0,52 0,2541  0,012", "  0,52 0,2603  0,009",
        "  123,45", "0930 1045", "1",   s};
}

namespace {
std::string hoyre(const std::string& t, std::size_t bredde) {
    // A text that is too long is returned whole, which also keeps the subtraction from going below
    // zero.
    return t.size() >= bredde ? t : std::string(bredde - t.size(), ' ') + t;
}
}  // namespace

// For example 2, "1,5", "0,8", "0,6", "60", "112" gives " 2   1,5   0,8   0,6  60  112".
std::string maalelinje(int v, const std::string& avst, const std::string& bunn,
                       const std::string& dybde, const std::string& tid, const std::string& omdr) {
    return hoyre(std::to_string(v), 2) + " " + hoyre(avst, 5) + " " + hoyre(bunn, 5) + " " +
           hoyre(dybde, 5) + " " + hoyre(tid, 3) + " " + hoyre(omdr, 4);
}

std::string kantlinje(int v, const std::string& avst, const std::string& bunn) {
    // The blank at the end belongs to the line: 1, "0", "0" gives 15 characters, " 1     0     0
    // ".
    return hoyre(std::to_string(v), 2) + " " + hoyre(avst, 5) + " " + hoyre(bunn, 5) + " ";
}

Mappe::Mappe() {
    std::random_device rd;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string navn =
        std::string("rokvan-") + (info ? info->name() : "test") + "-" + std::to_string(rd());
    // Names of parameterised tests contain '/', which would make folders within folders.
    for (char& c : navn)
        if (c == '/') c = '_';
    rot_ = fs::temp_directory_path() / navn;
    fs::create_directories(rot_);
}

Mappe::~Mappe() {
    std::error_code ec;
    // A test may have taken away the rights to the folder, and its contents could then not be
    // removed.
    fs::permissions(rot_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(rot_, ec);
}

std::string Mappe::kopi(const std::string& fra, const std::string& navn) const {
    const std::string til = sti(navn);
    fs::copy_file(fra, til, fs::copy_options::overwrite_existing);
    return til;
}

rokvan::Valgt valgt(const common::valgh& k) {
    return rokvan::valgtAv(k);
}

// The count includes the descriptor that the listing itself holds open, so compare two counts and
// do not read one alone.
int aapneFiler() {
    int n = 0;
    for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
        (void)e;
        ++n;
    }
    return n;
}

::testing::AssertionResult sammeSerie(const rokvan::Serie& a, const rokvan::Serie& b, bool hele) {
    auto feil = [](const std::string& hva) { return ::testing::AssertionFailure() << hva; };
    const std::pair<const char*, const char*> tekster[] = {
        {a.lest_vassdragsomraade, b.lest_vassdragsomraade},
        {a.lest_hovednummer, b.lest_hovednummer},
        {a.lest_punktnummer, b.lest_punktnummer},
        {a.lest_parameter, b.lest_parameter},
        {a.lest_versjon, b.lest_versjon},
        {a.lest_dato, b.lest_dato},
        {a.lest_start_kl, b.lest_start_kl},
        {a.ant_linjer, b.ant_linjer},
        {a.slutt_kl, b.slutt_kl},
        {a.isforhold, b.isforhold}};
    for (const auto& [x, y] : tekster)
        if (std::strcmp(x, y) != 0) return feil(std::string("text '") + x + "' vs '" + y + "'");
    for (int k = 0; k <= 6; ++k)
        if (a.rokvan_konst[k] != b.rokvan_konst[k])
            return feil("rokvan_konst " + std::to_string(k));
    if (a.vannstand_rep != b.vannstand_rep) return feil("vannstand_rep");
    if (a.ant_vert != b.ant_vert) return feil("ant_vert");
    // Both counts are known to be equal here, so one limit serves both series. With hele the
    // unused places are compared too.
    int verts = hele ? rokvan::MAKS_VERT : a.ant_vert;
    for (int v = 0; v <= verts; ++v) {
        std::string hvor = "vertical " + std::to_string(v);
        if (a.avst_bredde[v] != b.avst_bredde[v]) return feil(hvor + " avst_bredde");
        if (a.vert_dybde[v] != b.vert_dybde[v]) return feil(hvor + " vert_dybde");
        if (a.ant_maal_vert[v] != b.ant_maal_vert[v]) return feil(hvor + " ant_maal_vert");
        int pkt = hele ? rokvan::MAKS_PKT : a.ant_maal_vert[v];
        for (int j = 0; j <= pkt; ++j) {
            // Compared exactly, without a tolerance.
            if (a.dybde[v][j] != b.dybde[v][j] || a.tid[v][j] != b.tid[v][j] ||
                a.ant_omdr[v][j] != b.ant_omdr[v][j])
                return feil(hvor + " point " + std::to_string(j));
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testhjelp
