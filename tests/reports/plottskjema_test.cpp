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
#include "tests/reports/tegnehjelp.h"
#include "tests/reports/verkserie.h"

namespace {

namespace act = plat::script;
using plat::scripted::Platform;
using rokvan::Beregning;
using testdata::som_sider;
using testing::ElementsAre;

using Plotter = void (*)(rokvan::Tegning&, const rokvan::Plottdata&, rokvan::i16, rokvan::i16, int);
using Proc = plat::FormProc (*)(plat::Services&, const Beregning&, const char*);

// What the tests need to run one plot form: its template name, the ids of its two buttons, the
// maker of its form procedure, and the drawing function that ventet() calls directly to get the
// expected output without a form.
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
    // The fixture is built anew for each test, so a test may change the series in *b without
    // touching the others.
    void SetUp() override { testdata::verkserie(*b); }

    // Draws the plot straight into a fresh Tegning from the same *b and series number as the form
    // gets, and returns one list of strings per page. Pass print 0 for a screen of hor x ver,
    // where the callers use page [0], and 1 for a printer page of that size. The tests therefore
    // check the size and mode a form draws with, not whether the drawing itself is right.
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
        // openForm plays the script and returns when the form ends, so everything below looks at a
        // finished run.
        EXPECT_EQ(sv.openForm(nullptr, s.navn, s.proc(sv, *b, testdata::DATASERIENR)), 1);
        EXPECT_THAT(sv.observations().log,
                    ElementsAre(std::string("open ") + s.navn, "print dialog -> pick ut.pdf",
                                "print start tja", "print end tja (1 page)",
                                std::string("end ") + s.navn + " = 1"))
            << s.navn;
        // Nothing left over means the form stayed open until the last click on the back button.
        EXPECT_TRUE(sv.unplayed().empty());

        const plat::scripted::FormState* f = sv.lastForm(s.navn);
        // ASSERT leaves the whole test here, because the lines below dereference f.
        ASSERT_NE(f, nullptr);
        // Filling the screen, at its top-left corner: both plots open alike.
        EXPECT_TRUE(f->maximized) << s.navn;
        EXPECT_EQ(f->x, 0) << s.navn;
        EXPECT_EQ(f->y, 0) << s.navn;
        EXPECT_EQ(f->innerSize.width, 800) << s.navn;
        EXPECT_EQ(f->innerSize.height, 600) << s.navn;
        // Without this the loop below would pass on a form that never painted.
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
        // No page size is set in this test, so 2480 x 3508 is the scripted printer's own.
        EXPECT_EQ(som_sider(job.pages), ventet(s, 2480, 3508, 1)) << s.navn;
    }
}

TEST_F(PlottSkjema, PrintLaysOutForThePhysicalPage) {
    // A page of another size, and enough verticals for three pages of boxes.
    b->s.ant_vert = 45;
    // Verticals 1 to 4 stay as SetUp left them; 5 to 45 are filled in here, so that each one
    // counted by ant_vert has data.
    for (int v = 5; v <= 45; ++v) testdata::vertikal(*b, v, v, 1.0, 1, 0.0);
    for (const Skjema& s : kSkjema) {
        Platform sv(res::rokvanBundle(),
                    {act::click(s.print), act::pickPrinter("ut.pdf"), act::closeBox()});
        // Must come before openForm, since the print takes place inside that call. The size
        // differs from the default page, so a layout made for a fixed 2480 x 3508 would fail.
        sv.setPageSize({2550, 3300});
        EXPECT_EQ(sv.openForm(nullptr, s.navn, s.proc(sv, *b, testdata::DATASERIENR)), 1);
        ASSERT_EQ(sv.printJobs().size(), 1u);
        const auto sider = som_sider(sv.printJobs()[0].pages);
        EXPECT_EQ(sider, ventet(s, 2550, 3300, 1)) << s.navn;
        // Print button 402 singles out the vertical plot, the one that spreads over more pages as
        // verticals are added; the profile plot stays on one. The count is written out because
        // ventet() uses the same drawing function and would lose a page along with the form.
        EXPECT_EQ(sider.size(), s.print == 402 ? 3u : 1u) << s.navn;
    }
}

TEST_F(PlottSkjema, CancelledPrintDialogTellsTheUserAndTheFormStaysOpen) {
    for (const Skjema& s : kSkjema) {
        // The click on the back button after the cancel is the proof that the form is still open:
        // had it ended, that click would be left in unplayed().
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
        // The beep belongs to the message and sounds before it, once.
        EXPECT_EQ(sv.observations().messages[0].beepsBefore, 1);
        EXPECT_TRUE(sv.unplayed().empty());
    }
}

