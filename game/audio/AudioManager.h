#pragma once
// One-shot sounds of the game. Stand-in: records which sound was asked for; playback is not yet built.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class AudioManager : public engine::Component {
public:
    // Takes its references at the wiring of the game scene.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // One-shot sounds the flow asks for.
    void PlayTap();
    void PlayHurt();
    void PlayBatHit();
    void PlayBombExplosion();
    void PlayLevelPassedDelayed();
    // A ship zone rises; a flying zone comes in.
    void PlayStageRaise();
    void PlayEarthQuake();
    // A target fires; the bonus ship fires; a ball is struck from behind.
    void PlayTargetAttack();
    void PlayTargetAttackBonusLevel();
    void PlayMissHit();
    void PlayPlayerHurt();
    void PlayTargetHit();
    void PlayPowerUpOver();
    // A perfect hit; a power-up takes effect; a coin picked up in play; a bridge half drops.
    void PlayPerfect();
    void PlayPowerUp();
    void PlayCoinCollectBonusLevel();
    void PlayBridgeFall();
    // The footstep loop of the walk over a bridge.
    // The golden chest, the coins and the character flags.
    void PlayChestIntro();
    void PlayCoinsDrop();
    void PlayCoinCollect();
    void PlayBuyItem();
    void StopPlayWoosh();
    void StartPlayFootstep();
    void StopPlayFootstep();
    std::vector<std::string> calls;

private:
    bool initialized_ = false;
};
