// The vertical form, played from scripts on the scripted platform over a prepared header: the
// lines it stores, the paths from depth to depth and from vertical to vertical, its refusals with
// their messages, and the block it stores.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/les_ark.h"
#include "platform/scripted/scripted.h"
#include "resources/resources.h"
#include "tests/common/hjelp.h"
#include "tests/rokvanreg/vertikal_hjelp.h"

namespace {

using namespace vertikaltest;
using plat::scripted::Platform;
using rokvanreg::Tilstand;

const std::string UGYLDIG = "Ugyldig tegn eller ulovlig verdi inntastet";
const std::string DYPERE = "Målepunktet ligger dypere enn forrige dyp";
const std::string UNDER_BUNN = "Målepunktet ligger dypere eller i nivå med bunn-nivået!";
const std::string IKKE_0 = "Siste dyp registrert er ikke 0 meter, vennligst kontroller !";
const std::string FEIL_ANTALL =
    "Antall registrerte linjer stemmer ikke med oppgitt antall, vennligst kontroller !";
const std::string SISTE_FEIL_ANTALL =
    "Du har angitt at dette er siste vertikal. Antall registrerte linjer stemmer ikke med "
    "oppgitt antall, vennligst kontroller !";
const std::string FERDIG_ENTER =
    "Arket er ferdig registrert og kontrollert. Trykk LAGRE for å lagre";
const std::string IKKE_SLETTE = "Det er ikke mulig å slette det siste dypet!";
const std::string IKKE_LEGGE_TIL = "Det er ikke mulig å legge til dyp i denne posisjonen";
const std::string MAKS_DYP = "Det kan maksimalt registreres 14 dyp";

// One run of the vertical form (through a stand-in header form) on a prepared sheet.
struct Kjoring {
    std::unique_ptr<Tilstand> t;
    std::unique_ptr<Platform> p;

    const plat::script::Observations& obs() const { return p->observations(); }
    const plat::scripted::FormState& vert() const { return *p->lastForm("Dialog_2"); }
    std::string felt(int id) const { return vert().control(id)->text; }
    std::vector<std::string> linje() const {
        std::vector<std::string> l;
        for (int id = ID_VERTIKAL; id <= ID_ANTALL_OMDR; ++id) l.push_back(felt(id));
        return l;
    }
    const plat::scripted::ControlState& rull() const { return *vert().control(ID_DYBDER); }
    std::vector<std::string> meldinger() const {
        std::vector<std::string> m;
        for (const auto& r : obs().messages) m.push_back(r.text);
        return m;
    }
    std::string logg() const {
        std::string s;
        for (const std::string& l : obs().log) s += l + "\n";
        return s;
    }
    const common::vert& tabell(int y) const { return t->ark.vertikal[y]; }
};

// Opens the header stand-in with the vertical form over it; the script ends with the form left
// open, so a closing close box (or two, when the vertical form does not end the header form) is
// added here as needed.
Kjoring kjor(std::unique_ptr<Tilstand> t, const sc::Script& s, bool aapen_til_slutt = true) {
    Kjoring k{std::move(t), nullptr};
    sc::Script hele = s;
    if (aapen_til_slutt) hele = hele + sc::Script{sc::closeBox(), sc::closeBox()};
    k.p = std::make_unique<Platform>(res::rokvanregBundle(), hele);
    aapne_via_hode(*k.p, *k.t);
    EXPECT_EQ(k.p->actionsLeft(), 0u) << k.logg();
    return k;
}

std::unique_ptr<Tilstand> ark(int ant_linjer = 9, const std::string& fil = "") {
    return nytt_ark(fil, ant_linjer);
}

// The example sheet up to the first point of vertical 3 (lines 1 to 4 stored, line 5 new).
sc::Script til_vertikal_3() {
    const Ark a = eksempelark();
    return felt(ID_AVST_0_M, "0") + skriv_vertikal(a[1]) + felt(ID_AVST_0_M, "3,2") +
           felt(ID_DYBDE_BUNN, "1,1") + felt(ID_DYBDE_MAALEPUNKT, "0,9") + felt(ID_TID, "50") +
           felt(ID_ANTALL_OMDR, "120");
}

// ---------------------------------------------------------------------------------------------

TEST(Vertikalskjema, TheExampleSheetTypedIsTheExampleBlock) {
    testhjelp::Mappe m;
    const std::string fil = m.sti("ny.rdt");
    Kjoring k =
        kjor(ark(9, fil), skriv_ark(eksempelark()) + sc::Script{sc::click(ID_LAGRE)}, false);
    EXPECT_EQ(testhjelp::lesFil(fil),
              testhjelp::lesFil(std::string(ROKVAN_SOURCE_DIR) + "/tests/data/eksempel_blokk.rdt"));
    EXPECT_EQ(k.meldinger(), (std::vector<std::string>{FERDIG_ENTER, "Dataene er lagret"}));
    const auto& m2 = k.obs().messages;
    EXPECT_EQ(m2[0].caption, "Informasjon");
    EXPECT_EQ(m2[1].caption, "Informasjon");
    EXPECT_EQ(m2[1].icon, plat::Icon::Information);
    EXPECT_EQ(m2[1].beepsBefore, 1);
    // Both forms end, and the stored sheet is gone from memory.
    EXPECT_EQ(k.obs().log.back(), "end Dialog_1 = 1");
    EXPECT_EQ(k.t->ark.lagre_flagg, 1);
    EXPECT_FALSE(k.t->ulagret_ark);
    EXPECT_EQ(k.t->ark.maxy, 0);
    EXPECT_EQ(k.t->ark.hode.ant_linjer[0], '\0');
}

// A stored block read into the sheet, as "Rediger skjema" reads it.
std::unique_ptr<Tilstand> lest_ark(const std::string& fil) {
    auto t = ark(0, fil);
    t->ark.valgt_hode = common::nokkel(eksempelhode());
    Platform les(res::rokvanregBundle(), {});
    EXPECT_EQ(common::lesdata(les, nullptr, t->ark), 1);
    return t;
}

TEST(Vertikalskjema, AStoredSheetReadBackAndStoredAgainIsUnchanged) {
    struct Tilfelle {
        const char* hva;
        sc::Script script;
    } tilfeller[] = {
        {"stored from line 1", {sc::click(ID_LAGRE)}},
        {"walked through every vertical first",
         {sc::click(ID_PLUSS_VERTIKAL), sc::click(ID_PLUSS_VERTIKAL), sc::click(ID_PLUSS_VERTIKAL),
          sc::click(ID_LAGRE)}},
        {"line 1 confirmed with Enter, the last line with Enter in its depth",
         felt(ID_AVST_0_M, "0") +
             sc::Script{sc::click(ID_PLUSS_VERTIKAL), sc::click(ID_PLUSS_VERTIKAL)} +
             sc::Script{sc::click(ID_PLUSS_VERTIKAL)} + felt(ID_DYBDE_BUNN, "0") +
             sc::Script{sc::click(ID_LAGRE)}},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.hva);
        testhjelp::Mappe m;
        const std::string fil =
            m.kopi(std::string(ROKVAN_SOURCE_DIR) + "/tests/data/eksempel_blokk.rdt", "data.rdt");
        const std::string foer = testhjelp::lesFil(fil);
        Kjoring k = kjor(lest_ark(fil), c.script, false);
        EXPECT_EQ(testhjelp::lesFil(fil), foer);
        EXPECT_EQ(k.meldinger().back(), "Dataene er lagret") << k.logg();
    }
}

}  // namespace
