// The vertical form's three small forms: line count "Dialog_4", new depth "Dialog_5" and the
// overview "Dialog_6".
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/felter.h"
#include "platform/form_skeleton.h"
#include "rokvanreg/app/rokvanreg_app.h"

namespace rokvanreg {

namespace {

// At most 9 characters of a field, as a buffer of 10 holds.
constexpr int FELT_BUF = 10;

const char* const UGYLDIG_VERDI = "Ugyldig tegn eller ulovlig verdi inntastet";

void ugyldig(plat::Services& sv, plat::Form& form) {
    sv.beep();
    sv.messageBox(&form, UGYLDIG_VERDI, std::nullopt, plat::Icon::Error, plat::Buttons::Ok);
}

// The focus on a refused field with its whole text selected, so that what is typed next replaces
// it instead of running into it, as in the vertical form: the step to the next control is what
// selects, so the focus goes to the field before it first. tabstopp: the form's fields in their
// tab order.
template <std::size_t N>
void fokus_paa_feil(plat::Form& form, const int (&tabstopp)[N], int id) {
    for (std::size_t i = 0; i < N; ++i) {
        if (tabstopp[i] != id) continue;
        form.setFocus(tabstopp[(i + N - 1) % N]);
        form.nextControl();
        return;
    }
    form.setFocus(id);
}

constexpr int NYTT_ANTALL_FELT[] = {ID_NYTT_ANTALL};
constexpr int NY_LINJE_FELT[] = {ID_NY_DYBDE, ID_NY_TID, ID_NY_OMDR};

// ---- Line count ----

void nytt_antall_enter(plat::Services& sv, Tilstand& t, plat::Form& form) {
    std::string tekst = form.text(ID_NYTT_ANTALL, FELT_BUF);
    if (common::sjekk(sv, tekst, common::regel::NYTT_ANT_LINJER) == 0) {
        ugyldig(sv, form);
        fokus_paa_feil(form, NYTT_ANTALL_FELT, ID_NYTT_ANTALL);
        return;
    }
    // The header form lies under the vertical form while this form is open; should it be gone,
    // the sheet's header still takes the number.
    if (plat::Form* hodeform = sv.form(t.ark.handle1)) hodeform->setText(ID_ANT_LINJER, tekst);
    common::settfelt(t.ark.hode.ant_linjer, tekst);
    form.end(1);
}

// ---- New depth ----

bool er_nytt_felt(int id) {
    return id == ID_NY_DYBDE || id == ID_NY_TID || id == ID_NY_OMDR;
}

const common::Regel& ny_regel(int id) {
    if (id == ID_NY_DYBDE) return common::regel::NY_DYBDE_MAALEPUNKT;
    if (id == ID_NY_TID) return common::regel::NY_TID;
    return common::regel::NY_ANTALL_OMDR;
}

void til_nylinjedata(common::nylinjedatatype& ny, int id, const std::string& tekst) {
    if (id == ID_NY_DYBDE)
        common::settfelt(ny.dybde_maalepunkt, tekst);
    else if (id == ID_NY_TID)
        common::settfelt(ny.tid, tekst);
    else
        common::settfelt(ny.antall_omdr, tekst);
}

void nylinje_enter(plat::Services& sv, Tilstand& t, plat::Form& form) {
    const int id = t.nylinje_current_field;
    std::string tekst = form.text(id, FELT_BUF);
    if (!er_nytt_felt(id)) {
        form.setText(id, tekst);
        form.nextControl();
        return;
    }
    if (common::sjekk(sv, tekst, ny_regel(id)) == 0) {
        ugyldig(sv, form);
        fokus_paa_feil(form, NY_LINJE_FELT, id);
        return;
    }
    if (id != ID_NY_OMDR) {
        form.setText(id, tekst);
        form.nextControl();
        return;
    }
    // The last field: the whole depth is checked again before it is taken.
    if (sjekkNyLinjeBoks(sv, t, form) == 1) {
        form.setText(id, tekst);
        form.end(1);
    }
}

// ---- Overview ----

// Puts a field's text into its columns [fra, fra + bredde), right-aligned as the sheet stores it.
void i_kolonner(std::string& linje, std::size_t fra, std::size_t bredde, std::string_view tekst) {
    if (tekst.size() > bredde) tekst = tekst.substr(0, bredde);
    linje.replace(fra + bredde - tekst.size(), tekst.size(), tekst);
}

template <std::size_t N>
std::string_view tekst_av(const char (&felt)[N]) {
    return {felt, strnlen(felt, N)};
}

std::string vertikallinje(const common::vert& v) {
    std::string linje(14, ' ');
    i_kolonner(linje, 0, 2, tekst_av(v.vertikal));
    i_kolonner(linje, 3, 5, tekst_av(v.avst_0_m));
    i_kolonner(linje, 9, 5, tekst_av(v.dybde_bunn));
    return linje;
}

std::string punktlinje(const common::vert& v) {
    const std::string_view dybde = tekst_av(v.dybde_maalepunkt);
    if (dybde.empty()) return {};  // an edge vertical's line: no point
    std::string linje(27, ' ');
    i_kolonner(linje, 15, 5, dybde);
    i_kolonner(linje, 20, 3, tekst_av(v.tid));
    i_kolonner(linje, 23, 4, tekst_av(v.antall_omdr));
    return linje;
}

void oversikt_aapnet(Tilstand& t, plat::Form& form) {
    const common::Ark& a = t.ark;
    const int maxy = std::clamp<int>(a.maxy, 0, common::ARK_LINJER - 1);
    for (int n = 1; n <= maxy; ++n) {
        const common::vert& v = a.vertikal[n];
        if (n == 1 || tekst_av(v.vertikal) != tekst_av(a.vertikal[n - 1].vertikal))
            form.listAppend(ID_OVERSIKT_LISTE, vertikallinje(v));
        if (n > 1) form.listAppend(ID_OVERSIKT_LISTE, punktlinje(v));
    }
    // The far edge of a new sheet, typed and confirmed by its count check, stands in the table
    // just beyond its stored lines until "LAGRE" or "+ VERTIKAL" stores it.
    if (const int n = t.bekreftet_kant;
        n == maxy + 1 && n == a.lnjy && n > 1 && n < common::ARK_LINJER) {
        form.listAppend(ID_OVERSIKT_LISTE, vertikallinje(a.vertikal[n]));
        form.listAppend(ID_OVERSIKT_LISTE, punktlinje(a.vertikal[n]));
    }
    // The list has the keyboard, so that the arrows and the page keys scroll it.
    form.setFocus(ID_OVERSIKT_LISTE);
    form.listSelect(ID_OVERSIKT_LISTE, 0);
}

}  // namespace

void NYTTANTLINJER(plat::Services& sv, Tilstand& t, plat::Form& form, const plat::Event& e) {
    // No way out but a valid number: the close box does nothing.
    if (plat::formSkeleton(e, nullptr, {})) return;
    switch (e.kind) {
        case plat::EventKind::Opened:
            if (plat::Form* hodeform = sv.form(t.ark.handle1))
                form.setText(ID_NYTT_ANTALL, hodeform->text(ID_ANT_LINJER, FELT_BUF));
            break;
        case plat::EventKind::Default:
            nytt_antall_enter(sv, t, form);
            break;
        default:
            break;
    }
}

int sjekkNyLinjeBoks(plat::Services& sv, Tilstand& t, plat::Form& form) {
    for (const int id : NY_LINJE_FELT) {
        std::string tekst = form.text(id, FELT_BUF);
        if (common::sjekk(sv, tekst, ny_regel(id)) == 0) {
            ugyldig(sv, form);
            fokus_paa_feil(form, NY_LINJE_FELT, id);
            return 0;
        }
        form.setText(id, tekst);
        til_nylinjedata(t.ark.nylinjedata, id, tekst);
    }
    return 1;
}

void NYLINJE(plat::Services& sv, Tilstand& t, plat::Form& form, const plat::Event& e) {
    // Closed from its frame, the form leaves nylinjedata as it was and nothing is inserted.
    if (plat::formSkeleton(form, e, 0, {})) return;
    switch (e.kind) {
        case plat::EventKind::Opened:
            form.setFocus(ID_NY_DYBDE);
            break;
        case plat::EventKind::Command:
            if (er_nytt_felt(e.id)) t.nylinje_current_field = e.id;
            break;
        case plat::EventKind::Default:
            nylinje_enter(sv, t, form);
            break;
        default:
            break;
    }
}

void OVERSIKT(plat::Services&, Tilstand& t, plat::Form& form, const plat::Event& e) {
    if (plat::formSkeleton(form, e, 1, {{ID_OVERSIKT_TILBAKE, [&] { form.end(1); }}})) return;
    if (e.kind == plat::EventKind::Opened) oversikt_aapnet(t, form);
}

}  // namespace rokvanreg
