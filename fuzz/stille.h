// What every fuzz target shares: the tests' services stand-in set to show nothing and touch no
// file, data files held in memory (whole, or failing after a given byte), and a check that stops
// the run with a readable reason.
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
#include "tests/common/opptak.h"

namespace fuzzhjelp {

// A broken invariant: the input that led here is kept by the fuzzer as a finding.
[[noreturn]] inline void brudd(const char* hva, const char* fil, int linje) {
    std::fprintf(stderr, "%s:%d: broken: %s\n", fil, linje, hva);
    std::abort();
}
#define SJEKK(betingelse) \
    ((betingelse) ? (void)0 : ::fuzzhjelp::brudd(#betingelse, __FILE__, __LINE__))

// The tests' services stand-in, answering every question with No and touching no file.
class Stille final : public testhjelp::Opptak {
  public:
    Stille() {
        ellers = plat::Answer::No;
        filer = &ingen_;
    }

  private:
    testhjelp::IngenFiler ingen_;
};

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
