// Language choice, text lookup with placeholders, table rebuilds and language overrides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/QuilloKitManager.h"
#include "game/kit/localization/LocalizationData.h"
#include "game/kit/localization/QuilloKitLocalization.h"
#include "tests/game/kit_localization/LocalizationFixture.h"

using namespace QuilloKitSpace;
using engine::LogLevel;
using engine::SystemLanguage;

namespace {

// A row whose every column names its own language, so a lookup shows which column answered.
LocalizationData ColumnsRow(const std::string& code) {
    LocalizationData d;
    d.code = code;
    // Column gives a pointer to the field of that name. It can be dereferenced unchecked because
    // the names come from ColumnNames itself; the "de" field, for instance, becomes "text-de".
    for (const char* column : LocalizationData::ColumnNames()) *d.Column(column) = std::string("text-") + column;
    return d;
}

// Fills English alone. The other columns stay empty, and an empty column is shown as empty text
// instead of falling back to English.
LocalizationData EnglishRow(const std::string& code, const std::string& en) {
    LocalizationData d;
    d.code = code;
    d.en = en;
    return d;
}

class Localization : public kit_localization_testing::LocalizationFixture {};

}  // namespace

TEST_F(Localization, ChoosesTheLanguageFromTheDevice) {
    // The warnings are compared as whole lines, so their spelling here has to match the logged
    // text letter by letter. For an Unknown device the locale code separates the cases: "hi"
    // selects Hindi, while "bn" and an empty code end in English without a warning.
    const struct {
        SystemLanguage device;
        const char* localeCode;
        QuilloKitLanguages language;
        const char* text;
        const char* warning;  // nullptr: none
    } cases[] = {
        {SystemLanguage::Swedish, "sv", QuilloKitLanguages::English, "text-en",
         "Lanugage: Swedish is not supported! Changing to English!"},
        {SystemLanguage::Hungarian, "hu", QuilloKitLanguages::English, "text-en",
         "Lanugage: Hugarian is not supported! Changing to English!"},
        {SystemLanguage::Unknown, "hi", QuilloKitLanguages::Hindi, "text-hi", nullptr},
        {SystemLanguage::Unknown, "bn", QuilloKitLanguages::English, "text-en", nullptr},
        {SystemLanguage::Unknown, "", QuilloKitLanguages::English, "text-en", nullptr},
        {SystemLanguage::ChineseTraditional, "zh", QuilloKitLanguages::ChineseTraditional, "text-zh", nullptr},
        {SystemLanguage::ChineseSimplified, "zh", QuilloKitLanguages::ChineseSimplified, "text-zh", nullptr},
        {SystemLanguage::Chinese, "zh", QuilloKitLanguages::Chinese, "text-zh", nullptr},
        {SystemLanguage::German, "de", QuilloKitLanguages::German, "text-de", nullptr},
        {SystemLanguage::Japanese, "ja", QuilloKitLanguages::Japanese, "text-jp", nullptr},
        {SystemLanguage::Spanish, "es", QuilloKitLanguages::Spanish, "text-sp", nullptr},
        {SystemLanguage::Portuguese, "pt", QuilloKitLanguages::Portuguese, "text-pt", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::SystemLanguageName(c.device) + std::string(" / ") + c.localeCode);
        // Drops the lines of earlier cases, so the warning counts below belong to this case alone.
        lines.clear();
        Device(c.device, c.localeCode);
        QuilloKitLocalization::Setup({ColumnsRow("k")});
        EXPECT_EQ(QuilloKitLocalization::currentLanguage, c.language);
        EXPECT_EQ(QuilloKitLocalization::GetLocalizedText("k"), c.text);
        if (c.warning != nullptr) {
            EXPECT_EQ(Count(LogLevel::Warning, c.warning), 1);
        } else {
            EXPECT_EQ(CountAtLevel(LogLevel::Warning), 0);
        }
    }
}

TEST_F(Localization, TheEnumerationKeepsThePlatformValues) {
    // Two enumerators share the value 18, so they compare equal and have one name between them
    // when printed.
    EXPECT_EQ(static_cast<int>(QuilloKitLanguages::Hugarian), 18);
    EXPECT_EQ(QuilloKitLanguages::Hungarian, QuilloKitLanguages::Hugarian);
    EXPECT_EQ(static_cast<int>(QuilloKitLanguages::Unknown), 42);
    EXPECT_EQ(static_cast<int>(QuilloKitLanguages::Hindi), 43);
    // Converts each value from 0 to 43 and compares names, which catches a shift anywhere in the
    // numbering. Value 18 is the exception, because the kit's name for it differs from the
    // engine's.
    for (int value = 0; value <= 43; ++value) {
        const auto system = static_cast<SystemLanguage>(value);
        EXPECT_EQ(QuilloKitLanguageName(FromSystemLanguage(system)),
                  value == 18 ? std::string("Hugarian") : std::string(engine::SystemLanguageName(system)));
    }
    // Fifteen is the fourteen device languages that the shipped table test runs through without a
    // warning, plus Hindi.
    EXPECT_EQ(QuilloKitLocalization::supportedLanguages.size(), 15u);
    EXPECT_TRUE(QuilloKitLocalization::IsSupported(QuilloKitLanguages::Hindi));
    EXPECT_FALSE(QuilloKitLocalization::IsSupported(QuilloKitLanguages::Swedish));
}

