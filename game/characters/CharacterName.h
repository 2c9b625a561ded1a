#pragma once
// A character's display name, carried by every model of the catalogue (the shop's name label, the
// unlocked-character screen, analytics).
#include <string>

#include "engine/core/Component.h"

class CharacterName : public engine::Component {
public:
    std::string name;
};
