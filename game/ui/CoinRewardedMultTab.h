#pragma once
// The coin-multiplier offer on the level-passed screen. When enabled it shows exactly one claim
// control: the quadruple one on every quadAfterXGames-th level when its ad is loaded, else the
// double one. The decline control leads on to the next level.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

class GameCore;
class GameData;

class CoinRewardedMultTab : public engine::Component {
public:
    // The claim controls (claimX1, the decline, is not switched by code).
    engine::Ref<engine::Object> claimX2, claimX4, claimX1;
    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;

    // Chooses the one claim control to show.
    void ChooseClaim();
    // The claim controls: the rewarded ads of the controller.
    void ClaimX4ButtonPressed();
    void ClaimX2ButtonPressed();

protected:
    void OnEnable() override { ChooseClaim(); }
};
