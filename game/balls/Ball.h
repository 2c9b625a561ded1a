#pragma once
// A ball (ordinary, bomb, coin, festive or boss-rage). Stand-in: a marker the flow can find
// and deactivate; flight, contacts and the return are not yet built.
#include "engine/core/Component.h"

class Ball : public engine::Component {
public:
    // Template flags that tell the kinds apart.
    bool isBomb = false;
    bool isBossRage = false;
};
