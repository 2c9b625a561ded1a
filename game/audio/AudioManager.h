#pragma once
// Every sound effect of the game: one-shot clips played at the scene's listener (full presence
// wherever the action is) with a fixed volume factor, a few drawn at random from a set, and two
// loops run by routines (footsteps over a bridge, the whooshes of the chest spin). Every
// operation asks the shared sound setting first and plays nothing while sound is off.
//
// Clips are synth patches from content/audio (AudioContent); no recorded audio ships. Random
// draws happen whether or not an audio device is open, so a seed plays the same in a window and
// headless. What was played is kept in `played` (and the operations that sounded in `calls`),
// for tests and the debug console.
#include "engine/core/RecentList.h"
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Object;
}

class GameCore;
class GameData;

class AudioManager : public engine::Component {
public:
    // --- clips (from content/audio/clips.json unless a scene sets them first) ---
    std::vector<engine::ClipRef> bitHits, maleHurts, femaleHurts, wooshs, targetAttack, targetHit, perfects;
    engine::ClipRef footstep1, footstep2;
    engine::ClipRef tap, bridgeFall, stageRaise, levelPassed1, levelPassed2, backHit, bombExplosion,
        unlockingCharacter, skinUnlocked, powerUp, powerUpOver, coinCollect, coinsDrop, missHit, buyItem, chestFall,
        chestIntro, chestOutro, earthQuake;
    // Seconds of game time between footsteps.
    float footstepPause = 0.4f;
    // Seconds of game time before the delayed level-passed sound.
    float levelPassedDelay = 0.4f;
    // Seconds of game time between looped whooshes (and before the first).
    float wooshDelay = 0.4f;

    // Takes gameData and gameCore from GameManager, finds the listener and, when the scene set no
    // clips, takes the shipped ones.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // --- one-shots (nothing while sound is off) ---
    void PlayTap();
    void PlayBitHit();
    // The female set when the current character is one of GameData.girlsSkinIndexes.
    void PlayPlayerHurt();
    void PlayTargetAttack();
    void PlayTargetAttackBonusLevel();
    void PlayTargetHit();
    void PlayMissHit();
    void PlayPerfect();
    void PlayWoosh();
    void PlayBombExplosion();
    // A ship zone rises or sinks; the same moments in a zone of flying targets.
    void PlayStageRaise();
    void PlayEarthQuake();
    void PlayBridgeFall();
    void PlayCoinCollect();
    void PlayCoinCollectBonusLevel();
    void PlayCoinsDrop();
    void PlayChestIntro();
    void PlayChestOutro();
    void PlayChestFall();
    void PlayBackHit();
    void PlayPowerUp();
    void PlayPowerUpOver();
    void PlayBuyItem();
    void PlayUnlockingCharacter();
    // skinUnlocked and levelPassed1 together.
    void PlaySkinUnlocked();
    // levelPassed2 and levelPassed1 together, then the level-passed pulse.
    void PlayLevelPassed();
    // The same after levelPassedDelay seconds of game time (sound is asked only now).
    void PlayLevelPassedDelayed();

    // --- loops (sound is asked only when they start; a start replaces the running loop) ---
    // footstep1, footstepPause, footstep2, footstepPause, ... until StopPlayFootstep.
    void StartPlayFootstep();
    void StopPlayFootstep();
    bool IsFootstepPlaying() const;
    // wooshDelay, a random whoosh, wooshDelay, ... until StopPlayWoosh.
    void StartPlayWoosh();
    void StopPlayWoosh();
    bool IsWooshPlaying() const;

    // --- what sounded, for tests and the debug console ---
    struct PlayedSound {
        std::string clip;    // the clip's name ("bit_hit_2")
        float volume = 1.0f; // the volume factor it was given
    };
    engine::RecentList<PlayedSound> played;
    // The operations that sounded or started, in order ("PlayBitHit", "StartPlayFootstep", ...).
    engine::RecentList<std::string> calls;

protected:
    void OnDestroy() override;

private:
    bool SoundOn() const;
    // Records the clip and plays it at the listener when an audio system runs.
    void Play(const engine::ClipRef& clip, float volume);
    // One uniform draw from the set (the draw happens with or without a device).
    void PlayRandom(const std::vector<engine::ClipRef>& set, float volume);
    void PlayLevelPassedNow();
    engine::Routine FootstepRoutine();
    engine::Routine WooshRoutine();
    engine::Routine LevelPassedDelayedRoutine();

    bool initialized_ = false;
    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
    engine::Ref<engine::Object> audioListinerTransfrom;
    engine::RoutineHandle footstepRoutine;
    engine::RoutineHandle wooshRoutine;
};
