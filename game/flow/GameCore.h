#pragma once
// The game controller: builds a level, starts it, moves the batter from zone to zone, decides
// when the level is passed or lost, and rebuilds the scene for the next attempt. It owns no
// tuning: every value and run flag it reads or writes lives in GameData, and everything that
// survives a restart lives in the saved UserData.
//
// The operations are spread over GameCore_Flow.cpp (launch, scene build, start, zones, level
// end), GameCore_Damage.cpp (hits and death), GameCore_Reset.cpp (next attempt, clearing, days
// played, interface buttons), GameCore_Hits.cpp (returned balls, the streak, counter-hit
// tutorial and power-up feedback), GameCore_Fever.cpp (fever and slow motion), GameCore_Coins.cpp
// (the coin pool and coin gains), GameCore_Boss.cpp (boss fights), GameCore_Bonus.cpp (bonus
// levels), GameCore_Rewards.cpp (revive, coin multipliers, unlock for an ad, the flag of a
// character unlocked by a challenge) and GameCore_Chest.cpp (the golden chest).
#include "engine/core/RecentList.h"
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"

namespace engine {
class Object;
}

class GameData;
class GameInput;
class GameCamera;
class GameUI;
class Level;

class GameCore : public engine::Component {
public:
    // The single controller; found in the scene when not set yet.
    static GameCore* Instance();

    // --- scene settings (testing switches; the shipped scene turns cheatInLevel off) ---
    // Force the saved level to `level` at every scene build and unlock all characters at launch.
    bool cheatInLevel = true;
    // Not read by the flow.
    bool unlockAllCharatcters = true;
    // The level forced by cheatInLevel.
    int level = 5;

    // Reusable coin objects, created at launch.
    static constexpr int kCoinsPoolSize = 30;
    std::vector<engine::Ref<engine::Object>> m_coinsPool;

    // Handles of the slow-motion, boss-rage and fever routines: at most one of each runs.
    engine::RoutineHandle slowMotionRoutine;
    engine::RoutineHandle bossRageRoutine;
    engine::RoutineHandle feverRoutine;
    // The bonus level's timer: one per attempt, stopped by ClearScene.
    engine::RoutineHandle bonusLevelTimerRoutine;

    // --- wiring (GameManager at creation) ---
    // Frame rate request and references from GameManager.
    void Initialize();
    // Builds the first level and opens the main screen.
    void Launch();

    // --- building and starting an attempt ---
    // Builds the scene of the next attempt without starting it.
    void InitScene(bool dragonLevel, bool forcedSpaceLevel);
    // The play control: tap feedback, StartGame, camera back to its play position.
    void PlayButton();
    void StartGame();

    // --- zone progression (play zones, the level, balls and the batter report these) ---
    void TargetsOnPosition();
    void LastBallPushed();
    void LastBallHitted();
    void NextStageBar();
    // The bridge is ready: the batter walks to the next zone's play position (world units).
    void MovePlayerToNextZone(const engine::Vector3& position);
    // The walk over the bridge is over.
    void PlayerMovedToNextStage();
    // The onboarding level's zone is done.
    void ZonePassed();

    // --- level end ---
    // The last zone is cleared; runs once per level.
    void LevelPassedCheck();
    void LevelPassed();

    // --- damage and death ---
    void BoyHit();
    void BombBoyHit();
    void BoyHitOnBoarding();
    void GameOver();
    // After 2 s of game time from GameOver: the continue offer or the game-over screen.
    void DelayedDeathUI();
    // The continue offer ran out or was skipped.
    void ShowGameOverTabAfterContinue();

    // --- next attempt ---
    void NextLevelButton();
    void RestartButton();
    void ResetGame(bool dragonLevel, bool updateSettings, bool forcedSpaceLevel);
    // Rebuilds the level without the last-hit camera stop and the flash (leaving the shop too).
    void DEBUG_ResetLevel();
    void ClearScene();
    void ClearVariables();
    void ClearParticles();
    // Deactivates every ball object still in the scene.
    void DeleteAllBallsHard();

