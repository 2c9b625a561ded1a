// Case mapping of UTF-8 text across the scripts of the game's languages.
#include <gtest/gtest.h>

#include <string>

#include "game/kit/localization/TextCase.h"

using QuilloKitSpace::QuilloKitLanguages;
using QuilloKitSpace::TextCase;

// Every pair is checked in both directions, so the table can hold only letters that map one to
// one.
TEST(TextCase, MapsCasedScriptsAndLeavesTheOthers) {
    const struct {
        const char* lower;
        const char* upper;
    } pairs[] = {
        {"level 12!", "LEVEL 12!"},
        {"àéîõüçñøåæ", "ÀÉÎÕÜÇÑØÅÆ"},   // Latin-1
        {"ładowanie źćż ő ş ğ", "ŁADOWANIE ŹĆŻ Ő Ş Ğ"},  // Latin Extended-A
        {"ș ț", "Ș Ț"},                   // Latin Extended-B
        {"tiếng việt", "TIẾNG VIỆT"},     // Latin Extended Additional
        {"загрузка ёжик їжак ґанок", "ЗАГРУЗКА ЁЖИК ЇЖАК ҐАНОК"},  // Cyrillic
        {"αβγ ωμέγα", "ΑΒΓ ΩΜΈΓΑ"},       // Greek
        {"ｐｌａｙ", "ＰＬＡＹ"},         // full-width
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(TextCase::ToUpper(p.lower), p.upper) << p.lower;
        EXPECT_EQ(TextCase::ToLower(p.upper), p.lower) << p.upper;
    }
    // Text without cased letters must come back byte for byte, placeholders such as {0} included.
    for (const char* uncased : {"加载中", "ロード中", "불러오는 중", "جارٍ التحميل", "लोड हो रहा है", "{0} 123 :("}) {
        EXPECT_EQ(TextCase::ToUpper(uncased), uncased);
        EXPECT_EQ(TextCase::ToLower(uncased), uncased);
    }
}

TEST(TextCase, FollowsTheRulesOfGermanAndTurkish) {
    // One letter becomes two here, so the result can have more letters than the input.
    EXPECT_EQ(TextCase::ToUpper("straße", QuilloKitLanguages::German), "STRASSE");
    // The byte length can change too: ẞ takes three bytes in UTF-8, ß two.
    EXPECT_EQ(TextCase::ToLower("ẞ"), "ß");
    // Dotted and dotless i: the Turkish pairs are i/İ and ı/I.
    EXPECT_EQ(TextCase::ToUpper("yükleniyor ılık", QuilloKitLanguages::Turkish), "YÜKLENİYOR ILIK");
    EXPECT_EQ(TextCase::ToLower("YÜKLENİYOR ILIK", QuilloKitLanguages::Turkish), "yükleniyor ılık");
    EXPECT_EQ(TextCase::ToUpper("istanbul", QuilloKitLanguages::English), "ISTANBUL");
    EXPECT_EQ(TextCase::ToLower("İstanbul IRMAK", QuilloKitLanguages::English), "istanbul irmak");
    EXPECT_EQ(TextCase::ToUpper("ı"), "I");
}

TEST(TextCase, PassesMalformedBytesThrough) {
    // The literal is split after \xff because a hex escape takes in every hex digit that follows,
    // and b is one.
    const std::string broken = std::string("a\xff") + "b\xc3" + "\xe2\x82";  // stray, cut-off sequences
    EXPECT_EQ(TextCase::ToUpper(broken), std::string("A\xff") + "B\xc3" + "\xe2\x82");
    // Decoded loosely, these two bytes would give 0x2F and come back as a single byte.
    const std::string overlong = "\xc0\xaf";  // an overlong '/'
    EXPECT_EQ(TextCase::ToLower(overlong), overlong);
    EXPECT_EQ(TextCase::ToUpper(""), "");
}
