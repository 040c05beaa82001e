#include "tests/cli/hjelp.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace clitest {
namespace fs = std::filesystem;

std::string fixtur(const std::string& navn) {
    return (fs::path(ROKVAN_SOURCE_DIR) / "tests" / "cli" / "data" / navn).string();
}

std::string eksempel() {
    return (fs::path(ROKVAN_SOURCE_DIR) / "examples" / "eksempel.rdt").string();
}

Kjoring kjor(const std::vector<std::string>& argumenter, const std::vector<std::string>& env,
             const std::string& utTil) {
    Mappe m;
    const std::string ut = utTil.empty() ? m.sti("ut") : utTil, feil = m.sti("feil");
    const std::string program = std::string(ROKVAN_BINARY_DIR) + "/tools/rokvan-cli";

    std::vector<std::string> a = {program};
    a.insert(a.end(), argumenter.begin(), argumenter.end());
    std::vector<char*> argv;
    for (auto& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);

    // The environment of the tests, less the display and the locale, plus what the test asks.
    std::vector<std::string> e;
    for (char** p = environ; *p; ++p) {
        const std::string v = *p;
        if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            v.rfind("QT_QPA_PLATFORM=", 0) == 0 || v.rfind("LC_", 0) == 0 ||
            v.rfind("LANG=", 0) == 0)
            continue;
        e.push_back(v);
    }
    e.push_back("LC_ALL=C");
    e.insert(e.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (auto& s : e) envp.push_back(s.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, ut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&fa, 2, feil.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int r = posix_spawn(&pid, program.c_str(), &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (r != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(r));
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    Kjoring k;
    k.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (utTil.empty()) k.ut = lesFil(ut);
    k.feil = lesFil(feil);
    return k;
}

std::vector<std::string> linjer(const std::string& tekst) {
    std::vector<std::string> ut;
    std::size_t pos = 0;
    while (pos < tekst.size()) {
        std::size_t lf = tekst.find('\n', pos);
        if (lf == std::string::npos) lf = tekst.size();
        ut.push_back(tekst.substr(pos, lf - pos));
        pos = lf + 1;
    }
    return ut;
}

}  // namespace clitest
