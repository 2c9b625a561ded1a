#include "game/batter/GameCamera.h"

void GameCamera::Initialize() {
    // not yet built: everything but being wired.
    initialized_ = true;
}

void GameCamera::ResetPositionSmooth() { calls.push_back("ResetPositionSmooth"); }
void GameCamera::ResetPositionHard() { calls.push_back("ResetPositionHard"); }
void GameCamera::StockPosition() { calls.push_back("StockPosition"); }
void GameCamera::PlayerHit() { calls.push_back("PlayerHit"); }
void GameCamera::BridgeRotation() { calls.push_back("BridgeRotation"); }
void GameCamera::MainRotation() { calls.push_back("MainRotation"); }
void GameCamera::DeathRotation() { calls.push_back("DeathRotation"); }
void GameCamera::EarthQuake() { calls.push_back("EarthQuake"); }
void GameCamera::StartMoveAfterBoy() { calls.push_back("StartMoveAfterBoy"); }
void GameCamera::StopMoveAfterBoy() { calls.push_back("StopMoveAfterBoy"); }
void GameCamera::StopLastHitCam() { calls.push_back("StopLastHitCam"); }

int GameCamera::Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
}
