#pragma once
// The answer of the maker's server to "/info": its clock.
#include <optional>
#include <string>

namespace QuilloKitSpace {

struct QuilloKitServerTime {
    int ts_int = -1;  // Unix seconds; -1 when the answer holds none

    // The answer's body; nullopt (and *error) when it is not a JSON object or ts_int is not a
    // whole number an int holds.
    static std::optional<QuilloKitServerTime> Parse(const std::string& text, std::string* error = nullptr);
};

}  // namespace QuilloKitSpace
