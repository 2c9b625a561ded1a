// The shipped text table: well formed, complete in every column, and loaded the way the kit loads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"
#include "game/kit/localization/LocalizationData.h"
#include "game/kit/localization/QuilloKitLocalization.h"
#include "tests/game/kit_localization/LocalizationFixture.h"

using namespace QuilloKitSpace;
using engine::SystemLanguage;

namespace {

const char* kTableFile = "kit/localization.json";

// Reads and parses the table, turning either failure into a test failure plus an empty array.
// ADD_FAILURE is used because the fatal ASSERT macros need a function returning void; the calling
// test therefore goes on and has to cope with an empty table.
engine::json LoadShippedTable() {
    const auto text = engine::Resources::LoadText(kTableFile);
    if (!text) {
        ADD_FAILURE() << "cannot read content/" << kTableFile;
        return engine::json::array();
    }
    std::string error;
    auto parsed = engine::ParseJson(*text, &error);
    if (!parsed) {
        ADD_FAILURE() << "content/" << kTableFile << ": " << error;
        return engine::json::array();
    }
    return *parsed;
}

// Collects the distinct numbered placeholders of a text. A set ignores order and repetition, so a
// translation may move them around: "{1} of {0}, {1}" and "{0}/{1}" both give {"{0}", "{1}"}.
// Braces around anything but digits are not matched.
std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{[0-9]+\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

class ShippedTable : public kit_localization_testing::LocalizationFixture {};

}  // namespace

TEST_F(ShippedTable, EveryRecordHasAUniqueCodeAndEveryColumnFilledWithTheSamePlaceholders) {
    const engine::json table = LoadShippedTable();
    ASSERT_TRUE(table.is_array());
    // Also stops the test when loading failed, since the empty array from LoadShippedTable passes
    // the is_array check above.
    ASSERT_GT(table.size(), 50u);

    std::set<std::string> codes;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& record = table[i];
        // These checks are fatal because the lines below index into the record; the message gives
        // the position, as the code is not known yet.
        ASSERT_TRUE(record.is_object()) << "record " << i;
        ASSERT_TRUE(record.contains("code") && record["code"].is_string()) << "record " << i;
        const std::string code = record["code"].get<std::string>();
        EXPECT_FALSE(code.empty()) << "record " << i;
        // insert reports false for a code seen before. A duplicate has to be caught here because
        // Setup accepts it and lets the later record replace the earlier one.
        EXPECT_TRUE(codes.insert(code).second) << "code \"" << code << "\" appears twice";

        // Column returns null for a name that is no column, so a misspelled member is reported
        // instead of being passed over.
        for (const auto& [member, value] : record.items()) {
            EXPECT_TRUE(member == "code" || LocalizationData().Column(member) != nullptr)
                << code << ": unknown member \"" << member << "\"";
        }
        // English is checked ahead of the loop because its placeholders are the reference for the
        // other columns.
        ASSERT_TRUE(record.contains("en") && record["en"].is_string()) << code;
        const auto english = Placeholders(record["en"].get<std::string>());
        for (const char* column : LocalizationData::ColumnNames()) {
            ASSERT_TRUE(record.contains(column) && record[column].is_string()) << code << "." << column;
            const std::string text = record[column].get<std::string>();
            EXPECT_FALSE(text.empty()) << code << "." << column;
            // With "Level {0}" in English, a translation that lost its {0} yields an empty set and
            // fails, naming the code, the column and the text.
            EXPECT_EQ(Placeholders(text), english) << code << "." << column << ": \"" << text << "\"";
        }
    }
}

