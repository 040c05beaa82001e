// What every fuzz target shares: services that show nothing and touch no file, data files held
// in memory (whole, or failing after a given byte), and a check that stops the run with a
// readable reason.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/datafil.h"
#include "platform/platform.h"

namespace fuzzhjelp {

// A broken invariant: the input that led here is kept by the fuzzer as a finding.
[[noreturn]] inline void brudd(const char* hva, const char* fil, int linje) {
    std::fprintf(stderr, "%s:%d: broken: %s\n", fil, linje, hva);
    std::abort();
}
#define SJEKK(betingelse) \
    ((betingelse) ? (void)0 : ::fuzzhjelp::brudd(#betingelse, __FILE__, __LINE__))

// No file of the machine is ever looked at: the readers' release finds nothing to release.
class IngenFiler final : public plat::FileServices {
  public:
    bool exists(const std::string&) override { return false; }
    std::optional<std::uint64_t> size(const std::string&) override { return std::nullopt; }
    bool clearReadOnly(const std::string&) override { return false; }
    bool remove(const std::string&) override { return false; }
    bool rename(const std::string&, const std::string&) override { return false; }
    std::optional<std::uint64_t> freeSpace(const std::string&) override { return std::nullopt; }
    plat::LockResult tryLock(const std::string&) override {
        return {plat::LockStatus::Unavailable, nullptr};
    }
};

// Services that answer every question with No and remember what the user would have seen.
class Stille final : public plat::Services {
  public:
    struct Melding {
        std::string tekst;
        std::optional<std::string> tittel;
        plat::Icon ikon;
        bool operator==(const Melding&) const = default;
    };
    std::vector<Melding> meldinger;
    int pip = 0;

    int runMainWindow(const plat::MainWindowSpec&, const plat::CreateProc&,
                      const plat::CommandProc&) override {
        return 0;
    }
    int openForm(plat::Window*, const std::string&, const plat::FormProc&) override { return 0; }
    plat::Form* form(int) override { return nullptr; }
    plat::Answer messageBox(plat::Window*, const std::string& text,
                            const std::optional<std::string>& caption, plat::Icon icon,
                            plat::Buttons buttons) override {
        meldinger.push_back({text, caption, icon});
        return buttons == plat::Buttons::Ok ? plat::Answer::Ok : plat::Answer::No;
    }
    void beep() override { ++pip; }
    std::optional<std::string> chooseOpenFile(plat::Window*,
                                              const plat::OpenFileRequest&) override {
        return std::nullopt;
    }
    std::optional<std::string> textResource(int, int) override { return std::nullopt; }
    std::unique_ptr<plat::Printer> printDialog(plat::Window*,
                                               const plat::PrintDialogRequest&) override {
        return nullptr;
    }
    plat::Size screenSize() const override { return {640, 480}; }
    plat::FileServices& files() override { return filer_; }

  private:
    IngenFiler filer_;
};

class Vindu final : public plat::MainWindow {
  public:
    std::vector<int> postet;
    int handle() const override { return 1; }
    void repaint() override {}
    void post(int command) override { postet.push_back(command); }
    void quit(int) override {}
};

// The bytes as a file open for reading.
inline std::FILE* minnefil(const std::string& innhold) {
    // fmemopen wants a writable buffer even for reading; the stream never writes to it.
    return fmemopen(const_cast<char*>(innhold.data()), innhold.size(), "rb");
}

// The bytes as a file whose reading fails once `feil_ved` bytes have been delivered, as a broken
// stick or a dropped network share does.
namespace detalj {
struct Kilde {
    std::string innhold;
    std::size_t feil_ved;
    std::size_t pos = 0;
};
inline ssize_t les(void* c, char* buf, std::size_t n) {
    auto* k = static_cast<Kilde*>(c);
    if (k->pos >= k->feil_ved) {
        errno = EIO;
        return -1;
    }
    std::size_t m = std::min(
        {n, k->innhold.size() - std::min(k->pos, k->innhold.size()), k->feil_ved - k->pos});
    if (m == 0) return 0;
    std::memcpy(buf, k->innhold.data() + k->pos, m);
    k->pos += m;
    return static_cast<ssize_t>(m);
}
inline int sok(void* c, off64_t* pos, int hvorfra) {
    auto* k = static_cast<Kilde*>(c);
    off64_t ny = hvorfra == SEEK_SET   ? *pos
                 : hvorfra == SEEK_CUR ? static_cast<off64_t>(k->pos) + *pos
                                       : static_cast<off64_t>(k->innhold.size()) + *pos;
    if (ny < 0) return -1;
    k->pos = static_cast<std::size_t>(ny);
    *pos = ny;
    return 0;
}
inline int lukk(void* c) {
    delete static_cast<Kilde*>(c);
    return 0;
}
}  // namespace detalj

inline std::FILE* feilendeFil(const std::string& innhold, std::size_t feil_ved) {
    cookie_io_functions_t f{};
    f.read = detalj::les;
    f.seek = detalj::sok;
    f.close = detalj::lukk;
    auto* k = new detalj::Kilde{innhold, feil_ved};
    std::FILE* fp = fopencookie(k, "rb", f);
    if (!fp) delete k;
    return fp;
}

// The bytes as the store reads a data file: through a read call in the manner of pread, here from
// memory, failing for anything at or beyond `feil_ved` (no failure when it is npos). One input at
// a time.
namespace detalj {
inline std::string_view preadfil;
inline std::size_t preadfeil = std::string_view::npos;
inline ssize_t lesPread(int, void* buf, std::size_t n, off_t pos) {
    if (pos < 0) return -1;
    auto p = static_cast<std::size_t>(pos);
    if (p >= preadfeil) {
        errno = EIO;
        return -1;
    }
    if (p >= preadfil.size()) return 0;
    std::size_t m = std::min(n, preadfil.size() - p);
    if (preadfeil != std::string_view::npos) m = std::min(m, preadfeil - p);
    std::memcpy(buf, preadfil.data() + p, m);
    return static_cast<ssize_t>(m);
}
}  // namespace detalj

// A Fil on these bytes that reads as the store's does, in pieces of `buffer` bytes.
inline std::unique_ptr<common::Fil> preadFil(std::string_view innhold, std::size_t buffer,
                                             std::size_t feil_ved = std::string_view::npos) {
    detalj::preadfil = innhold;
    detalj::preadfeil = feil_ved;
    auto fil = std::make_unique<common::Fil>(0, detalj::lesPread);
    fil->settBuffer(buffer);
    return fil;
}

// Where a failing copy of the input breaks: somewhere inside it, the same place for the same
// input, so that a finding can be replayed.
inline std::size_t bruddpunkt(const std::string& innhold) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : innhold) h = (h ^ c) * 16777619u;
    return innhold.empty() ? 0 : h % innhold.size();
}

// Every character of the text is printable ASCII: what a figure may be made of.
inline bool lesbar(std::string_view t) {
    for (unsigned char c : t)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

}  // namespace fuzzhjelp
