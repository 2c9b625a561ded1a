#pragma once
// One claim control of the coin-multiplier offer: when enabled it shows the level's coins times
// its multiplier as the amount the player would get.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class GameData;

class CoinRewardedMultButton : public engine::Component {
public:
    int mult = 4;
    engine::Ref<engine::Text> coinText;
    engine::Ref<GameData> gameData;

    // coinText = CollectedCoinsOnCurrentLevel x mult.
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};