TEST_F(ShippedTable, HoldsTheKeysTheScreensAskFor) {
    const engine::json table = LoadShippedTable();
    std::string problems;
    const auto datas = LocalizationData::ListFromJson(table, &problems);
    EXPECT_EQ(problems, "");
    // ListFromJson drops entries that are not objects, so equal sizes show that no record was lost
    // on the way.
    ASSERT_EQ(datas.size(), table.size());

    // The device language has to be set before Setup, which picks the current language from it.
    Device(SystemLanguage::English);
    QuilloKitLocalization::Setup(datas);
    // The level caption carries {0} for the screens to fill in; the loading label's key is the
    // one the unlock offer writes.
    for (const char* key : {"level", "GameUI.Loading", "miss", "fever", "speed_up", "locked", "condition_level",
                            "consent_title", "consent_body", "consent_accept", "consent_decline"}) {
        EXPECT_FALSE(QuilloKitLocalization::NoLocalizationKey(key)) << key;
    }
    EXPECT_NE(QuilloKitLocalization::GetLocalizedText("level").find("{0}"), std::string::npos);
    EXPECT_NE(QuilloKitLocalization::GetLocalizedText("condition_level").find("{0}"), std::string::npos);
}

// Every key the game's code names for its interface texts (ScreenParts::Localized, LocalizedUpper,
// LocalizedWith with a written key) is a row of the table: a missing one shows its English fallback
// in every language.
TEST_F(ShippedTable, HoldsEveryKeyTheGamesCodeAsksFor) {
    const engine::json table = LoadShippedTable();
    std::set<std::string> codes;
    for (const auto& record : table) codes.insert(record.value("code", ""));
    // Matches a key written as a literal first argument, such as LocalizedUpper("miss"), across
    // spaces and line breaks after the bracket. A key passed in a variable is not seen, so this
    // test does not vouch for it.
    static const std::regex call(R"re(Localized(?:Upper|With)?\(\s*"([^"]+)")re");
    std::map<std::string, std::string> asked;  // key -> the first file asking for it
    const std::filesystem::path game = std::filesystem::path(BACKSWING_SOURCE_DIR) / "game";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        // A file that cannot be read counts as empty and adds no keys.
        const std::string text = engine::Files::ReadText(entry.path()).value_or("");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it)
            asked.emplace((*it)[1].str(), entry.path().lexically_relative(game).string());
    }
    // The interface asks for dozens of texts; far fewer found means the pattern no longer matches the code.
    EXPECT_GT(asked.size(), 30u);
    for (const auto& [key, file] : asked) EXPECT_EQ(codes.count(key), 1u) << "\"" << key << "\" asked for in game/" << file;
}

// Each supported language reads its own column of the shipped table.
TEST_F(ShippedTable, EachDeviceLanguageShowsItsColumn) {
    const engine::json table = LoadShippedTable();
    const auto datas = LocalizationData::ListFromJson(table);
    // Points into table, which must stay alive and unchanged while the cases run. Without a break
    // the last matching record wins, the same choice Setup makes for duplicates.
    const engine::json* levelRecord = nullptr;
    for (const auto& record : table)
        if (record.value("code", "") == "level") levelRecord = &record;
    ASSERT_NE(levelRecord, nullptr);

    // The column names are the table's own, for example "jp" for Japanese and "sp" for Spanish,
    // and the three Chinese values share "zh".
    const struct {
        SystemLanguage device;
        const char* column;
    } cases[] = {
        {SystemLanguage::Arabic, "ar"},   {SystemLanguage::German, "de"},  {SystemLanguage::English, "en"},
        {SystemLanguage::French, "fr"},   {SystemLanguage::Italian, "it"}, {SystemLanguage::Japanese, "jp"},
        {SystemLanguage::Korean, "ko"},   {SystemLanguage::Portuguese, "pt"}, {SystemLanguage::Russian, "ru"},
        {SystemLanguage::Spanish, "sp"},  {SystemLanguage::Turkish, "tr"}, {SystemLanguage::Chinese, "zh"},
        {SystemLanguage::ChineseSimplified, "zh"}, {SystemLanguage::ChineseTraditional, "zh"},
    };
    for (const auto& c : cases) {
        Device(c.device);
        QuilloKitLocalization::Setup(datas);
        EXPECT_EQ(QuilloKitLocalization::GetLocalizedText("level"), (*levelRecord)[c.column].get<std::string>())
            << engine::SystemLanguageName(c.device);
    }
    // The captured lines are not cleared between cases, so this one check covers every Setup in
    // the loop: none of these languages was turned away as unsupported.
    EXPECT_EQ(CountAtLevel(engine::LogLevel::Warning), 0);
}
