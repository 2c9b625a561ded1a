/*
 * Turns the body of a clock answer into a struct in three checks, the first failure ending the
 * parse.
 */
#include "game/kit/attribution/QuilloKitServerTime.h"

#include "engine/platform/Json.h"

namespace QuilloKitSpace {

std::optional<QuilloKitServerTime> QuilloKitServerTime::Parse(const std::string& text, std::string* error) {
    const auto parsed = engine::ParseJson(text, error);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        if (error != nullptr) *error = "not a JSON object";
        return std::nullopt;
    }
    QuilloKitServerTime time;
    // An absent field is no failure: ts_int then keeps its default.
    if (!engine::ReadOptionalField(*parsed, "ts_int", time.ts_int, error)) return std::nullopt;
    return time;
}

}  // namespace QuilloKitSpace
