#include "game/audio/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "game/audio/AudioContent.h"
#include "game/audio/VibrationManager.h"
#include "game/data/GameData.h"
#include "game/data/TuningLoader.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"

void AudioManager::Initialize() {
    if (GameManager* gm = GameManager::instance()) {
        gameData = gm->gameData;
        gameCore = gm->gameCore;
    }
    if (engine::AudioListener* listener = engine::FindObjectOfType<engine::AudioListener>(true))
        audioListinerTransfrom = &listener->GetObject();
    try {
        AudioContent::Shipped().ApplyTo(*this);
    } catch (const ContentError& e) {
        // Start-up has validated the shipped clips; a scene built without them plays nothing.
        engine::Log::Error(std::string("Sound effects not loaded: ") + e.what());
    }
    initialized_ = true;
}

void AudioManager::OnDestroy() {
    StopRoutine(footstepRoutine);
    StopRoutine(wooshRoutine);
}

bool AudioManager::SoundOn() const { return gameData && gameData->Sound(); }

void AudioManager::Play(const engine::ClipRef& clip, float volume) {
    if (!clip) return;
    played.push_back({clip->Name(), volume});
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    if (!audio) return;
    const engine::Object* listener = audioListinerTransfrom.Get();
    const engine::Vector3 at = listener ? listener->transform.Position() : audio->ListenerPosition();
    audio->PlayOneShot(clip, at, volume);
}

void AudioManager::PlayRandom(const std::vector<engine::ClipRef>& set, float volume) {
    if (set.empty()) return;
    const int index = engine::Random::Range(0, static_cast<int>(set.size()));
    Play(set[static_cast<std::size_t>(index)], volume);
}

// ---------------------------------------------------------------- one-shots

#define ONE_SHOT(Operation, ...)   \
    void AudioManager::Operation() { \
        if (!SoundOn()) return;      \
        calls.push_back(#Operation); \
        __VA_ARGS__;                 \
    }

ONE_SHOT(PlayTap, Play(tap, 1.0f))
ONE_SHOT(PlayBitHit, PlayRandom(bitHits, 1.3f))
ONE_SHOT(PlayTargetAttack, PlayRandom(targetAttack, 0.5f))
ONE_SHOT(PlayTargetAttackBonusLevel, PlayRandom(targetAttack, 0.25f))
ONE_SHOT(PlayTargetHit, PlayRandom(targetHit, 0.3f))
ONE_SHOT(PlayMissHit, Play(missHit, 0.95f))
ONE_SHOT(PlayPerfect, PlayRandom(perfects, 0.8f))
ONE_SHOT(PlayWoosh, PlayRandom(wooshs, 0.3f))
ONE_SHOT(PlayBombExplosion, Play(bombExplosion, 0.5f))
ONE_SHOT(PlayStageRaise, Play(stageRaise, 0.7f))
ONE_SHOT(PlayEarthQuake, Play(earthQuake, 3.0f))
ONE_SHOT(PlayBridgeFall, Play(bridgeFall, 0.8f))
ONE_SHOT(PlayCoinCollect, Play(coinCollect, 0.85f))
ONE_SHOT(PlayCoinCollectBonusLevel, Play(coinCollect, 0.4f))
ONE_SHOT(PlayCoinsDrop, Play(coinsDrop, 1.0f))
ONE_SHOT(PlayChestIntro, Play(chestIntro, 1.0f))
ONE_SHOT(PlayChestOutro, Play(chestOutro, 1.0f))
ONE_SHOT(PlayChestFall, Play(chestFall, 1.0f))
ONE_SHOT(PlayBackHit, Play(backHit, 0.5f))
ONE_SHOT(PlayPowerUp, Play(powerUp, 1.3f))
ONE_SHOT(PlayPowerUpOver, Play(powerUpOver, 1.3f))
ONE_SHOT(PlayBuyItem, Play(buyItem, 0.95f))
ONE_SHOT(PlayUnlockingCharacter, Play(unlockingCharacter, 2.0f))
ONE_SHOT(PlaySkinUnlocked, Play(skinUnlocked, 1.3f); Play(levelPassed1, 0.9f))
ONE_SHOT(PlayLevelPassed, PlayLevelPassedNow())

#undef ONE_SHOT

void AudioManager::PlayPlayerHurt() {
    if (!SoundOn()) return;
    calls.push_back("PlayPlayerHurt");
    const std::vector<int>& girls = gameData->girlsSkinIndexes;
    const bool girl = std::find(girls.begin(), girls.end(), gameData->SkinIndex()) != girls.end();
    PlayRandom(girl ? femaleHurts : maleHurts, 0.55f);
}

void AudioManager::PlayLevelPassedNow() {
    Play(levelPassed2, 1.3f);
    Play(levelPassed1, 1.2f);
    if (GameData* data = gameData.Get())
        if (VibrationManager* haptics = data->vibrationManager.Get()) haptics->VibrateLevelPassed();
}

void AudioManager::PlayLevelPassedDelayed() {
    if (!SoundOn()) return;
    calls.push_back("PlayLevelPassedDelayed");
    StartRoutine(LevelPassedDelayedRoutine());
}

engine::Routine AudioManager::LevelPassedDelayedRoutine() {
    co_await engine::WaitGameTime{levelPassedDelay};
    PlayLevelPassedNow();
}

// ---------------------------------------------------------------- loops

void AudioManager::StartPlayFootstep() {
    if (!SoundOn()) return;
    calls.push_back("StartPlayFootstep");
    StopRoutine(footstepRoutine);
    footstepRoutine = StartRoutine(FootstepRoutine());
}

void AudioManager::StopPlayFootstep() {
    if (footstepRoutine.Running()) calls.push_back("StopPlayFootstep");
    StopRoutine(footstepRoutine);
}

bool AudioManager::IsFootstepPlaying() const { return footstepRoutine.Running(); }

engine::Routine AudioManager::FootstepRoutine() {
    for (;;) {
        Play(footstep1, 0.3f);
        co_await engine::WaitGameTime{footstepPause};
        Play(footstep2, 0.3f);
        co_await engine::WaitGameTime{footstepPause};
    }
}

void AudioManager::StartPlayWoosh() {
    if (!SoundOn()) return;
    calls.push_back("StartPlayWoosh");
    StopRoutine(wooshRoutine);
    wooshRoutine = StartRoutine(WooshRoutine());
}

void AudioManager::StopPlayWoosh() {
    if (wooshRoutine.Running()) calls.push_back("StopPlayWoosh");
    StopRoutine(wooshRoutine);
}

bool AudioManager::IsWooshPlaying() const { return wooshRoutine.Running(); }

engine::Routine AudioManager::WooshRoutine() {
    for (;;) {
        co_await engine::WaitGameTime{wooshDelay};
        PlayRandom(wooshs, 0.3f);
    }
}
