/*
 * Checks that both resource bundles hold the same file filter text, byte for byte, under the one
 * id.
 */
#include <gtest/gtest.h>

#include "resources/resources.h"

TEST(Resources, FilterTextIsInBothBundles) {
    for (const res::Bundle* b : {&res::rokvanBundle(), &res::rokvanregBundle()}) {
        const res::TextResource* t = b->findText(res::kFilterTextId);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text, "Rokvandata(*.rdt)|*.rdt|");
    }
}
