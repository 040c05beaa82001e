// Reading UTF-8 text one character at a time: cutting a text to a number of characters and
// copying it character by character. Bytes that are no valid UTF-8 are taken in one of three ways,
// and each user keeps its own (see Invalid).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat::utf8 {

inline constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

constexpr bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at s[i] (shortest form, no surrogates, at most U+10FFFF),
// or 0 when none starts there. i < s.size().
constexpr std::size_t validLength(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t n;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    if (b(i + 1) < low || b(i + 1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (!isContinuation(s[i + k])) return 0;
    return n;
}

// How bytes that are no valid UTF-8 are taken.
enum class Invalid {
    // Kept as they are. A character is a byte that is no continuation byte with every
    // continuation byte after it, so that nothing is ever split; continuation bytes at the very
    // start go with the first character. The scripted platform: texts exactly as a script typed
    // them.
    Keep,
    // A leading byte takes the number of bytes it announces, whatever they are (up to the end of
    // the text); any other byte is a character of its own. The Qt platform, whose texts come
    // from Qt and from the resources and so are valid already.
    Announced,
    // Each byte that starts no valid sequence is a character of its own, written as U+FFFD by
    // append(). The batch program's CSV and JSON, which must be valid UTF-8 whatever a file held.
    Replace,
};

// The number of bytes of the character at s[i], as mode reads it. i < s.size().
constexpr std::size_t charLength(std::string_view s, std::size_t i, Invalid mode) {
    switch (mode) {
        case Invalid::Keep: {
            std::size_t n = 1;
            while (i + n < s.size() && isContinuation(s[i + n])) ++n;
            return n;
        }
        case Invalid::Announced: {
            const auto c = static_cast<unsigned char>(s[i]);
            const std::size_t n = c < 0x80           ? 1
                                  : (c >> 5) == 0x6  ? 2
                                  : (c >> 4) == 0xE  ? 3
                                  : (c >> 3) == 0x1E ? 4
                                                     : 1;
            return i + n > s.size() ? s.size() - i : n;
        }
        case Invalid::Replace:
            break;
    }
    const std::size_t n = validLength(s, i);
    return n ? n : 1;
}

// At most maxChars characters of s (nothing for maxChars <= 0), never splitting one.
inline std::string cut(std::string_view s, int maxChars, Invalid mode) {
    if (maxChars <= 0) return {};
    std::size_t i = 0;
    if (mode == Invalid::Keep)
        while (i < s.size() && isContinuation(s[i])) ++i;
    for (int n = 0; i < s.size() && n < maxChars; ++n) i += charLength(s, i, mode);
    return std::string(s.substr(0, i));
}

// Appends the character at s[i] as mode takes it (with Replace, U+FFFD for a byte that starts no
// valid sequence) and returns where the next character starts. i < s.size().
inline std::size_t append(std::string& out, std::string_view s, std::size_t i, Invalid mode) {
    if (mode == Invalid::Replace && validLength(s, i) == 0) {
        out += kReplacement;
        return i + 1;
    }
    const std::size_t n = charLength(s, i, mode);
    out.append(s.substr(i, n));
    return i + n;
}

}  // namespace plat::utf8
