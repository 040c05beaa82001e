// The series selection form: the wanted key, field by field.
#include <array>
#include <cstring>
#include <string>

#include "common/felter.h"
#include "common/maalingsvalg.h"
#include "platform/form_skeleton.h"
#include "resources/maalinger_ids.h"
#include "rokvan/app/rokvan_app.h"

namespace rokvan {

namespace {

// At most 9 characters of a field, as a buffer of 10 holds.
constexpr int FELT_BUF = 10;

const char* const UGYLDIG_VERDI = "Ugyldig tegn eller ulovlig verdi inntastet";

// The form's fields in the series key's order, each with its field of the data file.
struct Felt {
    int id;
    const common::Datafelt* felt;
};

constexpr int IDER[] = {ID_VASSDRAGSOMRAADE, ID_HOVEDNUMMER, ID_PUNKTNUMMER, ID_PARAMETER,
                        ID_VERSJON,          ID_DATO,        ID_START_KL};
static_assert(std::size(IDER) == std::size(common::NOKKELFELTER));

constexpr auto FELTER = [] {
    std::array<Felt, std::size(IDER)> felter{};
    for (std::size_t i = 0; i < felter.size(); ++i) felter[i] = {IDER[i], common::NOKKELFELTER[i]};
    return felter;
}();

const Felt* finn_felt(int id) {
    for (const Felt& f : FELTER)
        if (f.id == id) return &f;
    return nullptr;
}

// The check of a field's row; on success the text may have been rewritten.
bool sjekk_felt(plat::Services& sv, const Felt& f, std::string& tekst) {
    return common::sjekk(sv, tekst, *f.felt->regel) != 0;
}

template <std::size_t N>
void kopier(char (&til)[N], const std::string& fra) {
    const std::size_t n = fra.size() < N - 1 ? fra.size() : N - 1;
    std::memcpy(til, fra.data(), n);
    til[n] = '\0';
}

void lagre_i_valgt(Valgt& v, int id, const std::string& tekst) {
    switch (id) {
        case ID_VASSDRAGSOMRAADE:
            kopier(v.valgt_vassdragsomraade, tekst);
            break;
        case ID_HOVEDNUMMER:
            kopier(v.valgt_hovednummer, tekst);
            break;
        case ID_PUNKTNUMMER:
            kopier(v.valgt_punktnummer, tekst);
            break;
        case ID_PARAMETER:
            kopier(v.valgt_parameter, tekst);
            break;
        case ID_VERSJON:
            kopier(v.valgt_versjon, tekst);
            break;
        case ID_DATO:
            kopier(v.valgt_dato, tekst);
            break;
        case ID_START_KL:
            kopier(v.valgt_start_kl, tekst);
            break;
        default:
            break;
    }
}

const char* feilmelding_ved_enter(int id) {
    if (id == ID_DATO) return "Ugyldig tegn eller ulovlig dato inntastet";
    if (id == ID_START_KL) return "Ugyldig tegn eller ulovlig klokkeslett inntastet";
    return UGYLDIG_VERDI;
}

void enter(plat::Services& sv, Tilstand& t, plat::Form& form) {
    const Felt* f = finn_felt(t.current_field);
    if (f == nullptr) {
        form.nextControl();
        return;
    }
    std::string tekst = form.text(f->id, FELT_BUF);
    if (!sjekk_felt(sv, *f, tekst)) {
        sv.beep();
        sv.messageBox(&form, feilmelding_ved_enter(f->id), std::nullopt, plat::Icon::Error,
                      plat::Buttons::Ok);
        return;
    }
    form.setText(f->id, tekst);
    form.nextControl();
}

const common::Valgliste VALGLISTE{res::maalinger::ID_FILTER,    res::maalinger::ID_LISTE,
                                  res::maalinger::ID_VELG,      res::maalinger::ID_AVBRYT,
                                  res::maalinger::KMD_OPP,      res::maalinger::KMD_NED,
                                  res::maalinger::KMD_SIDE_OPP, res::maalinger::KMD_SIDE_NED};

// A measurement picked from the file's list fills the key fields as if it had been typed; the
// fields and their checks are the same, and "Ferdig" waits for Enter.
void fra_listen(plat::Services& sv, Tilstand& t, plat::Form& form) {
    const std::optional<common::valgh> k =
        common::hent_maaling(sv, &form, t.filnavn, std::string(res::kMaalingerForm), VALGLISTE);
    if (!k) return;
    const std::string tekster[] = {k->vassdragsomraade, k->hovednummer, k->punktnummer,
                                   k->parameter,        k->versjon,     k->dato,
                                   k->start_kl};
    for (std::size_t i = 0; i < FELTER.size(); ++i) form.setText(FELTER[i].id, tekster[i]);
    form.setFocus(ID_FERDIG);
}

}  // namespace

int sjekkvalgboks(plat::Services& sv, Tilstand& t, plat::Form& form) {
    for (const Felt& f : FELTER) {
        std::string tekst = form.text(f.id, FELT_BUF);
        if (!sjekk_felt(sv, f, tekst)) {
            sv.beep();
            sv.messageBox(&form, UGYLDIG_VERDI, std::nullopt, plat::Icon::Error, plat::Buttons::Ok);
            form.setFocus(f.id);
            return 0;
        }
        form.setText(f.id, tekst);
        lagre_i_valgt(t.valgt, f.id, tekst);
    }
    return 1;
}

void VALGBOKS(plat::Services& sv, Tilstand& t, plat::Form& form, const plat::Event& e) {
    // The close box reads the key as it stands, unchecked.
    if (plat::formSkeleton(form, e, 1,
                           {{ID_FERDIG,
                             [&] {
                                 if (sjekkvalgboks(sv, t, form) == 1) form.end(1);
                             }},
                            {ID_AVBRYT, [&] { form.end(0); }},
                            {ID_VALG_LISTE, [&] { fra_listen(sv, t, form); }}}))
        return;
    switch (e.kind) {
        case plat::EventKind::Opened:
            // The fields start empty (as the template has them) and the focus is on the first,
            // which makes it the field Enter checks.
            form.setFocus(ID_VASSDRAGSOMRAADE);
            t.current_field = ID_VASSDRAGSOMRAADE;
            break;
        case plat::EventKind::Command:
            if (finn_felt(e.id) != nullptr) t.current_field = e.id;
            break;
        case plat::EventKind::Default:
            enter(sv, t, form);
            break;
        default:
            break;
    }
}

}  // namespace rokvan
