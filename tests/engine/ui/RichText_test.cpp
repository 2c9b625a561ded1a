/*
 * Checks how colour markup is split into runs of text that share one colour. Parse is fed a table
 * of strings, and its segments, its plain text and its per-character colour array are compared
 * with the expected runs. Well-formed tags vanish from the text and colour what they enclose,
 * while malformed or unsupported ones stay in it as ordinary characters. Separate tests cover
 * Plain, which leaves tags alone, and ParseColor, which reads a single colour value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {

const Vector4 kRed{1, 0, 0, 1};
const Vector4 kBlue{0, 0, 1, 1};
const Vector4 kYellow{1, 1, 0, 1};
const Vector4 kGreenHex{0, 1, 0, 1};

// An expected run of text. An empty colour means no tag applies, which is different from a tag
// that asks for white.
struct Seg {
    std::string text;
    std::optional<Vector4> color;
};

struct Case {
    const char* name;
    std::string markup;
    std::vector<Seg> expected;
};

// Renders the actual segments for the failure message, because a count mismatch alone would not
// show where the parser split the text.
std::string Describe(const std::vector<RichSegment>& segs) {
    std::string s;
    for (const auto& g : segs) {
        s += "[" + g.text;
        if (g.color)
            s += " @" + std::to_string(g.color->r) + "," + std::to_string(g.color->g) + "," +
                 std::to_string(g.color->b) + "," + std::to_string(g.color->a);
        s += "]";
    }
    return s;
}

}  // namespace

TEST(RichText, ParsesWellFormedTagsAndShowsMalformedOnesLiterally) {
    // A closing tag pairs with the nearest tag still open, which is why "d" in the nested case
    // returns to red. With an unclosed outer tag and a closed inner one, only the outer tag turns
    // into text. A pair with nothing inside yields no segment at all, and the alpha byte 80 in hex
    // is 128, hence 128 / 255.
    const Case cases[] = {
        {"plain text", "Hit the ball", {{"Hit the ball", std::nullopt}}},
        {"empty", "", {}},
        {"speed-up notice", "SpeedUp <color=red>x3</color>", {{"SpeedUp ", std::nullopt}, {"x3", kRed}}},
        {"hex rgb", "<color=#00FF00>go</color>", {{"go", kGreenHex}}},
        {"hex rgba", "<color=#FF000080>half</color>", {{"half", Vector4(1, 0, 0, 128.0f / 255.0f)}}},
        {"lower-case hex", "<color=#0000ff>b</color>", {{"b", kBlue}}},
        {"nested",
         "a<color=red>b<color=blue>c</color>d</color>e",
         {{"a", std::nullopt}, {"b", kRed}, {"c", kBlue}, {"d", kRed}, {"e", std::nullopt}}},
        {"tag names and colours ignore case", "<COLOR=Red>x</Color>", {{"x", kRed}}},
        {"quoted value", "<color=\"yellow\">y</color>", {{"y", kYellow}}},
        {"empty pair", "<color=red></color>", {}},
        {"non-ASCII inside", "<color=red>ЗАГРУЗКА</color>!", {{"ЗАГРУЗКА", kRed}, {"!", std::nullopt}}},
        // Malformed: shown exactly as written.
        {"empty value", "<color=>x</color>", {{"<color=>x</color>", std::nullopt}}},
        {"never closed", "<color=red>x", {{"<color=red>x", std::nullopt}}},
        {"never opened", "x</color>", {{"x</color>", std::nullopt}}},
        {"unknown colour name", "<color=notacolor>x</color>", {{"<color=notacolor>x</color>", std::nullopt}}},
        {"short hex", "<color=#12345>x</color>", {{"<color=#12345>x</color>", std::nullopt}}},
        {"bad hex digit", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", std::nullopt}}},
        {"unterminated tag", "<color=red x", {{"<color=red x", std::nullopt}}},
        {"unsupported tag", "<b>bold</b>", {{"<b>bold</b>", std::nullopt}}},
        {"comparison signs", "a < b > c", {{"a < b > c", std::nullopt}}},
        {"outer tag unclosed, inner closed",
         "<color=red>a<color=blue>b</color>",
         {{"<color=red>a", std::nullopt}, {"b", kBlue}}},
        {"extra close after a pair", "<color=red>a</color>b</color>", {{"a", kRed}, {"b</color>", std::nullopt}}},
    };
    for (const Case& c : cases) {
        const RichTextResult r = RichText::Parse(c.markup);
        const std::vector<RichSegment> segs = r.Segments();
        // This must be fatal, because the loop below indexes the expected list with the actual
        // segment count.
        ASSERT_EQ(segs.size(), c.expected.size()) << c.name << ": " << Describe(segs);
        std::string plain;
        for (std::size_t i = 0; i < segs.size(); ++i) {
            EXPECT_EQ(segs[i].text, c.expected[i].text) << c.name;
            // Fatal as well, since both optionals are dereferenced below once the actual one is
            // known to hold a colour.
            ASSERT_EQ(segs[i].color.has_value(), c.expected[i].color.has_value()) << c.name << " segment " << i;
            if (segs[i].color) {
                for (int k = 0; k < 4; ++k)
                    EXPECT_NEAR((*segs[i].color)[k], (*c.expected[i].color)[k], 1e-6f) << c.name;
            }
            // Joining the expected runs gives the whole visible text, so PlainUtf8 is checked
            // against the same table without a second expected string.
            plain += c.expected[i].text;
        }
        EXPECT_EQ(r.PlainUtf8(), plain) << c.name;
        // The two arrays run in parallel, with one colour entry for each element of the text, so
        // they must stay equal in length even when tags are removed.
        EXPECT_EQ(r.colorOf.size(), r.text.size()) << c.name;
    }
}

// The same input would give a single red "x" through Parse; here the tags survive and no colour is
// set.
TEST(RichText, PlainModeKeepsTagsAsText) {
    const RichTextResult r = RichText::Plain("<color=red>x</color>");
    EXPECT_EQ(r.PlainUtf8(), "<color=red>x</color>");
    ASSERT_EQ(r.Segments().size(), 1u);
    EXPECT_FALSE(r.Segments()[0].color.has_value());
}

TEST(RichText, ColourValues) {
    struct ColorCase {
        const char* value;
        std::optional<Vector4> expected;
    };
    // Names match in any letter case, but the value is not trimmed, so "red " with a trailing
    // space is refused. Hex needs exactly six or eight digits after the sign: a bare "#" and seven
    // digits both fail.
    const ColorCase cases[] = {
        {"white", Vector4(1, 1, 1, 1)}, {"GREY", Vector4(0.5f, 0.5f, 0.5f, 1)}, {"#80808080", Vector4(128.0f / 255)},
        {"#000000", Vector4(0, 0, 0, 1)}, {"", std::nullopt},  {"#", std::nullopt},
        {"#1234567", std::nullopt},       {"red ", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = RichText::ParseColor(c.value);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.value;
        if (got) {
            // Compared exactly, without a tolerance, so a parser that rounds differently from n /
            // 255 in float would fail here.
            EXPECT_EQ(*got, *c.expected) << c.value;
        }
    }
}