TEST_F(PlottSkjema, ADocumentThatCannotBeStartedEndsThePlotForm) {
    for (const Skjema& s : kSkjema) {
        // Nothing after the failed start: the form ends by itself, without another action.
        Platform sv(res::rokvanBundle(), {act::click(s.print), act::pickPrinter("ut.pdf", true)});
        // The result is 1 here as well, so the caller can't tell a failed start from an ordinary
        // close by the return value; only the log shows the difference.
        EXPECT_EQ(sv.openForm(nullptr, s.navn, s.proc(sv, *b, testdata::DATASERIENR)), 1);
        EXPECT_THAT(sv.observations().log,
                    ElementsAre(std::string("open ") + s.navn, "print dialog -> pick ut.pdf",
                                "print start tja -> failed", "beep",
                                "message Feil|error|ok: Umulig å starte printing! -> ok",
                                std::string("end ") + s.navn + " = 1"))
            << s.navn;
        // A start that fails still leaves a job in the list, but one that was never ended.
        ASSERT_EQ(sv.printJobs().size(), 1u);
        EXPECT_FALSE(sv.printJobs()[0].ended);
    }
}

TEST_F(PlottSkjema, CloseBoxEndsWithOne) {
    for (const Skjema& s : kSkjema) {
        // No screen size is given, so the scripted default of 640 x 480 applies, which is what the
        // last check expects rather than 300 x 200.
        Platform sv(res::rokvanBundle(), {act::resize(300, 200), act::closeBox()});
        EXPECT_EQ(sv.openForm(nullptr, s.navn, s.proc(sv, *b, testdata::DATASERIENR)), 1);
        EXPECT_TRUE(sv.printJobs().empty());
        // After a change of size the plot is laid out for the screen all the same.
        const auto& paints = sv.lastForm(s.navn)->paints;
        // One paint from the opening and at least one more after the resize, so that back() is a
        // picture drawn after the change of size.
        ASSERT_GE(paints.size(), 2u);
        EXPECT_EQ(plat::scripted::toStrings(paints.back()), ventet(s, 640, 480, 0)[0]) << s.navn;
    }
}

}  // namespace

namespace {

TEST(PlottMaler, TheTwoTemplatesAsTranscribed) {
    struct Knapp {
        int id;
        const char* tekst;
        int x, y, w, h;
    };
    // The expected template, in the template's own units. The two positions differ, 0,0 and
    // -330,-230, yet the forms both open at the top-left corner of the screen, as the first test
    // checks.
    struct Mal {
        const char* navn;
        const char* tittel;
        int x, y;
        Knapp knapper[2];
    } maler[] = {
        {"Dialog_4",
         "Plott av hastighetsprofiler",
         0,
         0,
         {{401, "Tilbake", 11, 7, 33, 12}, {402, "Print", 58, 7, 33, 12}}},
        {"Dialog_5",
         "Hastighetareal- og dybdeprofil",
         -330,
         -230,
         {{501, "Tilbake", 10, 8, 36, 14}, {502, "Print", 57, 8, 36, 14}}},
    };
    for (const Mal& m : maler) {
        const res::Template* t = res::rokvanBundle().findTemplate(m.navn);
        ASSERT_NE(t, nullptr) << m.navn;
        EXPECT_EQ(t->caption, m.tittel);
        EXPECT_EQ(t->font, "");  // the system font
        EXPECT_EQ(t->x, m.x);
        EXPECT_EQ(t->y, m.y);
        EXPECT_EQ(t->w, 395);
        EXPECT_EQ(t->h, 287);
        EXPECT_EQ(t->style, res::Caption | res::SysMenu | res::MaximizeBox | res::SizingFrame);
        // Guards the indexing below, which also fixes the order: the back button first, then
        // print.
        ASSERT_EQ(t->controls.size(), 2u) << m.navn;
        for (int i = 0; i < 2; ++i) {
            const res::Control& c = t->controls[i];
            const Knapp& k = m.knapper[i];
            EXPECT_EQ(c.id, k.id);
            EXPECT_EQ(c.kind, res::ControlKind::PushButton) << k.id;
            EXPECT_EQ(c.text, k.tekst);
            EXPECT_EQ(c.x, k.x);
            EXPECT_EQ(c.y, k.y);
            EXPECT_EQ(c.w, k.w);
            EXPECT_EQ(c.h, k.h);
            // Compared for equality, so a button with any further style flag fails too.
            EXPECT_EQ(c.style, static_cast<unsigned>(res::TabStop)) << k.id;
        }
    }
}

}  // namespace
