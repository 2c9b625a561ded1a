#pragma once
// The camera that follows the play. Stand-in: records the moves asked for; the camera rig is not yet built.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class GameCamera : public engine::Component {
public:
    // Takes its references at the wiring of the game scene.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    void ResetPositionSmooth();
    void ResetPositionHard();
    void StockPosition();
    void PlayerHit();
    void BridgeRotation();
    void MainRotation();
    void DeathRotation();
    void EarthQuake();
    void StartMoveAfterBoy();
    void StopMoveAfterBoy();
    void StopLastHitCam();
    std::vector<std::string> calls;
    int Count(const std::string& call) const;

private:
    bool initialized_ = false;
};
