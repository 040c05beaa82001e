// The registration program's start-up: the command line gives the data file.
#include <gtest/gtest.h>

#include <string>

#include "rokvanreg/app/rokvanreg_app.h"

namespace {

TEST(RokvanregOppstart, KommandolinjenGirDatafila) {
    struct Tilfelle {
        const char* linje;
        const char* fil;
    };
    for (const Tilfelle& c :
         {Tilfelle{"C:\\MAAL\\ELV.RDT", "C:\\MAAL\\ELV.RDT"}, Tilfelle{"a.rdt b.rdt", "a.rdt"},
          Tilfelle{"C:\\FRA.RDT\\x.rdt", "C:\\FRA.RDT\\x.rdt"},
          Tilfelle{"C:\\FRA.RDT\\X.RDT", "C:\\FRA.RDT"}, Tilfelle{"uten filnavn", ""}}) {
        EXPECT_EQ(rokvanreg::filnavn_fra_kommandolinje(c.linje), c.fil) << c.linje;
        rokvanreg::Tilstand t;
        rokvanreg::RegOpprettet(t, c.linje);
        EXPECT_STREQ(t.ark.filnavn, c.fil) << c.linje;
    }
}

}  // namespace
