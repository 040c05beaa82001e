// The two plot forms on the scripted platform: what they paint, what they print, and the two
// ways a print can fail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scripted/scripted.h"
#include "resources/resources.h"
#include "rokvan/report/plott.h"
#include "rokvan/report/rapport.h"
#include "tests/reports/verkserie.h"

namespace {

namespace act = plat::script;
using plat::scripted::Platform;
using rokvan::Beregning;
using testing::ElementsAre;

// A drawing as the scripted platform records it, one list per page.
std::vector<std::vector<std::string>> som_sider(const rokvan::Tegning& t) {
    std::vector<std::vector<std::string>> sider(1);
    for (const rokvan::Tegnekommando& k : t.kommandoer()) {
        const std::string xy = std::to_string(k.x) + "," + std::to_string(k.y);
        switch (k.steg) {
            case rokvan::Steg::Penn:
                sider.back().push_back(k.penn == plat::PenColor::Red ? "pen red" : "pen blue");
                break;
            case rokvan::Steg::Font:
                sider.back().push_back("font " + std::to_string(k.font.height) + "x" +
                                       std::to_string(k.font.width) + " " +
                                       std::to_string(k.font.escapement));
                break;
            case rokvan::Steg::FlyttTil: sider.back().push_back("move " + xy); break;
            case rokvan::Steg::LinjeTil: sider.back().push_back("line " + xy); break;
            case rokvan::Steg::Tekst: sider.back().push_back("text " + xy + " " + k.tekst); break;
            case rokvan::Steg::NySide: sider.emplace_back(); break;
        }
    }
    return sider;
}

std::vector<std::vector<std::string>> som_sider(const std::vector<plat::scripted::Drawing>& d) {
    std::vector<std::vector<std::string>> sider;
    for (const auto& side : d) sider.push_back(plat::scripted::toStrings(side));
    return sider;
}

using Plotter = void (*)(rokvan::Tegning&, const rokvan::Plottdata&, rokvan::i16, rokvan::i16,
                         int);
using Proc = plat::FormProc (*)(plat::Services&, const Beregning&, const char*);

struct Skjema {
    const char* navn;
    int tilbake, print;
    Proc proc;
    Plotter plott;
};

const Skjema kSkjema[] = {
    {"Dialog_4", 401, 402, &rokvan::plottVertProc, &rokvan::PlottVert},
    {"Dialog_5", 501, 502, &rokvan::plottProfilProc, &rokvan::PlottProfil},
};

class PlottSkjema : public ::testing::Test {
protected:
    void SetUp() override { testdata::verkserie(*b); }

    std::vector<std::vector<std::string>> ventet(const Skjema& s, int hor, int ver, int print) {
        rokvan::Tegning t;
        s.plott(t, rokvan::Plottdata{*b, testdata::DATASERIENR}, rokvan::til16(hor),
                rokvan::til16(ver), print);
        return som_sider(t);
    }

    std::unique_ptr<Beregning> b = std::make_unique<Beregning>();
};

TEST_F(PlottSkjema, PaintsThePlotForTheWholeScreenAndPrintsItOnOnePage) {
    for (const Skjema& s : kSkjema) {
        Platform sv(res::rokvanBundle(),
                    {act::click(s.print), act::pickPrinter("ut.pdf"), act::click(s.tilbake)},
                    plat::localFiles(), {800, 600});
        EXPECT_EQ(sv.openForm(nullptr, s.navn, s.proc(sv, *b, testdata::DATASERIENR)), 1);
        EXPECT_THAT(sv.observations().log,
                    ElementsAre(std::string("open ") + s.navn, "print dialog -> pick ut.pdf",
                                "print start tja", "print end tja (1 page)",
                                std::string("end ") + s.navn + " = 1"))
            << s.navn;
        EXPECT_TRUE(sv.unplayed().empty());

        const plat::scripted::FormState* f = sv.lastForm(s.navn);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->x, 0) << s.navn;  // at the top-left corner of the screen
        EXPECT_EQ(f->y, 0) << s.navn;
        ASSERT_FALSE(f->paints.empty());
        // Laid out for the screen (800 x 600 here), not for the form's own size.
        for (const auto& paint : f->paints)
            EXPECT_EQ(plat::scripted::toStrings(paint), ventet(s, 800, 600, 0)[0]) << s.navn;

        ASSERT_EQ(sv.printJobs().size(), 1u);
        const plat::scripted::PrintJob& job = sv.printJobs()[0];
        EXPECT_EQ(job.request.fromPage, 1);
        EXPECT_EQ(job.request.toPage, 1);
        EXPECT_EQ(job.request.minPage, 1);
        EXPECT_EQ(job.request.maxPage, 32000);
        EXPECT_EQ(job.document, "tja");
        EXPECT_TRUE(job.ended);
        EXPECT_EQ(som_sider(job.pages), ventet(s, 2480, 3508, 1)) << s.navn;
    }
}

