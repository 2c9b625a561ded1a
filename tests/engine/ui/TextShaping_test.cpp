/*
 * Checks the path from UTF-8 text to placed glyphs: the font library picks a font for the
 * characters, the shaper turns a line into glyphs in visual order, and the layout breaks lines and
 * positions them in a box. Most tests share one FontLibrary, and each builds its own TextShaper on
 * top of it. Glyphs are traced back to their source through cluster, the index of the character
 * they came from. Expected values depend on the real font files, so replacing a font can change
 * the results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextShaper.h"
#include "engine/ui/Utf8.h"

using namespace engine;

namespace {

// The fonts are loaded once for the suite; each test shapes with them.
class TextShaping : public ::testing::Test {
protected:
    // GoogleTest calls this before it constructs the first fixture object, so the pointer is
    // already set when shaper_ dereferences it in its initializer.
    static void SetUpTestSuite() { fonts_ = new FontLibrary(); }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }
    // Matches any part of the path, so callers can leave out the folder and the extension. The
    // first match wins, and -1 means that no font matches.
    static int FontIndexOf(const std::string& fileName) {
        for (int i = 0; i < fonts_->FontCount(); ++i)
            if (fonts_->Path(i).find(fileName) != std::string::npos) return i;
        return -1;
    }
    static FontLibrary* fonts_;
    TextShaper shaper_{*fonts_};
};
FontLibrary* TextShaping::fonts_ = nullptr;

struct Sample {
    const char* language;
    const char* text;
};

}  // namespace

TEST_F(TextShaping, AllShippedFontsAreFound) {
    ASSERT_EQ(fonts_->FontCount(), 4);
    // A font can be listed without having loaded, so the count alone is not enough.
    for (int i = 0; i < fonts_->FontCount(); ++i) EXPECT_TRUE(fonts_->IsLoaded(i)) << fonts_->Path(i);
}

TEST_F(TextShaping, EveryLoadingCaptionHasAllItsGlyphs) {
    const char* captions[] = {"載入中", "INDLÆSER", "CHARGEMENT", "LÄDT",        "CARICAMENTO",
                              "ロード中", "불러오는 중", "LADEN",      "ŁADOWANIE",   "CARREGANDO",
                              "ЗАГРУЗКА", "CARGANDO",  "LADDAR",     "YÜKLENİYOR", "LOADING"};
    for (const char* c : captions) {
        EXPECT_EQ(shaper_.CountMissingGlyphs(c), 0) << c;
        // No missing glyphs is also the answer for text that yields nothing, so the caption must
        // produce glyphs as well.
        EXPECT_FALSE(shaper_.ShapeLine(c, 32.0f).empty()) << c;
    }
}

TEST_F(TextShaping, ASentenceInEveryLanguageHasAllItsGlyphs) {
    const Sample samples[] = {
        {"Arabic", "اضرب الكرة وابحث عن الهدف!"},
        {"German", "Schlag den Ball über die Mauer, schnell!"},
        {"English", "Hit the ball over the wall and win coins."},
        {"French", "Frappe la balle au-delà du mur, c'est génial !"},
        {"Italian", "Colpisci la palla più lontano possibile."},
        {"Japanese", "ボールを打って、的に当てよう！"},
        {"Korean", "공을 쳐서 목표를 맞히세요!"},
        {"Portuguese", "Acerte a bola e ganhe moedas à vontade."},
        {"Russian", "Отбей мяч и собери все монеты!"},
        {"Spanish", "¡Golpea la pelota y gana más monedas!"},
        {"Turkish", "Topa vur ve tüm hedefleri yık! İyi şanslar, ığdır."},
        {"Chinese (simplified)", "击球并赢得金币！"},
        {"Chinese (traditional)", "擊球並贏得金幣！"},
        {"Hindi", "गेंद को मारो और सिक्के जीतो!"},
    };
    for (const Sample& s : samples) EXPECT_EQ(shaper_.CountMissingGlyphs(s.text), 0) << s.language << ": " << s.text;
}

TEST_F(TextShaping, MissingGlyphsAreCounted) {
    EXPECT_EQ(shaper_.CountMissingGlyphs("a\U00013000b"), 1) << "an Egyptian hieroglyph is in no font";
    // The line break between the two hieroglyphs must not count as a missing glyph, or the total
    // would be 3.
    EXPECT_EQ(shaper_.CountMissingGlyphs("\U00013000\n\U00013001"), 2) << "counted over every line";
    EXPECT_EQ(shaper_.CountMissingGlyphs(""), 0);
}

TEST_F(TextShaping, EachScriptIsShapedWithTheFontMadeForIt) {
    struct Case {
        const char* text;
        const char* font;
    };
    const Case cases[] = {{"Hello", "DejaVuSans.ttf"},
                          {"载入中", "wqy-microhei"},
                          {"ロード", "wqy-microhei"},
                          {"불러오는", "wqy-microhei"},
                          {"مرحبا", "NotoSansArabicUI"},
                          {"नमस्ते", "NotoSansDevanagariUI"}};
    for (const Case& c : cases) {
        const int expected = FontIndexOf(c.font);
        // Stops here if the font is not in the library, since comparing glyphs with -1 would only
        // report confusing mismatches.
        ASSERT_GE(expected, 0) << c.font;
        // Every glyph is compared, so a single character that falls back to another font fails the
        // case.
        for (const ShapedGlyph& g : shaper_.ShapeLine(c.text, 32.0f)) EXPECT_EQ(g.font, expected) << c.text;
    }
}

TEST_F(TextShaping, ArabicIsJoinedAndLaidOutRightToLeft) {
    const std::string word = "بيت";  // three letters that join without ligatures
    const std::vector<ShapedGlyph> glyphs = shaper_.ShapeLine(word, 32.0f);
    // Each of these letters takes two bytes in UTF-8, yet the clusters expected below are 2, 1 and
    // 0: they count characters, not bytes.
    ASSERT_EQ(glyphs.size(), 3u);
    // Visual order (left to right) is the reverse of the logical order.
    EXPECT_EQ(glyphs[0].cluster, 2);
    EXPECT_EQ(glyphs[1].cluster, 1);
    EXPECT_EQ(glyphs[2].cluster, 0);
    // Joined forms differ from the letters shaped alone.
    const std::u32string letters = Utf8::Decode(word);
    // Letter i sits at visual position 2 - i because the line is reversed, so the first letter is
    // compared with the last glyph.
    for (int i = 0; i < 3; ++i) {
        const std::string alone = Utf8::Encode(letters.substr(static_cast<std::size_t>(i), 1));
        const std::vector<ShapedGlyph> isolated = shaper_.ShapeLine(alone, 32.0f);
        ASSERT_EQ(isolated.size(), 1u);
        EXPECT_NE(glyphs[static_cast<std::size_t>(2 - i)].glyphId, isolated[0].glyphId) << "letter " << i;
    }
    const ShapedParagraph p = shaper_.Shape(letters, 32.0f);
    // An odd base level marks a right-to-left paragraph, here derived from the letters because no
    // direction is passed in.
    EXPECT_EQ(p.baseLevel, 1);
}

TEST_F(TextShaping, MixedLineKeepsLatinLeftToRightInsideArabic) {
    // An Arabic sentence with a Latin word: the Arabic reads right to left around "OK".
    const std::vector<ShapedGlyph> glyphs = shaper_.ShapeLine("بيت OK بيت", 32.0f);
    std::vector<int> clusters;
    // Cluster numbers are enough to check the order, without depending on the glyph ids of a
    // particular font.
    for (const auto& g : glyphs) clusters.push_back(g.cluster);
    // Logical: b0 y1 t2 space3 O4 K5 space6 b7 y8 t9; drawn from the left: the second word
    // reversed, the space, "OK" left to right, the space, the first word reversed.
    EXPECT_EQ(clusters, (std::vector<int>{9, 8, 7, 6, 4, 5, 3, 2, 1, 0}));
}

TEST_F(TextShaping, DevanagariVowelSignIDrawsBeforeItsConsonant) {
    const int deva = FontIndexOf("NotoSansDevanagariUI");
    const std::vector<ShapedGlyph> glyphs = shaper_.ShapeLine("कि", 32.0f);  // KA + vowel sign I
    ASSERT_EQ(glyphs.size(), 2u);
    // The glyph the font maps to the bare letter, before any shaping. Finding it in second place
    // proves that the vowel sign, typed after the consonant, was moved in front of it.
    const std::uint32_t ka = fonts_->NominalGlyph(deva, U'क');
    EXPECT_NE(glyphs[0].glyphId, ka) << "the vowel sign comes first in visual order";
    EXPECT_EQ(glyphs[1].glyphId, ka);
    // Shaping merges the two characters, so both glyphs report the index of the first one even
    // though their visual order is swapped.
    EXPECT_EQ(glyphs[0].cluster, 0) << "one cluster";
    EXPECT_EQ(glyphs[1].cluster, 0);
    // The conjunct of a virama pair shapes to fewer glyphs than characters.
    EXPECT_LT(shaper_.ShapeLine("क्ष", 32.0f).size(), 3u);
}

// Each result lists logical indices from left to right. Runs are reversed from the highest level
// down to the lowest odd one: for {1, 2, 2, 1} the middle pair flips first, giving 0, 2, 1, 3, and
// then the whole line flips, giving 3, 1, 2, 0.
TEST_F(TextShaping, VisualOrderFollowsTheBidiRule) {
    EXPECT_EQ(TextShaper::VisualOrder({0, 0, 0}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(TextShaper::VisualOrder({1, 1, 1}), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(TextShaper::VisualOrder({0, 1, 1, 0}), (std::vector<int>{0, 2, 1, 3}));
    EXPECT_EQ(TextShaper::VisualOrder({1, 2, 2, 1}), (std::vector<int>{3, 1, 2, 0}));
}

TEST(FontFallback, AMissingFontFileIsLoggedByNameAndTheNextFontServes) {
    std::vector<std::string> errors;
    // The error is expected here, so it is kept out of the test output; the subscriber below still
    // receives it. The setting is global and is turned back on at the end.
    Log::SetStderrEnabled(false);
    const int id = Log::Subscribe([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    {
        std::vector<FontSource> sources = FontLibrary::DefaultSources();
        // Goes in front of the default fonts, so it is tried first and the first default font
        // moves to index 1, the index expected of the glyphs below.
        sources.insert(sources.begin(), FontSource{"/nonexistent/Missing-Font.ttf", "", 0, {}});
        FontLibrary fonts(sources);
        TextShaper shaper(fonts);
        EXPECT_FALSE(fonts.IsLoaded(0));
        EXPECT_EQ(shaper.CountMissingGlyphs("LOADING"), 0);
        for (const auto& g : shaper.ShapeLine("LOADING", 20.0f)) EXPECT_EQ(g.font, 1);
    }
    // The subscriber writes to a local vector by reference, so it must be removed before this test
    // returns.
    Log::Unsubscribe(id);
    Log::SetStderrEnabled(true);
    // Shaping twice with the broken font in the list must not repeat the message: one missing file
    // gives one error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent/Missing-Font.ttf"), std::string::npos);
}

TEST_F(TextShaping, WrapsAtSpacesAndBetweenCjkCharactersWithinTheBox) {
    struct Case {
        const char* text;
        float width;
    };
    const Case cases[] = {{"Hit the ball over the wall and win coins.", 200.0f},
                          {"击球并赢得金币击球并赢得金币", 100.0f},
                          {"Supercalifragilistic", 80.0f}};  // one long word gets cut
    for (const Case& c : cases) {
        // Wrapping is left at its default for the first layout, which therefore has to be on for
        // these cases to break into lines.
        TextLayoutSettings s;
        s.pixelSize = 20.0f;
        s.boxSize = {c.width, 1000.0f};
        const TextLayoutResult wrapped = TextLayout::Layout(shaper_, Utf8::Decode(c.text), s);
        EXPECT_GT(wrapped.lineCount, 1) << c.text;
        EXPECT_LE(wrapped.width, c.width + 0.01f) << c.text;
        // Only this setting changes, so any difference between the two results comes from
        // wrapping. The single line must be wider than the box, which proves that the text really
        // needed a break.
        s.wrap = false;
        const TextLayoutResult oneLine = TextLayout::Layout(shaper_, Utf8::Decode(c.text), s);
        EXPECT_EQ(oneLine.lineCount, 1) << c.text;
        EXPECT_GT(oneLine.width, c.width) << c.text;
        // Spaces at a break keep their glyphs too, so the counts match exactly, and the long word
        // that gets cut gains no hyphen.
        EXPECT_EQ(wrapped.glyphs.size(), oneLine.glyphs.size()) << "wrapping loses no glyph: " << c.text;
    }
}

TEST_F(TextShaping, AlignmentAndTruncationPlaceLinesInTheBox) {
    TextLayoutSettings s;
    s.pixelSize = 20.0f;
    s.boxSize = {400.0f, 100.0f};
    // The same settings object is changed step by step below, so each layout inherits whatever the
    // earlier steps left in it.
    s.wrap = false;
    const std::u32string text = Utf8::Decode("one\ntwo\nthree\nfour\nfive\nsix");
    s.alignment = TextAnchor::UpperLeft;
    const TextLayoutResult upper = TextLayout::Layout(shaper_, text, s);
    // Without truncation all six lines are kept even where they run past the 100-pixel box; the
    // truncated layout below must drop whole lines until the height fits, but keep at least one.
    EXPECT_EQ(upper.lineCount, 6);
    EXPECT_FLOAT_EQ(upper.glyphs.front().pen.x, 0.0f);
    s.truncate = true;
    const TextLayoutResult cut = TextLayout::Layout(shaper_, text, s);
    EXPECT_LT(cut.lineCount, 6);
    EXPECT_GE(cut.lineCount, 1);
    EXPECT_LE(cut.height, s.boxSize.y + 0.01f);

    // Switched off again so that the alignment checks below do not depend on truncation.
    s.truncate = false;
    const std::u32string word = Utf8::Decode("LOADING");
    s.alignment = TextAnchor::MiddleCenter;
    const TextLayoutResult mid = TextLayout::Layout(shaper_, word, s);
    EXPECT_NEAR(mid.glyphs.front().pen.x, (s.boxSize.x - mid.width) * 0.5f, 0.01f);
    s.alignment = TextAnchor::LowerRight;
    const TextLayoutResult low = TextLayout::Layout(shaper_, word, s);
    EXPECT_NEAR(low.glyphs.front().pen.x, s.boxSize.x - low.width, 0.01f);
    // The y axis points up from the bottom of the box, so the bottom-aligned line has the smaller
    // pen height.
    EXPECT_LT(low.glyphs.front().pen.y, mid.glyphs.front().pen.y);
    EXPECT_GT(low.glyphs.front().pen.y, 0.0f) << "the descender stays inside the box";
}
