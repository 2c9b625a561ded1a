// The text table as the configuration carries it (content/kit/localization.json's shape): the
// record readers (LocalizationData::ListFromJson) and the table built from them
// (QuilloKitLocalization::Setup, GetLocalizedText) in every supported language.
//
// Contracts: nothing escapes; a table that is not an array gives no records and says so; one record
// per object entry, in order; a column is the entry's string or empty, and a column that is there
// but not a string is named in the problems text; the table has one row per distinct code (the last
// record wins) answering every supported language; a text without escapes or placeholders comes
// back exactly as written; no escaped line break or tab is left in an answer; an unknown key answers
// NOT FOUND[key].
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "fuzz/FuzzEnvironment.h"
#include "game/kit/localization/QuilloKitLocalization.h"

namespace {

using namespace QuilloKitSpace;
using engine::json;

// The column each supported language is answered from.
const std::map<QuilloKitLanguages, const char*>& ColumnOf() {
    using L = QuilloKitLanguages;
    static const std::map<QuilloKitLanguages, const char*> columns = {
        {L::Arabic, "ar"},
        {L::German, "de"},
        {L::English, "en"},
        {L::French, "fr"},
        {L::Italian, "it"},
        {L::Japanese, "jp"},
        {L::Korean, "ko"},
        {L::Portuguese, "pt"},
        {L::Russian, "ru"},
        {L::Spanish, "sp"},
        {L::Turkish, "tr"},
        {L::Chinese, "zh"},
        {L::ChineseTraditional, "zh"},
        {L::ChineseSimplified, "zh"},
        {L::Hindi, "hi"},
    };
    return columns;
}

std::string StringOr(const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void CheckRecords(const json& table, const std::vector<LocalizationData>& records,
                  const std::string& problems) {
    if (!table.is_array()) {
        FUZZ_REQUIRE(records.empty());
        FUZZ_REQUIRE(!problems.empty());
        return;
    }
    std::size_t next = 0;
    for (const auto& entry : table) {
        if (!entry.is_object()) {
            FUZZ_REQUIRE(!problems.empty());
            continue;
        }
        FUZZ_REQUIRE(next < records.size());
        const LocalizationData& record = records[next++];
        FUZZ_REQUIRE(record.code == StringOr(entry, "code"));
        for (const char* column : LocalizationData::ColumnNames()) {
            FUZZ_REQUIRE(*record.Column(column) == StringOr(entry, column));
            if (entry.contains(column) && !entry.at(column).is_string())
                FUZZ_REQUIRE(problems.find(std::string("\"") + column + "\"") != std::string::npos);
        }
    }
    FUZZ_REQUIRE(next == records.size());
}

bool HasEscapeLeft(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '\\' && (text[i + 1] == 'n' || text[i + 1] == 't')) return true;
    return false;
}

void CheckTable(const std::vector<LocalizationData>& records) {
    QuilloKitLocalization::Reset();
    QuilloKitLocalization::Setup(records);
    FUZZ_REQUIRE(QuilloKitLocalization::currentLanguage == QuilloKitLanguages::English);

    std::map<std::string, const LocalizationData*> last;
    for (const auto& record : records) last[record.code] = &record;
    FUZZ_REQUIRE(QuilloKitLocalization::localizationTexts.size() == last.size());

    for (const QuilloKitLanguages language : QuilloKitLocalization::supportedLanguages) {
        QuilloKitLocalization::OverrideLanguage(language);
        const char* column = ColumnOf().at(language);
        for (const auto& [code, record] : last) {
            const std::string& written = *record->Column(column);
            const std::string plain = QuilloKitLocalization::GetLocalizedText(code);
            FUZZ_REQUIRE(!QuilloKitLocalization::keyNotFound);
            FUZZ_REQUIRE(!HasEscapeLeft(plain));
            if (written.find('\\') == std::string::npos) FUZZ_REQUIRE(plain == written);

            const std::string filled = QuilloKitLocalization::GetLocalizedText(code, "<one>", "<two>");
            FUZZ_REQUIRE(!HasEscapeLeft(filled));
            if (written.find('\\') == std::string::npos && written.find("{1}") == std::string::npos &&
                written.find("{2}") == std::string::npos)
                FUZZ_REQUIRE(filled == written);
        }
    }

    const std::string unknown = "\x01unknown key";
    if (last.count(unknown) == 0) {
        FUZZ_REQUIRE(QuilloKitLocalization::GetLocalizedText(unknown) == "NOT FOUND[" + unknown + "]");
        FUZZ_REQUIRE(QuilloKitLocalization::keyNotFound);
        FUZZ_REQUIRE(QuilloKitLocalization::NoLocalizationKey(unknown));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzEnvironment::Init();
    const auto table = engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!table) return 0;  // the document parser has a target of its own (remote_config)
    std::string problems;
    const auto records = LocalizationData::ListFromJson(*table, &problems);
    CheckRecords(*table, records, problems);
    CheckTable(records);
    return 0;
}
