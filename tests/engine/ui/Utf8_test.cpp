#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Outside text reaches the labels and the kit's case mapping through one decoder; broken sequences
// must give U+FFFD (labels) or be passed through byte by byte (case mapping), never be misread.
TEST(Utf8, DecodeAtReadsValidSequencesAndStepsOneByteOverBrokenOnes) {
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
        char32_t codePoint;    // when valid
        std::size_t consumed;  // bytes the call moves over
    };
    const Case cases[] = {
        {"ascii", "A", true, U'A', 1},
        {"two bytes", "\xc3\xa9", true, 0xE9, 2},
        {"three bytes", "\xe0\xa4\xb9", true, 0x939, 3},
        {"four bytes", "\xf0\x9f\x98\x80", true, 0x1F600, 4},
        {"last code point", "\xf4\x8f\xbf\xbf", true, 0x10FFFF, 4},
        {"lone continuation", "\x80", false, 0, 1},
        {"cut at the end", "\xe2\x82", false, 0, 1},
        {"bad continuation", "\xc3\x28", false, 0, 1},
        {"overlong slash", "\xc0\xaf", false, 0, 1},
        {"overlong three bytes", "\xe0\x80\xaf", false, 0, 1},
        {"surrogate", "\xed\xa0\x80", false, 0, 1},
        {"past U+10FFFF", "\xf4\x90\x80\x80", false, 0, 1},
        {"byte never used", "\xff", false, 0, 1},
    };
    for (const Case& c : cases) {
        std::size_t i = 0;
        char32_t out = 0;
        EXPECT_EQ(Utf8::DecodeAt(c.bytes, i, out), c.valid) << c.name;
        EXPECT_EQ(i, c.consumed) << c.name;
        if (c.valid) {
            EXPECT_EQ(out, c.codePoint) << c.name;
        }
    }
}

TEST(Utf8, DecodeReplacesBrokenBytesAndResynchronises) {
    EXPECT_EQ(Utf8::Decode("a\xc3(b\xe2\x82"), (std::u32string{U'a', 0xFFFD, U'(', U'b', 0xFFFD, 0xFFFD}));
    const std::string mixed = "Gr\xc3\xbc\xc3\x9f \xd8\xa7 \xe0\xa4\xb9\xe0\xa4\xbf \xf0\x9f\x98\x80";
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(mixed)), mixed);
    EXPECT_EQ(Utf8::Length(mixed), 11);
}

}  // namespace
}  // namespace engine