TEST_F(Localization, PutsInValuesAndUnescapesBreaks) {
    Device(SystemLanguage::English);
    // The doubled backslashes leave a backslash and a letter in the text, two characters that the
    // lookup must turn into a real line break or tab.
    QuilloKitLocalization::Setup({
        EnglishRow("levelBreak", "Level {1}\\n"),
        EnglishRow("five", "{1}-{2}-{3}-{4}-{5} {1}"),
        EnglishRow("caller", "Level {0} of {1}"),
        EnglishRow("tabbed", "a\\tb\\nc"),
    });
    // Values are numbered from 1, so the first one fills {1}: "Level {1}" with "5" gives "Level
    // 5", followed by the unescaped break.
    EXPECT_EQ(QuilloKitLocalization::GetLocalizedText("levelBreak", "5"), "Level 5\n");
    // The row uses {1} twice, and the closing "a" shows that every occurrence is replaced, not
    // just the first.
    EXPECT_EQ(QuilloKitLocalization::GetLocalizedText("five", "a", "b", "c", "d", "e"), "a-b-c-d-e a");
    // Absent values leave their placeholders; {0} is always left for the caller.
    EXPECT_EQ(QuilloKitLocalization::GetLocalizedText("five", "a"), "a-{2}-{3}-{4}-{5} a");
    EXPECT_EQ(QuilloKitLocalization::GetLocalizedText("caller", "9"), "Level {0} of 9");
    EXPECT_EQ(QuilloKitLocalization::GetLocalizedText("tabbed"), "a\tb\nc");
    EXPECT_FALSE(QuilloKitLocalization::keyNotFound);

    // The kit manager's lookup hands every value on to the localization.
    EXPECT_EQ(QuilloKitManager::GetLocalizedText("five", "v", "w", "x", "y", "z"), "v-w-x-y-z v");
    // With two values given, {3} to {5} stay as written; the manager must not pass empty strings
    // that would wipe them out.
    EXPECT_EQ(QuilloKitManager::GetLocalizedText("five", "a", "b"), "a-b-{3}-{4}-{5} a");
    EXPECT_EQ(QuilloKitManager::GetLocalizedText("levelBreak", "12"), "Level 12\n");
    // The value is ignored for a missing key, and the answer names the key. The flag checked next
    // is the localization's own, which shows that the manager shares its state instead of keeping
    // a copy.
    EXPECT_EQ(QuilloKitManager::GetLocalizedText("nowhere", "1"), "NOT FOUND[nowhere]");
    EXPECT_TRUE(QuilloKitLocalization::keyNotFound);
}

TEST_F(Localization, AMissingKeySaysSoAndTheNextLookupClearsTheFlag) {
    Device(SystemLanguage::English);
    QuilloKitLocalization::Setup({EnglishRow("here", "Here")});
    EXPECT_EQ(QuilloKitLocalization::GetLocalizedText("gone"), "NOT FOUND[gone]");
    // The flag describes the latest lookup, so it has to be read before another text is asked for.
    EXPECT_TRUE(QuilloKitLocalization::keyNotFound);
    EXPECT_TRUE(QuilloKitLocalization::NoLocalizationKey("gone"));
    EXPECT_EQ(QuilloKitLocalization::GetLocalizedText("here"), "Here");
    EXPECT_FALSE(QuilloKitLocalization::keyNotFound);
    EXPECT_FALSE(QuilloKitLocalization::NoLocalizationKey("here"));
}

// Separates two kinds of gap: a column that exists but is empty is a valid answer, while a
// language without a column reads English.
TEST_F(Localization, AnEmptyTextStaysEmptyAndOnlyAMissingLanguageFallsBackToEnglish) {
    LocalizationData row = ColumnsRow("k");
    row.de = "";
    Device(SystemLanguage::German);
    QuilloKitLocalization::Setup({row});
    EXPECT_EQ(QuilloKitLocalization::GetLocalizedText("k"), "");
    // An empty text still counts as found, so a caller can tell it from a missing key by this
    // flag.
    EXPECT_FALSE(QuilloKitLocalization::keyNotFound);

    // A row has no column for Swedish: an override to it reads the English text.
    QuilloKitLocalization::OverrideLanguage(QuilloKitLanguages::Swedish);
    EXPECT_EQ(QuilloKitLocalization::GetLocalizedText("k"), "text-en");
}