TEST_F(PlottSkjema, PrintLaysOutForThePhysicalPage) {
    // A page of another size, and enough verticals for three pages of boxes.
    b->s.ant_vert = 45;
    for (int v = 5; v <= 45; ++v) testdata::vertikal(*b, v, v, 1.0, 1, 0.0);
    for (const Skjema& s : kSkjema) {
        Platform sv(res::rokvanBundle(), {act::click(s.print), act::pickPrinter("ut.pdf"),
                                          act::closeBox()});
        sv.setPageSize({2550, 3300});
        EXPECT_EQ(sv.openForm(nullptr, s.navn, s.proc(sv, *b, testdata::DATASERIENR)), 1);
        ASSERT_EQ(sv.printJobs().size(), 1u);
        const auto sider = som_sider(sv.printJobs()[0].pages);
        EXPECT_EQ(sider, ventet(s, 2550, 3300, 1)) << s.navn;
        EXPECT_EQ(sider.size(), s.print == 402 ? 3u : 1u) << s.navn;
    }
}

TEST_F(PlottSkjema, CancelledPrintDialogTellsTheUserAndTheFormStaysOpen) {
    for (const Skjema& s : kSkjema) {
        Platform sv(res::rokvanBundle(),
                    {act::click(s.print), act::cancelPrinter(), act::click(s.tilbake)});
        EXPECT_EQ(sv.openForm(nullptr, s.navn, s.proc(sv, *b, testdata::DATASERIENR)), 1);
        EXPECT_THAT(sv.observations().log,
                    ElementsAre(std::string("open ") + s.navn, "print dialog -> cancel", "beep",
                                "message Feilmelding|error|ok: Feil i forbindelse med printing. "
                                "Sjekk printer -> ok",
                                std::string("end ") + s.navn + " = 1"))
            << s.navn;
        ASSERT_EQ(sv.observations().messages.size(), 1u);
        EXPECT_EQ(sv.observations().messages[0].beepsBefore, 1);
        EXPECT_TRUE(sv.unplayed().empty());
    }
}

TEST_F(PlottSkjema, ADocumentThatCannotBeStartedEndsThePlotForm) {
    for (const Skjema& s : kSkjema) {
        // Nothing after the failed start: the form ends by itself, without another action.
        Platform sv(res::rokvanBundle(), {act::click(s.print), act::pickPrinter("ut.pdf", true)});
        EXPECT_EQ(sv.openForm(nullptr, s.navn, s.proc(sv, *b, testdata::DATASERIENR)), 1);
        EXPECT_THAT(sv.observations().log,
                    ElementsAre(std::string("open ") + s.navn, "print dialog -> pick ut.pdf",
                                "print start tja -> failed", "beep",
                                "message Feil|error|ok: Umulig å starte printing! -> ok",
                                std::string("end ") + s.navn + " = 1"))
            << s.navn;
        ASSERT_EQ(sv.printJobs().size(), 1u);
        EXPECT_FALSE(sv.printJobs()[0].ended);
    }
}

TEST_F(PlottSkjema, CloseBoxEndsWithOne) {
    for (const Skjema& s : kSkjema) {
        Platform sv(res::rokvanBundle(), {act::resize(300, 200), act::closeBox()});
        EXPECT_EQ(sv.openForm(nullptr, s.navn, s.proc(sv, *b, testdata::DATASERIENR)), 1);
        EXPECT_TRUE(sv.printJobs().empty());
        // After a change of size the plot is laid out for the screen all the same.
        const auto& paints = sv.lastForm(s.navn)->paints;
        ASSERT_GE(paints.size(), 2u);
        EXPECT_EQ(plat::scripted::toStrings(paints.back()), ventet(s, 640, 480, 0)[0]) << s.navn;
    }
}

}  // namespace
