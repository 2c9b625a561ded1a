#pragma once
// Stand-in levels, built until the level templates land: zones one behind the other with
// placeholder targets, the batter's position in each zone and the batter himself. The shapes come
// from content/levels/standin.json (which level serves as the ordinary and the onboarding level,
// zones and their target counts, spacing in world units).
#include <string>

#include "engine/core/Template.h"

class StandInLevels {
public:
    // Parses and validates the stand-in level file's text; on failure returns false, keeps the
    // previous shapes and names the file and field in error.
    static bool Load(const std::string& text, const std::string& fileName, std::string* error);
    // Loads the shipped file content/levels/standin.json.
    static bool LoadShipped(std::string* error);
    static constexpr const char* kShippedFile = "levels/standin.json";

    // The templates of the ordinary and the onboarding level (shipped file loaded on first use).
    static engine::TemplateRef Ordinary();
    static engine::TemplateRef Onboarding();
};