TEST_F(Localization, EachSetupRebuildsTheTableAndALaterRecordReplacesAnEarlierOne) {
    Device(SystemLanguage::French);
    LocalizationData first = ColumnsRow("dup");
    LocalizationData second = EnglishRow("dup", "second");  // its French column is empty
    // The repeated code is split by another row, so replacement cannot depend on the two being
    // neighbours. The later record replaces the whole row without merging: "text-fr" from the
    // first is gone and French reads as empty. Three records leave two entries.
    QuilloKitLocalization::Setup({first, ColumnsRow("other"), second});
    EXPECT_EQ(QuilloKitLocalization::GetLocalizedText("dup"), "");
    QuilloKitLocalization::OverrideLanguage(QuilloKitLanguages::English);
    EXPECT_EQ(QuilloKitLocalization::GetLocalizedText("dup"), "second");
    EXPECT_EQ(QuilloKitLocalization::localizationTexts.size(), 2u);

    // A second Setup starts from an empty table instead of adding to the old one, so both earlier
    // keys disappear and one entry is left.
    QuilloKitLocalization::Setup({EnglishRow("fresh", "Fresh")});
    EXPECT_TRUE(QuilloKitLocalization::NoLocalizationKey("dup"));
    EXPECT_TRUE(QuilloKitLocalization::NoLocalizationKey("other"));
    EXPECT_EQ(QuilloKitLocalization::localizationTexts.size(), 1u);
}

TEST_F(Localization, OverrideCallsTheSubscribersAndSetupDropsTheOverride) {
    Device(SystemLanguage::Russian);
    QuilloKitLocalization::Setup({ColumnsRow("k")});
    std::vector<std::string> calls;
    const int a = QuilloKitLocalization::SubscribeLanguageChanged([&] { calls.push_back("a"); });
    // Declared ahead of the subscription because the callback reads its own id through the
    // reference, and that id is known only after SubscribeLanguageChanged has returned.
    int b = 0;
    b = QuilloKitLocalization::SubscribeLanguageChanged([&] {
        calls.push_back("b");
        QuilloKitLocalization::UnsubscribeLanguageChanged(b);  // leaving from inside a callback is safe
    });
    // Subscribed after the one that leaves, so it shows that a removal during the calls does not
    // skip the next subscriber. Its lookup also shows that the new language is in force before
    // anyone is told.
    QuilloKitLocalization::SubscribeLanguageChanged(
        [&] { calls.push_back("c:" + QuilloKitLocalization::GetLocalizedText("k")); });

    QuilloKitLocalization::OverrideLanguage(QuilloKitLanguages::Korean);
    // The calls come in the order of subscribing.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c:text-ko"}));

    calls.clear();
    QuilloKitLocalization::UnsubscribeLanguageChanged(a);
    QuilloKitLocalization::UnsubscribeLanguageChanged(12345);  // unknown ids are ignored
    QuilloKitLocalization::OverrideLanguage(QuilloKitLanguages::Italian);
    // The first subscriber was removed just above and the second removed itself during the
    // previous override, which leaves the third.
    EXPECT_EQ(calls, (std::vector<std::string>{"c:text-it"}));

    // Setup chooses from the device again and tells no one.
    calls.clear();
    // The device still says Russian, so that language returns in place of the Italian override.
    // The subscriber that remains would have recorded a call had Setup announced the change.
    QuilloKitLocalization::Setup({ColumnsRow("k")});
    EXPECT_EQ(QuilloKitLocalization::currentLanguage, QuilloKitLanguages::Russian);
    EXPECT_EQ(QuilloKitLocalization::GetLocalizedText("k"), "text-ru");
    EXPECT_TRUE(calls.empty());
}

TEST_F(Localization, RecordsFromJsonTolerateMissingAndBadColumns) {
    std::string problems;
    // One sound record, one with a number where text belongs, and one entry that is no record. The
    // number costs the second record its English text but not its French, while the bare string is
    // dropped, so three entries give two records.
    const auto list = LocalizationData::ListFromJson(engine::json::parse(R"([
        {"code": "a", "en": "A", "de": "Ä"},
        {"code": "b", "en": 7, "fr": "B"},
        "not a record"
    ])"),
                                                     &problems);
    // Fatal, because the checks below index both records.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].en, "A");
    EXPECT_EQ(list[0].de, "Ä");
    // An absent column reads as empty and is not treated as an error.
    EXPECT_EQ(list[0].ru, "");
    EXPECT_EQ(list[1].en, "");
    EXPECT_EQ(list[1].fr, "B");
    // The message has to name the offending column, so a translator can find the bad value.
    EXPECT_NE(problems.find("\"en\""), std::string::npos) << problems;
    EXPECT_NE(problems.find("not an object"), std::string::npos) << problems;

    // Cleared so that the message found below must come from the second call.
    problems.clear();
    // An object at the top level gives an empty list and a message instead of an exception.
    EXPECT_TRUE(LocalizationData::ListFromJson(engine::json::object(), &problems).empty());
    EXPECT_NE(problems.find("not an array"), std::string::npos);
}
