/*
 * Turns the JSON text table into rows while keeping whatever is usable. ListFromJson passes each
 * entry to FromJson, which walks ColumnNames and lets Column find the member to fill. Complaints
 * from all levels gather in one string, so a bad field costs only itself.
 */
#include "game/kit/localization/LocalizationData.h"

namespace QuilloKitSpace {

namespace {

// Joins messages with a separator: "a" and then "b" give "a; b". A null target means the caller
// wants no messages.
void AddProblem(std::string* problems, const std::string& text) {
    if (problems == nullptr) return;
    if (!problems->empty()) *problems += "; ";
    *problems += text;
}

}  // namespace

const std::array<const char*, 13>& LocalizationData::ColumnNames() {
    static const std::array<const char*, 13> names = {"ar", "de", "en", "fr", "hi", "it", "jp",
                                                      "ko", "pt", "ru", "sp", "tr", "zh"};
    return names;
}

std::string* LocalizationData::Column(const std::string& name) {
    // Casting const away is allowed here because this overload is called on a non-const object.
    return const_cast<std::string*>(static_cast<const LocalizationData&>(*this).Column(name));
}

const std::string* LocalizationData::Column(const std::string& name) const {
    if (name == "ar") return &ar;
    if (name == "de") return &de;
    if (name == "en") return &en;
    if (name == "fr") return &fr;
    if (name == "hi") return &hi;
    if (name == "it") return &it;
    if (name == "jp") return &jp;
    if (name == "ko") return &ko;
    if (name == "pt") return &pt;
    if (name == "ru") return &ru;
    if (name == "sp") return &sp;
    if (name == "tr") return &tr;
    if (name == "zh") return &zh;
    return nullptr;
}

std::optional<LocalizationData> LocalizationData::FromJson(const engine::json& value, std::string* problems) {
    if (!value.is_object()) {
        AddProblem(problems, "a localization record is not an object");
        return std::nullopt;
    }
    LocalizationData data;
    std::string error;
    // Read before the columns so that their messages can name the row.
    if (!engine::ReadOptionalField(value, "code", data.code, &error)) AddProblem(problems, error);
    for (const char* column : ColumnNames()) {
        error.clear();
        // The result of Column is dereferenced unchecked, so each name in ColumnNames needs its
        // branch there.
        if (!engine::ReadOptionalField(value, column, *data.Column(column), &error)) {
            AddProblem(problems, "record \"" + data.code + "\": " + error);
        }
    }
    return data;
}

std::vector<LocalizationData> LocalizationData::ListFromJson(const engine::json& value, std::string* problems) {
    std::vector<LocalizationData> list;
    if (!value.is_array()) {
        AddProblem(problems, "the localization table is not an array");
        return list;
    }
    for (const auto& entry : value) {
        // A skipped entry leaves no gap, so list positions can differ from those in the array.
        if (auto data = FromJson(entry, problems)) list.push_back(std::move(*data));
    }
    return list;
}

}  // namespace QuilloKitSpace
