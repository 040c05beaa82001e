// The computation program's reader on any bytes: it takes a block only in the shape the tables
// hold, leaves the series as it was when it takes none, tells the user why in a known message,
// and what it takes can be computed.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "common/finnblokk.h"
#include "common/meldinger.h"
#include "common/vertikalsjekk.h"
#include "domain/reader/lesdata.h"
#include "fuzz/beregning_sjekk.h"
#include "fuzz/orakel.h"
#include "fuzz/stille.h"

namespace {

using fuzzhjelp::Stille;

const std::set<std::string> MELDINGER = {
    "Oppgitt fil er ikke en datafil av riktig format !",
    "Ønskede data finnes ikke på filen !",
    std::string(common::melding::MANGLET_VERTIKAL),
    std::string(common::melding::UGYLDIG_VERTIKALNUMMER),
    std::string(common::melding::FOR_MANGE_VERTIKALER),
    std::string(common::melding::FOR_MANGE_PUNKTER),
    std::string(common::melding::INGEN_MAALELINJER),
    std::string(common::melding::SKADET_LINJE),
};

// A series left by an earlier read, recognisable in every entry.
std::unique_ptr<rokvan::Serie> tidligere() {
    auto s = std::make_unique<rokvan::Serie>();
    std::memset(s.get(), 0, sizeof *s);
    s->ant_vert = 3;
    for (int i = 1; i <= rokvan::MAKS_VERT; ++i) {
        s->avst_bredde[i] = i;
        s->vert_dybde[i] = 0.5 * i;
        s->ant_maal_vert[i] = 1;
        for (int j = 1; j <= rokvan::MAKS_PKT; ++j) s->dybde[i][j] = s->tid[i][j] = 7;
    }
    common::settfelt(s->lest_dato, "010101");
    return s;
}

struct Lesing {
    int svar = -1;
    std::unique_ptr<rokvan::Serie> serie = tidligere();
    Stille sv;
};

void les(common::Fil& fil, const rokvan::Valgt& valgt, Lesing& l) {
    l.svar = rokvan::lesdata(l.sv, nullptr, "minne.rdt", fil, valgt, *l.serie);
    SJEKK(!fil.aapen());  // every way out closes the file
}

void les(std::FILE* fp, const rokvan::Valgt& valgt, Lesing& l) {
    SJEKK(fp != nullptr);
    common::Fil fil(fp);
    les(fil, valgt, l);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
    const std::string data(reinterpret_cast<const char*>(bytes), n);
    const auto linjer = fuzzhjelp::orakellinjer(data);
    // The key of the block a search examines last: the file surely holds a block with it.
    const auto sist = fuzzhjelp::orakelsok(data, linjer, fuzzhjelp::ukjent());
    const common::valgh nokkel = common::nokkel(sist.lest_hode);
    const auto o = fuzzhjelp::orakelsok(data, linjer, nokkel);
    const rokvan::Valgt valgt = rokvan::valgtAv(nokkel);

    // Each line's figures, found in one walk over each field, are those of the plain way.
    for (const auto& linje : linjer) {
        common::Linje lest;
        lest.lengde = linje.tekst.size();
        std::memcpy(lest.tekst, linje.tekst.data(), std::min(lest.lengde, common::Linje::BEHOLD));
        const std::string_view felter = common::kolonner(lest, 1, common::MAALEFELT);
        const common::Maaletall a = common::maaletall(felter);
        const common::Maaletall b = common::enkleMaaletall(felter);
        const double va[] = {a.avst, a.bunn, a.dybde, a.tid, a.omdr};
        const double vb[] = {b.avst, b.bunn, b.dybde, b.tid, b.omdr};
        SJEKK(std::memcmp(va, vb, sizeof va) == 0 && a.linje == b.linje && a.punkt == b.punkt);
    }

    // Every line seen in place is the line read into a Linje: text, length, position, fields and
    // the damaged-line answers.
    {
        common::Fil lest(data), sett(data);
        common::Linje a;
        std::string_view b;
        for (;;) {
            const bool mer = lest.lesLinje(a);
            SJEKK(mer == sett.visLinje(b));
            if (!mer) break;
            SJEKK(a.lengde == b.size() && a.vis() == b.substr(0, common::Linje::BEHOLD));
            SJEKK(lest.pos() == sett.pos());
            SJEKK(common::kolonner(a, 1, common::MAALEFELT) ==
                  common::kolonner(b, 1, common::MAALEFELT));
            for (int felt : {common::MAALEFELT, common::HODEFELT})
                SJEKK(common::skadetLinje(a, felt) == common::skadetLinje(b, felt));
        }
    }

    Lesing l;
    les(testhjelp::minnestroem(data), valgt, l);
    const auto uroert = tidligere();
    SJEKK(l.svar == 0 || l.svar == 1);
    SJEKK(l.sv.meldinger.size() <= 1);
    for (const auto& m : l.sv.meldinger) SJEKK(MELDINGER.count(m.tekst) == 1);
    if (o.svar == 1) SJEKK(l.svar == 1 || l.sv.meldinger.size() == 1);

    if (l.svar != 1) {
        SJEKK(std::memcmp(l.serie.get(), uroert.get(), sizeof *uroert) == 0);
    } else {
        SJEKK(l.sv.meldinger.empty() && l.sv.pip == 0);
        const rokvan::Serie& s = *l.serie;
        SJEKK(s.ant_vert >= 2 && s.ant_vert <= rokvan::MAKS_VERT);
        SJEKK(s.ant_maal_vert[1] == 1 && s.ant_maal_vert[s.ant_vert] == 1);
        // One vertical per change of the number text; a point per line but at the edges.
        const std::vector<int> grupper = fuzzhjelp::orakelgrupper(linjer, o);
        SJEKK(static_cast<std::size_t>(s.ant_vert) == grupper.size());
        for (int i = 2; i < s.ant_vert; ++i) {
            SJEKK(s.ant_maal_vert[i] == grupper[static_cast<std::size_t>(i) - 1] + 1);
            SJEKK(s.ant_maal_vert[i] <= rokvan::MAKS_PKT);
            SJEKK(s.tid[i][1] == 0 && s.ant_omdr[i][1] == 0 && s.dybde[i][1] == s.vert_dybde[i]);
        }
        // Entry 0 of every table is never written.
        SJEKK(s.avst_bredde[0] == 0 && s.vert_dybde[0] == 0 && s.ant_maal_vert[0] == 0);
        for (int j = 0; j <= rokvan::MAKS_PKT; ++j) SJEKK(s.dybde[0][j] == 0);
        auto b = std::make_unique<rokvan::Beregning>();
        fuzzhjelp::beregnOgSjekk(s, *b);
    }

    // Read in small pieces, as the store reads: the same. A copy that breaks part way, as a
    // stream or read in pieces: a file error, or the same answer.
    const std::size_t h = fuzzhjelp::bruddpunkt(data);
    Lesing smaa, f1, f2, iMinnet;
    les(*fuzzhjelp::preadFil(data, 1 + h % 40), valgt, smaa);
    {
        // The same bytes read in place, their lines seen where they lie: the same.
        common::Fil fil(data);
        les(fil, valgt, iMinnet);
    }
    SJEKK(iMinnet.svar == l.svar && iMinnet.sv.meldinger == l.sv.meldinger);
    SJEKK(std::memcmp(iMinnet.serie.get(), l.serie.get(), sizeof *uroert) == 0);
    les(testhjelp::minnestroem(data, h), valgt, f1);
    les(*fuzzhjelp::preadFil(data, 1 + h % 40, h), valgt, f2);
    SJEKK(smaa.svar == l.svar && smaa.sv.meldinger == l.sv.meldinger);
    SJEKK(std::memcmp(smaa.serie.get(), l.serie.get(), sizeof *uroert) == 0);
    for (const Lesing* f : {&f1, &f2}) {
        if (f->svar == 2) {
            SJEKK(std::memcmp(f->serie.get(), uroert.get(), sizeof *uroert) == 0);
            SJEKK(f->sv.meldinger.empty());
        } else {
            SJEKK(f->svar == l.svar);
            SJEKK(f->sv.meldinger == l.sv.meldinger);
            SJEKK(std::memcmp(f->serie.get(), l.serie.get(), sizeof *uroert) == 0);
        }
    }
    return 0;
}