    // --- launch bookkeeping ---
    // Days played in a row, by day of the year (1..366); run at launch.
    void UpdateDaysPlayed();
    // The same rule for a given day of the year (tests and UpdateDaysPlayed).
    void UpdateDaysPlayedOn(int dayOfYear);

    // --- interface buttons ---
    void SoundButton();
    void VibrationButton();
    void SettingsButton();
    void GDPRButton();
    void ShopButtonPressed();
    void GetUnlockedCharacterButton();

    // --- returned balls (GameCore_Hits.cpp) ---
    // A returned ball counted as perfect / as a plain hit, at the ball's world position.
    void PerfectHit(const engine::Vector3& position);
    void NotPerfectHit(const engine::Vector3& position);
    // Every returned ball: counts it for the attempt, the zone or the onboarding goal.
    void BallHit(const engine::Vector3& position);
    // The short slow motion after a perfect return.
    void SlowMotionPerfet();
    // The closing shot on the ball that makes the level's final hit.
    void FinalHitCam(engine::Object* ball, engine::Object* target);
    // A ball passed the batter unhit: the streak ends and the camera shakes.
    void MissHit();
    // The counter-hit tutorial (the ball's watch shows it when a chance opens): by the saved
    // stage an explanation with its held time scale; a second call waits for the hide.
    void ShowCounterHitOnBoarding();
    // Holds the game time scale (and the physics step 0.02 x scale) until normal time.
    void SlowMotionCounterHitOnboarding(float timeScale);
    // A tap during a counter-hit chance: the swing, the zoom and a slight slow motion.
    void BoyPerformCounterHit();
    // A power-up takes effect: sound, pulse, flash, the batter's side, the power-up name.
    void SuperBitPowerUp();
    void SuperSpinPowerUp();
    void SuperClonesPowerUp();

    // --- fever and slow motion (GameCore_Fever.cpp) ---
    // One step of fever energy for a returned ball (nothing on level 1 or in fever).
    void UpdateFever(const engine::Vector3& position);
    // The floating speed-up text for the energy just gained, or "Fever" when it is full.
    void NotifySpeedUP(const engine::Vector3& position);
    void StartFeverMode();
    // The deep slow motion at the start of fever (deeper and quicker back with a longer streak).
    void SlowMotion();
    // The slight slow motion of the final hit and of a counter hit.
    void SlowMotionSlight();
    // Time scale 1 and the physics step 0.02 s.
    void NormalTime();
    // Sets the game time scale with the physics step 0.02 x scale.
    static void SetTimeScale(float scale);

    // --- coins (GameCore_Coins.cpp) ---
    // Creates the 30 inactive coins of the pool from the coin template (launch).
    void CreateCoinsPool();
    // A coin from the pool (the first inactive one, scaled to 1.3) placed, parented and active;
    // a new coin from the template joins the pool when every pooled coin is out.
    engine::Object* SpawnCoin(const engine::Vector3& position, const engine::Quaternion& rotation, engine::Object* parent);
    // A coin gain of `amount` coins (already multiplied by the coin bonus): saved at once.
    void CoinCollected(int amount);

    // The hit, fever, coin and counter-hit operations run, in call order (tests read it).
    engine::RecentList<std::string> hitCalls;

