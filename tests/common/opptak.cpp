/*
 * Stands in for the user and the windows: questions and file choices are answered from queues the
 * test fills beforehand, in order, and what was shown is recorded for comparison afterwards. A
 * question or file choice with no prepared answer throws, so a test stops there. The last part
 * makes a string readable as a stdio stream that can fail at a chosen position or on meeting the
 * end again.
 */
#include "tests/common/opptak.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/files/local_files.h"
#include "resources/resources.h"

namespace testhjelp {

std::ostream& operator<<(std::ostream& os, const Melding& m) {
    return os << "[" << m.tekst << "|" << m.tittel.value_or("(standard)") << "|"
              << static_cast<int>(m.ikon) << "|pip " << m.pip_foer << "]";
}

Opptak::Opptak()
    : tekster{{res::kFilterTextId, std::string(res::kFilterText)}}, filer(&plat::localFiles()) {}

int Opptak::runMainWindow(const plat::MainWindowSpec&, const plat::CreateProc&,
                          const plat::CommandProc&) {
    throw std::logic_error("no main window here");
}

int Opptak::openForm(plat::Window*, const std::string& name, const plat::FormProc&) {
    throw std::logic_error("no form here: " + name);
}

plat::Answer Opptak::messageBox(plat::Window*, const std::string& text,
                                const std::optional<std::string>& caption, plat::Icon icon,
                                plat::Buttons buttons) {
    // Each message takes with it the beeps since the one before, and the count then restarts.
    meldinger.push_back({text, caption, icon, buttons, pipSiden_});
    pipSiden_ = 0;
    if (ekko) std::fprintf(ekko, "%s: %s\n", caption ? caption->c_str() : "-", text.c_str());
    // Called after the recording and before an answer is picked, so the callback may still add one
    // to the queue.
    if (vedMelding) vedMelding(meldinger.back());
    // A plain Ok box uses up no prepared answer.
    if (buttons == plat::Buttons::Ok) return plat::Answer::Ok;
    if (svar.empty()) {
        if (ellers) return *ellers;
        throw std::logic_error("unanswered question: " + text);
    }
    plat::Answer a = svar.front();
    svar.pop_front();
    return a;
}

void Opptak::beep() {
    ++pip;
    ++pipSiden_;
}

std::optional<std::string> Opptak::chooseOpenFile(plat::Window*, const plat::OpenFileRequest& r) {
    filforesporsler.push_back(r);
    if (filvalg.empty()) throw std::logic_error("unexpected file chooser");
    auto a = filvalg.front();
    filvalg.pop_front();
    return a;
}

std::optional<std::string> Opptak::textResource(int id, int maxChars) {
    auto it = tekster.find(id);
    if (it == tekster.end()) return std::nullopt;
    // Cuts by bytes, so a limit inside a multibyte character splits it.
    return it->second.substr(0, static_cast<std::size_t>(maxChars));
}

namespace {

struct Kilde {
    std::string innhold;
    std::size_t feil_ved;
    int slutter;  // how often the end may still be found before reading fails; -1: always
    std::size_t pos = 0;
};

ssize_t les(void* c, char* buf, std::size_t n) {
    auto* k = static_cast<Kilde*>(c);
    // Tested before the end, so a failing position at or before the end gives an error and not end
    // of file.
    if (k->pos >= k->feil_ved) {
        errno = EIO;
        return -1;
    }
    if (k->pos >= k->innhold.size()) {
        if (k->slutter < 0) return 0;
        // With slutter 1 the first meeting with the end returns 0 and the second fails.
        if (k->slutter-- > 0) return 0;
        errno = EIO;
        return -1;
    }
    // Stops short of the failing position: the bytes before it are delivered, and the next call
    // fails.
    std::size_t m = std::min({n, k->innhold.size() - k->pos, k->feil_ved - k->pos});
    std::memcpy(buf, k->innhold.data() + k->pos, m);
    k->pos += m;
    return static_cast<ssize_t>(m);
}

int sok(void* c, off64_t* pos, int hvorfra) {
    auto* k = static_cast<Kilde*>(c);
    off64_t ny = hvorfra == SEEK_SET   ? *pos
                 : hvorfra == SEEK_CUR ? static_cast<off64_t>(k->pos) + *pos
                                       : static_cast<off64_t>(k->innhold.size()) + *pos;
    // The position is left unchanged. One past the end is accepted, and reading there counts as
    // the end.
    if (ny < 0) return -1;
    k->pos = static_cast<std::size_t>(ny);
    *pos = ny;
    return 0;
}

int lukk(void* c) {
    // The stream owns its Kilde, so fclose frees it.
    delete static_cast<Kilde*>(c);
    return 0;
}

}  // namespace

std::FILE* minnestroem(std::string innhold, std::size_t feil_ved, int slutter) {
    cookie_io_functions_t f{};
    f.read = les;
    f.seek = sok;
    f.close = lukk;
    auto* k = new Kilde{std::move(innhold), feil_ved, slutter};
    std::FILE* fp = fopencookie(k, "rb", f);
    // Without a stream nobody will call lukk.
    if (!fp) delete k;
    return fp;
}

}  // namespace testhjelp
