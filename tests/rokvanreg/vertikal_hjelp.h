// What the vertical form's tests share: a sheet as a field crew has it on paper, the script that
// types it into the vertical form, and a run of the form over a prepared header.
#pragma once

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/datafil.h"
#include "platform/script.h"
#include "rokvanreg/app/rokvanreg_app.h"

namespace vertikaltest {

namespace sc = plat::script;
using namespace res::reg;

struct Punkt {
    std::string dybde, tid, omdr;
};

// One vertical of the paper sheet: its distance, its depth to bottom and its points from the
// deepest up. The two edges have depth "0" and no points.
struct Vertikal {
    std::string avst, bunn;
    std::vector<Punkt> punkter;
};

using Ark = std::vector<Vertikal>;

// The example sheet: edges 1 and 4, vertical 2 with two points, vertical 3 with three.
inline Ark eksempelark() {
    return {{"0", "0", {}},
            {"1,5", "0,8", {{"0,6", "60", "112"}, {"0,2", "60", "134"}}},
            {"3,2", "1,1", {{"0,9", "50", "120"}, {"0,5", "50", "141"}, {"0,1", "60", "180"}}},
            {"4,8", "0", {}}};
}

// Lines of the measurement form: one per vertical and one per measuring point, one for each edge.
inline int antall_linjer(const Ark& ark) {
    int n = 0;
    for (const Vertikal& v : ark) n += std::max<int>(1, static_cast<int>(v.punkter.size())) + 1;
    return n - 2;
}

// Types the text into the field and presses Enter, as the crew types.
inline sc::Script felt(int id, const std::string& tekst) {
    return {sc::type(id, tekst), sc::enter()};
}

// One middle vertical: distance, bottom and every point with Enter; on the empty line that opens
// after the last point, "+ VERTIKAL" goes on to the next vertical.
inline sc::Script skriv_vertikal(const Vertikal& v) {
    sc::Script s = felt(ID_AVST_0_M, v.avst) + felt(ID_DYBDE_BUNN, v.bunn);
    for (const Punkt& p : v.punkter)
        s = s + felt(ID_DYBDE_MAALEPUNKT, p.dybde) + felt(ID_TID, p.tid) +
            felt(ID_ANTALL_OMDR, p.omdr);
    // After a 14th point no new line opens; the press stores the 14th again and goes on.
    s.push_back(sc::click(ID_PLUSS_VERTIKAL));
    return s;
}

// The whole sheet into a freshly opened vertical form, up to the far edge's depth 0 (which
// tells whether the line count is right). "LAGRE" is the caller's.
inline sc::Script skriv_ark(const Ark& ark) {
    sc::Script s = felt(ID_AVST_0_M, ark.front().avst);
    for (std::size_t i = 1; i + 1 < ark.size(); ++i) s = s + skriv_vertikal(ark[i]);
    return s + felt(ID_AVST_0_M, ark.back().avst) + felt(ID_DYBDE_BUNN, ark.back().bunn);
}

// The header of the example block, with the line count given.
inline common::hodedata eksempelhode(int ant_linjer = 9) {
    common::hodedata h{};
    common::settfelt(h.vassdragsomraade, "  12");
    common::settfelt(h.hovednummer, "  345");
    common::settfelt(h.punktnummer, "  6");
    common::settfelt(h.parameter, "1001");
    common::settfelt(h.versjon, " 1");
    char n[16];
    std::snprintf(n, sizeof n, "%3d", ant_linjer);
    common::settfelt(h.ant_linjer, n);
    common::settfelt(h.dato, "150695");
    common::settfelt(h.rokvan1, "  0,52");
    common::settfelt(h.rokvan2, "0,2541");
    common::settfelt(h.rokvan3, " 0,012");
    common::settfelt(h.rokvan4, "  0,52");
    common::settfelt(h.rokvan5, "0,2603");
    common::settfelt(h.rokvan6, " 0,009");
    common::settfelt(h.vst_rep, "  123,45");
    common::settfelt(h.start_kl, "0930");
    common::settfelt(h.slutt_kl, "1045");
    common::settfelt(h.isforhold, "1");
    return h;
}

// A new sheet whose header has been checked into hode, to be stored into the file named.
inline std::unique_ptr<rokvanreg::Tilstand> nytt_ark(const std::string& fil, int ant_linjer) {
    auto t = std::make_unique<rokvanreg::Tilstand>();
    common::DataInit(t->ark);
    t->ark.hode = eksempelhode(ant_linjer);
    common::settfelt(t->ark.filnavn, fil);
    return t;
}

// The header form as far as the vertical form sees it: it opens the vertical form at once (as
// its "VERTIKALER" would) and ends from its close box.
template <class Services>
int aapne_via_hode(Services& sv, rokvanreg::Tilstand& t) {
    return sv.openForm(nullptr, "Dialog_1", [&](plat::Form& f, const plat::Event& e) {
        if (e.kind == plat::EventKind::Opened) {
            t.ark.handle1 = f.handle();
            f.post(ID_VERTIKALER);
        } else if (e.kind == plat::EventKind::Command && e.id == ID_VERTIKALER) {
            sv.openForm(&f, "Dialog_2", [&](plat::Form& v, const plat::Event& ve) {
                rokvanreg::VERTIKALBOKS(sv, t, v, ve);
            });
        } else if (e.kind == plat::EventKind::Close) {
            f.end(1);
        }
    });
}

}  // namespace vertikaltest
