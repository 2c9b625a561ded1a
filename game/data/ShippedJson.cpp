/*
 * Loads and parses one content file in a single call, turning either failure into a ContentError
 * that begins with the file's name.
 */
#include "game/data/ShippedJson.h"

#include <string>

#include "engine/platform/Resources.h"
#include "game/data/TuningLoader.h"

engine::json ReadShippedJson(const char* file) {
    auto text = engine::Resources::LoadText(file);
    if (!text) throw ContentError(std::string(file) + ": missing");
    std::string why;
    auto parsed = engine::ParseJson(*text, &why);
    if (!parsed) throw ContentError(std::string(file) + ": " + why);
    return *parsed;
}