    // --- operations of the hit, boss and reward flows, called by this flow ---
    void ResetPerfect();
    // A power-up ended (the batter reports it): the name goes back to "null", with feedback.
    void PowerUpOver();
    void StopFeverMode();
    void NewSkinUnlockedChallengeCheck();
    void CheckForBossLevel(bool dragonOrSpaceLevel);
    void CheckForBonusLevel();
    void CheckForBossFight();
    // The final hit of a fight still on: the boss's health goes to 0 and the win counts once.
    void FinishBoss();
    void StartBonusLevel();
    // Chooses and builds the level template as CurrentLevel.
    void CalculateEnemies(bool dragonLevel, bool forcedSpaceLevel);
    // Builds a level template; its creation makes it CurrentLevel and creates the batter.
    void BuildLevel(const engine::TemplateRef& levelTemplate);
    // A coin ball or a coin reached the batter (the coin reward goes to the saved money).
    void CoinCollected();
    // The counter-hit explanation is taken off the screen.
    void HideCounterHitOnboarding();
    // A boss took a hit: its health drops by one; at 0 the fight is won (once).
    void BossHit();
    // A bomb was sent back at a target (the level bar is refreshed).
    void BallBombHit();
    // --- the golden chest (GameCore_Chest.cpp) ---
    // A castle fell, the bonus timer ran out or the onboarding goal was met: the golden chest
    // comes in where the level allows it (the "Chest" cohort, a boss level, a spaceship level).
    void ChestUnlocking();
    // Calls of ChestUnlocking, allowed or not (tests).
    int chestUnlockingCalls = 0;
    // ChestUnlocking after 0.5 s of game time.
    void ChestUnlockingDelayed();
    // The chest closed: normal time, the woosh stops, the batter stops turning to it.
    void FinishChestOpening();
    // A floating coin amount at a world position.
    void SpawnFloatingMoneyIncr(int amount, const engine::Vector3& position);
    // Whether ChestUnlocking brings a chest for the running level.
    bool ChestAllowed() const;
    // The bonus-level ship has arrived.
    void BonusLevelShipArrived();
    // --- boss fights (GameCore_Boss.cpp) ---
    // The boss fight of the last zone: the boss, its health, its bar, the rage phases, the hints.
    void StartBossFight();
    // Creates the level's boss (hidden; the zone brings it in) as CurrentBossShip.
    void SpawnBossShip();
    // isBossRage off and the rage routine (re)started / stopped.
    void StartBossRageRoutine();
    void StopBossRageRoutine();
    // The boss is defeated: the bounty, the rage ends, the bar empties, the hints go.
    void StopBossFight();
    // A drawn start health: a base in bossStartHealthMin..Max, then BossStartHealthFor.
    int DrawBossStartHealth() const;
    // trunc(base x max(1, rate factor x hp factor)) x the dragon or castle factor.
    int BossStartHealthFor(int base) const;
    // ceil(coin bonus x a bounty drawn in 50..99, or 150..299 for a dragon, upper bounds excluded).
    int DrawBossBounty(bool dragon) const;
    // The saved level is the first boss level (the hints are shown there only).
    bool OnFirstBossLevel() const;
    // The rage routine's clock and its current calm and rage lengths (seconds of game time).
    float bossRageTime = 0.0f;
    float bossRagePause = 0.0f;
    float bossRageLength = 0.0f;
    // Bounties paid in this process and the last amount (tests, the bot's report).
    int bossBountiesPaid = 0;
    int lastBossBounty = 0;

    // --- bonus levels (GameCore_Bonus.cpp) ---
    bool IsBonusLevelTimerRunning() const;
    // After a revive in a running bonus level: the bonus ship's fire goes on.
    void ResumeBonusLevel();
    // Bonus time run in this attempt (seconds of game time) and timers started in this process.
    float bonusLevelTime = 0.0f;
    int bonusLevelTimersStarted = 0;
    // Reports of the boss and the bonus ship in this process (tests).
    int bossHits = 0;
    int bonusShipArrivals = 0;

    // Names of the calls above whose flows are not built yet, in call order.
    engine::RecentList<std::string> laterCalls;

