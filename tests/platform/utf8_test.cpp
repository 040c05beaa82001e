// The one UTF-8 reader and its three ways with bytes that are no valid UTF-8: what a text cut to
// a number of characters keeps, and what copying it writes.
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using plat::utf8::Invalid;

struct Kutt {
    const char* hva;
    std::string tekst;
    int maks;
    std::string keep, announced, replace;  // what cut() keeps in each mode
};

TEST(Utf8, CutNeverSplitsACharacterAndTakesInvalidBytesAsEachModeSays) {
    const Kutt cases[] = {
        {"ascii", "abc", 2, "ab", "ab", "ab"},
        {"nothing for no room", "abc", 0, "", "", ""},
        {"letters of two bytes", "æøå", 2, "æø", "æø", "æø"},
        {"four bytes, then ascii", "\xF0\x9F\x98\x80x", 1, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80",
         "\xF0\x9F\x98\x80"},
        // A stray continuation byte: one more byte of the letter before it, or a character.
        {"stray continuation", "\xC3\xA6\x80z", 2, "\xC3\xA6\x80z", "\xC3\xA6\x80", "\xC3\xA6\x80"},
        {"continuation first",
         "\x80\x80"
         "ab",
         1,
         "\x80\x80"
         "a",
         "\x80", "\x80"},
        // A lead byte cut short: the bytes it announces, or a character of its own.
        {"lead without its continuation",
         "\xC3"
         "ab",
         1, "\xC3",
         "\xC3"
         "a",
         "\xC3"},
        {"truncated at the end", "a\xE2\x82", 2, "a\xE2\x82", "a\xE2\x82", "a\xE2"},
        {"overlong", "\xC0\xAFx", 1, "\xC0\xAF", "\xC0\xAF", "\xC0"},
        {"surrogate", "\xED\xA0\x80x", 1, "\xED\xA0\x80", "\xED\xA0\x80", "\xED"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80x", 1, "\xF4\x90\x80\x80", "\xF4\x90\x80\x80", "\xF4"},
    };
    for (const Kutt& c : cases) {
        EXPECT_EQ(plat::utf8::cut(c.tekst, c.maks, Invalid::Keep), c.keep) << c.hva;
        EXPECT_EQ(plat::utf8::cut(c.tekst, c.maks, Invalid::Announced), c.announced) << c.hva;
        EXPECT_EQ(plat::utf8::cut(c.tekst, c.maks, Invalid::Replace), c.replace) << c.hva;
    }
}

std::string kopi(std::string_view s, Invalid mode) {
    std::string ut;
    for (std::size_t i = 0; i < s.size();) i = plat::utf8::append(ut, s, i, mode);
    return ut;
}

TEST(Utf8, CopyingReplacesEveryInvalidByteOnlyWhenAskedTo) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Kopi {
        std::string tekst, replaced;
    } cases[] = {
        {"æ-ø", "æ-ø"},
        {"a\xFF"
         "b",
         "a" + fffd + "b"},
        {"\xC3(", fffd + "("},
        {"\xE2\x82", fffd + fffd},
        {"\xC0\xAF", fffd + fffd},
        {"\xED\xA0\x80", fffd + fffd + fffd},
    };
    for (const Kopi& c : cases) {
        EXPECT_EQ(kopi(c.tekst, Invalid::Replace), c.replaced) << c.tekst;
        EXPECT_EQ(kopi(c.tekst, Invalid::Keep), c.tekst);
        EXPECT_EQ(kopi(c.tekst, Invalid::Announced), c.tekst);
    }
}

}  // namespace
