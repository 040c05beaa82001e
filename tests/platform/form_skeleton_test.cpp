// The form skeleton every form shares, played on the scripted platform: the close box, and a click
// dispatched to its button's press and to nothing else.
#include "platform/form_skeleton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted/scripted.h"
#include "resources/demo/demo.h"

namespace {

namespace act = plat::script;
using plat::EventKind;
using plat::Form;
using plat::scripted::Platform;
using testing::ElementsAre;
using namespace res::demo;

// Demo_1 with Ok and Sub as the skeleton's buttons; every event it leaves is noted in rest.
struct Skjema {
    std::vector<std::string> trykk, rest;

    plat::FormProc proc(int lukk) {
        return [this, lukk](Form& f, const plat::Event& e) {
            if (plat::formSkeleton(f, e, lukk,
                                   {{Ok,
                                     [&] {
                                         trykk.push_back("ok");
                                         f.end(1);
                                     }},
                                    {Sub, [&] { trykk.push_back("sub"); }}}))
                return;
            if (e.kind == EventKind::Command)
                rest.push_back("command " + std::to_string(e.id));
            else if (e.kind == EventKind::Default)
                rest.push_back("default");
        };
    }
};

TEST(FormSkeleton, AClickRunsOnlyItsButtonAndLeavesTheRestToTheForm) {
    Skjema s;
    Platform p(bundle(), {act::click(Sub), act::click(Cancel), act::type(Name, "x"), act::enter(),
                          act::click(Ok)});
    EXPECT_EQ(p.openForm(nullptr, "Demo_1", s.proc(7)), 1);
    EXPECT_THAT(s.trykk, ElementsAre("sub", "ok"));
    // A button the skeleton does not know, and a field's notifications, are the form's own.
    EXPECT_THAT(s.rest, testing::Contains("command " + std::to_string(Cancel)));
    EXPECT_THAT(s.rest, testing::Contains("command " + std::to_string(Name)));
    EXPECT_THAT(s.rest, testing::Contains("default"));
    EXPECT_TRUE(p.unplayed().empty());
}

TEST(FormSkeleton, TheCloseBoxEndsWithItsResultOrRunsWhatTheFormGives) {
    {
        Skjema s;
        Platform p(bundle(), {act::closeBox()});
        EXPECT_EQ(p.openForm(nullptr, "Demo_1", s.proc(7)), 7);
        EXPECT_TRUE(s.trykk.empty());
    }
    {
        // A form that asks first: the first close box is only noted, the second ends it.
        int lukket = 0;
        Platform p(bundle(), {act::closeBox(), act::closeBox()});
        const int r = p.openForm(nullptr, "Demo_1", [&](Form& f, const plat::Event& e) {
            plat::formSkeleton(e,
                               [&] {
                                   if (++lukket == 2) f.end(3);
                               },
                               {});
        });
        EXPECT_EQ(r, 3);
        EXPECT_EQ(lukket, 2);
    }
}

}  // namespace