    // --- rewards the screens offer (GameCore_Rewards.cpp) ---
    // The continue control: tap sound, then the revive ad.
    void ShowRewardedVideoResurrect();
    // The revive reward: a fresh batter where the old one stood, full lives, the zone, its
    // targets, the boss and its rage going on where they were.
    void ResurrectBoy();
    // Result handlers: true revives (and marks the continue used), false restarts.
    void RewardedReviveWatched(bool watched);
    // The claim controls: tap sound, then the x2 / x4 ad.
    void ShowRewardedVideoClaimX2();
    void ShowRewardedVideoClaimX4();
    // The x2 / x4 rewards: ceil(bonus x coins x k) shown, the difference to the plain coins credited.
    void RewardedClaimX2WatchedTrue();
    void RewardedClaimX4WatchedTrue();
    // Result handlers: true is the reward above; false leads on from the screen that is up.
    void RewardedClaimX2Watched(bool watched);
    void RewardedClaimX4Watched(bool watched);
    void RewardedClaimX2WatchedFalse();
    void RewardedClaimX4WatchedFalse();
    // skinsForAdsEnabled and a character of unlockableCharactersIDs still locked.
    bool IsSkinForAdAvailable() const;
    // Opens the unlock-for-ad offer when the progress is full.
    void CheckForUnlockCharacterForAd();
    void TryActivateUnlockCharacterForAdTab();
    bool CalculateIfShouldShowUnlockSkinForAdScreen() const;
    // Opens the unlock-for-ad offer whatever the progress, when its ad is loaded.
    void CheckForUnlockCharacterForAdForced();
    // The offer's controls: both empty the progress; the first plays the unlock ad.
    void UnlockCharacterForADButtonPressed();
    void SkipUnlockCharacterForADButtonPressed();
    void ShowRewardedVideoCharacterUnlock();
    // The unlock reward: the character is unlocked, selected and shown in the shop.
    void RewardedCharacterUnlockWatched(bool watched);
    void RewardedCharacterUnlockWatchedTrue();
    void RewardedCharacterUnlockWatchedFalse();
    // A challenge unlocked character index: the new-character flag with its picture.
    void NewSkinUnlocked(int index);
    // The characters NewSkinUnlocked announced, in order (tests, the debug console).
    engine::RecentList<int> newSkinsAnnounced;

    // --- the debug console's operations (GameCore_Debug.cpp) ---
    // A new player's progress (the first character stays unlocked) and no freeze flags; unless
    // dataOnly, the scene is rebuilt and the main screen opened.
    void DEBUG_ResetData(bool dataOnly);
    // The camera's follow offset (world units); the camera is put back at its stocked position.
    void DEBUG_SetCameraOffset(float x, float y, float z);
    // Freezes the camera's rotation at these Euler angles (degrees).
    void DEBUG_SetCameraRotation(float x, float y, float z);
    // Stops the level-end and death delays still waiting, so a rebuild of the scene can never
    // pass a level nobody played or open the game-over screen over the main screen.
    void StopDelayedEnds();
    // The level-end delay (1.5 s of real time before LevelPassed) and the death delay (2 s of
    // game time before DelayedDeathUI), while they wait.
    engine::RoutineHandle levelPassedDelayedRoutine;
    engine::RoutineHandle delayedDeathRoutine;

    // --- state for tests ---
    // The zone-flow operations above (TargetsOnPosition ... LevelPassedCheck), in call order.
    engine::RecentList<std::string> zoneFlowCalls;
    // Times the level-end delay and the death delay ran to their end.
    int levelPassedDelayedRuns = 0;
    // LevelPassed ran in this attempt (cleared by StartGame).
    bool levelPassedThisAttempt = false;
    int delayedDeathUIRuns = 0;

protected:
    void OnDestroy() override;

private:
    // Levels up to which the tuning record's level bar counts as shown.
    bool LevelBarShown() const;
    bool UIShown() const;
    bool BatFreezesOnBridge() const;
    int SavedLevel() const;
    void Save();
    void UpdateChallengeData();
    void EnableShopButtonOnMainScreen();
    void ShowDebugConsoleObject();
    void RestoreNormalTime();
    void TapFeedback();
    void HurtFeedback();
    engine::Routine LevelPassedDelayed();
    engine::Routine ChestUnlockingDelayedRoutine();
    engine::Routine DelayedDeathUIRoutine();
    engine::Routine BossRageRoutine();
    void DrawBossRagePhases();
    bool BossBarEmpty() const;
    engine::Routine BonusLevelTimer();
    engine::Routine FeverRoutine();
    engine::Routine SlowMotionRoutine(int streak);
    engine::Routine SlowMotionHoldRoutine(float hold, float step);
    // The camera's field of view for the fever state; a running counter-hit zoom is restarted
    // so that it ends at the new state's value.
    void RefreshFov();
    void Hit(const char* name) { hitCalls.emplace_back(name); }

    engine::Ref<GameData> gameData;
    engine::Ref<GameInput> gameInput;
    engine::Ref<GameCamera> gameCamera;
    engine::Ref<GameUI> gameUI;

    static engine::Ref<GameCore> _instance;
};
