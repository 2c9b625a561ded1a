#pragma once
// What a level description says of itself, read without building it (the content loader fills
// it; the next zone's level and the main screen's picture read it).
#include <string>

struct LevelInfo {
    std::string name;        // the template's name (the environment rotation matches it)
    std::string file;        // description name, e.g. "levels/sea_1"
    std::string zoneSprite;  // picture of the environment
    int zones = 0;
    int finalZone = 2;
    bool isDragonLevel = false;
    bool IsXMasLevel = false;
};
