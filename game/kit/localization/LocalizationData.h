#pragma once
// One row of the text table as the configuration document carries it: the key and one text per
// language column. A column the document leaves out is an empty text.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"

namespace QuilloKitSpace {

struct LocalizationData {
    std::string code;  // the text key
    std::string ar;
    std::string de;
    std::string en;
    std::string fr;
    std::string hi;
    std::string it;
    std::string jp;
    std::string ko;
    std::string pt;
    std::string ru;
    std::string sp;
    std::string tr;
    std::string zh;

    // The thirteen column names, in the order of the members above.
    static const std::array<const char*, 13>& ColumnNames();
    // The member behind a column name; nullptr for a name that is not a column.
    std::string* Column(const std::string& name);
    const std::string* Column(const std::string& name) const;

    // Reads one record. Missing columns stay empty; a column or code that is not a string is
    // skipped and named in *problems (the record is still usable). Nullopt when value is no object.
    static std::optional<LocalizationData> FromJson(const engine::json& value, std::string* problems = nullptr);
    // Reads an array of records; entries that are not objects are skipped and named in *problems.
    static std::vector<LocalizationData> ListFromJson(const engine::json& value, std::string* problems = nullptr);
};

}  // namespace QuilloKitSpace
