/*
 * Keeps a log of sound operations: each Play, Start and Stop method here appends its own name to
 * `calls`, so the list shows what was asked for and in which order. Repeated calls add repeated
 * entries. The methods share no other state, and they do not look at the flag that Initialize
 * sets, so they record the same before and after it.
 */
#include "game/audio/AudioManager.h"

void AudioManager::Initialize() {
    // not yet built: everything but being wired.
    initialized_ = true;
}

void AudioManager::PlayTap() { calls.push_back("PlayTap"); }
void AudioManager::PlayHurt() { calls.push_back("PlayHurt"); }
void AudioManager::PlayBatHit() { calls.push_back("PlayBatHit"); }
void AudioManager::PlayBombExplosion() { calls.push_back("PlayBombExplosion"); }
void AudioManager::PlayLevelPassedDelayed() { calls.push_back("PlayLevelPassedDelayed"); }
void AudioManager::PlayTargetAttack() { calls.push_back("PlayTargetAttack"); }
void AudioManager::PlayTargetAttackBonusLevel() { calls.push_back("PlayTargetAttackBonusLevel"); }
void AudioManager::PlayMissHit() { calls.push_back("PlayMissHit"); }
void AudioManager::PlayStageRaise() { calls.push_back("PlayStageRaise"); }
void AudioManager::PlayEarthQuake() { calls.push_back("PlayEarthQuake"); }
void AudioManager::PlayPlayerHurt() { calls.push_back("PlayPlayerHurt"); }
void AudioManager::PlayTargetHit() { calls.push_back("PlayTargetHit"); }
void AudioManager::PlayPowerUpOver() { calls.push_back("PlayPowerUpOver"); }
void AudioManager::PlayPerfect() { calls.push_back("PlayPerfect"); }
void AudioManager::PlayPowerUp() { calls.push_back("PlayPowerUp"); }
void AudioManager::PlayCoinCollectBonusLevel() { calls.push_back("PlayCoinCollectBonusLevel"); }
void AudioManager::PlayBridgeFall() { calls.push_back("PlayBridgeFall"); }
// Starting and stopping are logged as two separate entries. A stop is logged even when no start
// came before it, so the entries need not come in pairs.
void AudioManager::StartPlayFootstep() { calls.push_back("StartPlayFootstep"); }
void AudioManager::StopPlayFootstep() { calls.push_back("StopPlayFootstep"); }
void AudioManager::PlayChestIntro() { calls.push_back("PlayChestIntro"); }
void AudioManager::PlayCoinsDrop() { calls.push_back("PlayCoinsDrop"); }
void AudioManager::PlayCoinCollect() { calls.push_back("PlayCoinCollect"); }
void AudioManager::PlayBuyItem() { calls.push_back("PlayBuyItem"); }
void AudioManager::StopPlayWoosh() { calls.push_back("StopPlayWoosh"); }
