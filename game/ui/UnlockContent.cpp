/*
 * Turns the unlock screens' JSON into checked rows and colours, stopping at the first fault with a
 * ContentError that names the file and, below the top level, the field. Shipped goes through Parse
 * and keeps the result for later calls, while ShippedOrDefaults wraps Shipped and falls back to
 * built-in values. CheckCovers is a separate step: it compares rows already loaded with a list of
 * unlock levels, so the caller has to run it.
 */
#include "game/ui/UnlockContent.h"

#include <optional>

#include "engine/platform/Log.h"
#include "game/data/ShippedJson.h"
#include "game/data/TuningLoader.h"

namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& field, const std::string& why) {
    throw ContentError(file + ": \"" + field + "\" " + why);
}

// Both ends of the range are accepted: 0 and 1 pass, 1.2 throws.
engine::Vector4 Colour(const engine::json& c, const std::string& file, const std::string& field) {
    if (!c.is_array() || c.size() != 4) Fail(file, field, "must be a colour of four numbers");
    engine::Vector4 out(0.0f);
    for (int i = 0; i < 4; ++i) {
        if (!c[i].is_number()) Fail(file, field, "must be a colour of four numbers");
        out[i] = c[i].get<float>();
        if (out[i] < 0.0f || out[i] > 1.0f) Fail(file, field, "must hold values from 0 to 1");
    }
    return out;
}

}  // namespace

UnlockContent UnlockContent::Parse(const engine::json& value, const std::string& file) {
    if (!value.is_object()) throw ContentError(file + ": must be an object");
    const char* section = "NextCharacterBarUI";
    if (!value.contains(section) || !value[section].is_object()) Fail(file, section, "must be an object");
    const engine::json& bar = value[section];
    for (auto it = bar.begin(); it != bar.end(); ++it) {
        const std::string& key = it.key();
        // Keys that start with "//" pass as notes inside the JSON; a misspelt member stops the
        // load instead of silently leaving its default in place.
        if (key != "pointsBars" && key != "pointDefaultColor" && key != "animateStartColor" &&
            key != "animateSizeFinishColor" && key.rfind("//", 0) != 0)
            Fail(file, std::string(section) + "." + key, "is not a known member");
    }
    UnlockContent out;
    const std::string rowsField = std::string(section) + ".pointsBars";
    if (!bar.contains("pointsBars") || !bar["pointsBars"].is_array() || bar["pointsBars"].empty())
        Fail(file, rowsField, "must be a list of rows");
    const engine::json& rows = bar["pointsBars"];
    for (size_t n = 0; n < rows.size(); ++n) {
        const std::string field = rowsField + "[" + std::to_string(n) + "]";
        if (!rows[n].is_number_integer()) Fail(file, field, "must be a whole number of points");
        // The list can hold nothing but 1, 2, 3 and so on: [1, 3] fails at row 1, which serves
        // levels 3 apart and needs 2 points.
        const int points = rows[n].get<int>();
        // Row n serves levels n + 2 apart: n + 1 levels lie between them, each needs its point.
        if (points != static_cast<int>(n) + 1)
            Fail(file, field, "must hold " + std::to_string(n + 1) + " points (one per level between unlock levels " +
                                  std::to_string(n + 2) + " apart), not " + std::to_string(points));
        out.pointsBars.push_back(points);
    }
    auto colour = [&](const char* name, engine::Vector4& target) {
        // A colour left out of the file keeps the initial value from the class.
        if (bar.contains(name)) target = Colour(bar[name], file, std::string(section) + "." + name);
    };
    colour("pointDefaultColor", out.pointDefaultColor);
    colour("animateStartColor", out.animateStartColor);
    colour("animateSizeFinishColor", out.animateSizeFinishColor);
    return out;
}

void UnlockContent::CheckCovers(const std::vector<int>& levels, const std::string& file) const {
    // Levels before the first entry count from 0, as the bar's arguments do.
    int previous = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        // A gap of g levels uses row g - 2. With nine rows a gap of 10 takes row 8, the last, and
        // a gap of 11 throws. A gap of 1 has no level in between and needs no row.
        const int gap = levels[i] - previous;
        if (gap - 2 >= static_cast<int>(pointsBars.size()))
            throw ContentError(file + ": \"skinUnlockOnLevel[" + std::to_string(i) + "]\" is " + std::to_string(gap) +
                               " levels after the one before; the next-character bar's rows in " + kFile +
                               " reach " + std::to_string(pointsBars.size() + 1));
        previous = levels[i];
    }
}

const UnlockContent& UnlockContent::Shipped() {
    // When Parse throws, shipped stays empty, so the next call reads the file again.
    static std::optional<UnlockContent> shipped;
    if (!shipped) shipped = Parse(ReadShippedJson(kFile), kFile);
    return *shipped;
}

const UnlockContent& UnlockContent::ShippedOrDefaults() {
    try {
        return Shipped();
    } catch (const ContentError& e) {
        static bool logged = false;
        if (!logged) engine::Log::Error(std::string("Unlock screen values not loaded: ") + e.what());
        logged = true;
        static const UnlockContent defaults = [] {
            UnlockContent d;
            // Nine rows reach unlock levels up to 10 apart; the colours are the class's initial
            // values.
            for (int n = 0; n < 9; ++n) d.pointsBars.push_back(n + 1);
            return d;
        }();
        return defaults;
    }
}
