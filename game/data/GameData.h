#pragma once
// The one shared tuning-and-run-state record of the game scene. Gameplay reads and writes its
// fields directly; the derived values below compute difficulty curves, enemy counts, random draws
// and cadences. Defaults are the record's starting values; content/tuning.json sets the scene
// values and playable overrides (see docs/data.md). Only userData is saved: every property setter
// over it writes the field and saves the whole record at once.
//
// Units: seconds of game time unless stated, degrees for turns, world units for distances.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"
#include "game/data/LevelInfo.h"
#include "game/data/LevelModifier.h"
#include "game/data/UserData.h"

// Gameplay classes that the record points at; each lives in its own subsystem folder.
class AudioManager;
class VibrationManager;
class ChallengesManager;
class NotificationCenter;
class PowerUpsManager;
class BallSpawner;
class Boy;
class Ball;
class Target;
class Level;
class GoldenChestAnimator;

class GameData : public engine::Component {
public:
    GameData();

    // ===== Saved progress =====
    // Loads the saved progress and, while the player is on level 1, refills freeSkinsForAd.
    void Init();
    // Reads the saved file into userData (upgrading older versions) and saves once.
    void LoadUserData();
    // Stamps USER_DATA_VERSION and rewrites the whole file; false (logged) when it cannot be written.
    bool SaveUserData();
    // Format version written by SaveUserData.
    static constexpr int USER_DATA_VERSION = 8;

    // Properties over userData: each setter writes the field and saves at once.
    int Level() const { return userData.level; }
    void SetLevel(int value);
    int Session() const { return userData.session; }
    void SetSession(int value);
    int BestScore() const { return userData.bestScore; }
    void SetBestScore(int value);
    int Money() const { return userData.money; }
    void SetMoney(int value);
    // True when the saved sound flag is on and no advertisement is on screen.
    bool Sound() const;
    void SetSound(bool value);
    bool Vibration() const { return userData.vibration; }
    void SetVibration(bool value);
    bool OnBoardingPassed() const { return userData.onBoardingPassed; }
    void SetOnBoardingPassed(bool value);
    int SkinIndex() const { return userData.skinIndex; }
    void SetSkinIndex(int value);
    const std::vector<bool>& SkinsUnlockedState() const { return userData.skinsLockState; }
    void SetSkinsUnlockedState(std::vector<bool> value);
    // Marks one character of the lock table unlocked (or locked) and saves; ignores a bad index.
    void SetSkinUnlocked(int index, bool unlocked = true);
    const std::vector<int>& FreeSkinsForAd() const { return userData.freeSkinsForAd; }
    void SetFreeSkinsForAd(std::vector<int> value);
    float CurrentSkinForAdProgress() const { return userData.currentSkinForAdProgress; }
    void SetCurrentSkinForAdProgress(float value);
    int LastBonusLevelWasAt() const { return userData.lastBonusLevelWasAt; }
    void SetLastBonusLevelWasAt(int value);
    int LastCompletedDragonLevel() const { return userData.lastCompletedDragonLevel; }
    void SetLastCompletedDragonLevel(int value);
    int BridgesWithoutPowerUp() const { return userData.bridgesWithoutPowerUp; }
    void SetBridgesWithoutPowerUp(int value);
    int NextPowerUpIndex() const { return userData.nextPowerUpIndex; }
    void SetNextPowerUpIndex(int value);
    bool FirstSpaceLevelShown() const { return userData.firstSpaceLevelShown; }
    void SetFirstSpaceLevelShown(bool value);
    int LastPlayingDate() const { return userData.lastPlayingDate; }
    void SetLastPlayingDate(int value);
    int DaysPlayedInARow() const { return userData.daysPlayedInARow; }
    void SetDaysPlayedInARow(int value);
    // The date and the streak belong together: both are written with one save, so a kill between
    // two saves cannot leave today's date beside yesterday's streak.
    void SetDaysPlayed(int lastPlayingDate, int daysPlayedInARow);
    int PerfectsMaxInARow() const { return userData.perfectsMaxInARow; }
    void SetPerfectsMaxInARow(int value);
    int DiedTimes() const { return userData.diedTimes; }
    void SetDiedTimes(int value);
    int UsedContinueTimes() const { return userData.usedContinueTimes; }
    void SetUsedContinueTimes(int value);
    int GamesPlayed() const { return userData.gamesPlayed; }
    void SetGamesPlayed(int value);
    int CounterHitOnBoardingStage() const { return userData.counterHitOnBoardingStage; }
    void SetCounterHitOnBoardingStage(int value);
    // Balls returned, all time. The setter does not save: the count reaches the file with the next save.
    int BallsHitted() const { return userData.ballsHitted; }
    void SetBallsHitted(int value) { userData.ballsHitted = value; }

    // ===== Cohort (test group) =====
    // The cohort; the first read with network reachability sets "Control_1" and writes the entry.
    const std::string& MyCohort();
    // At launch: with network reachability, sets "Control_1" and writes the entry.
    void UpdateCohort();
    // The cohorts a run can be played as: the test-group table and "Control_Faster_Speed".
    static const std::vector<std::string>& KnownCohorts();
    // Testing and QA only (backswing --cohort NAME): while set, every record of the process plays
    // this cohort, with or without network: MyCohort answers it and UpdateCohort keeps it, each
    // writing it as the entry. Empty (the default) leaves the standard assignment alone.
    static void SetCohortOverride(std::string name);
    static const std::string& CohortOverride();

    // ===== Remote settings =====
    // Applies remote settings to the tuning record. The remote game section has no members yet,
    // so this only logs and changes nothing.
    void ProccessGameSettings();

    // ===== Difficulty =====
    // Picks currentLevelModifier for the saved level (the last loopLastXModifiers entries cycle past the table).
    void ApplyCurrentLevelModifier();
    // Ball firing rate factor for the saved level.
    float RateModifierCalculated() const;
    // Ball speed factor for the saved level.
    float SpeedModifierCalculated() const;
    // Boss health factor (the "RateIncrease" cohort has its own).
    float EnemiesHpModifie() const;
    // Target health before per-target changes: at least 1.
    int BaseEnemiesHP() const;
    // Enemies per level: at least 3.
    int NumberOfEnemies() const;
    // Enemies of one zone (zone number clamped to 0..2; an explicit override wins).
    int EnemiesPerZone(int zoneNumber) const;
    bool isEasyLevel() const;
    bool isEasyLevel2Stages() const;
    bool isSuperEasyLevel1Stage() const;

    // ===== Shots and balls =====
    // Whether the next shot is a sequential burst (always on the first ask at the start level).
    bool isSequentialShot();
    // Balls in a burst, both modified bounds inclusive.
    int SequentialShotRandomAmount() const;
    // Seconds between the balls of a burst.
    float SequentialShotSpawnTimer() const;
    // Whether the next shot is a bomb (always on the first ask at the start level).
    bool isBombShot();
    // The ball template in use ("BallsOnly" cohort: the first debug ball template).
    engine::TemplateRef BallTemplate() const;
    // Set by the level; records its index in DEBUG_ballTemplatesList (ignored while the index is frozen).
    void SetBallTemplate(engine::TemplateRef value);

    // ===== Fever and batter speeds =====
    // maxEnergyCounter for a level of that many balls (ballsForFeverOverride wins when > 0).
    void TuneMaxEnergy(int amountOfBallsOnLevel);
    // feverTimer = maxEnergyCounter (kept for the debug console; the flow never calls it).
    void TuneFeverTimer();
    // Sideways speed of the batter in world units per second, rising with fever energy.
    float BoyMoveSpeed() const;
    // Turn speed of the batter in degrees per second, rising with fever energy.
    float BoyRotationSpeed() const;
    // Seconds the walk over a bridge takes.
    float BoyMoveToNextZoneTimer() const;

    // ===== Random draws (float ranges include both ends) =====
    engine::Vector3 RandomVector() const;
    float RandomSign() const;
    int RandomSignInt() const;
    float BallSpawnRandomWidth() const;
    float BallSpawnRandomTimer() const;
    float RandomBallStartPushForce() const;
    float BallRandomNearBoySpeed() const;
    float RandomBallBounceForce() const;
    float RandomBallBounceWeakForce() const;
    float CurvedBallStartDistancePercent() const;
    float CurvedBallChangeDirectionPower() const;
    float BalloonHeight() const;
    float BossRageTimer() const;
    float BossRagePauseTimer() const;
    // Integer draws with both ends included.
    int BossStartHealth() const;
    int RandomCoinSpawnAmountOnPartOfBridge() const;
    // Like RandomCoinSpawnAmountOnPartOfBridge, and stores the result in SpawnedCoinsAmountOnMult.
    int SpawnCoinsAmountOnMult();
    // A random element of a template list (the list must not be empty).
    engine::TemplateRef CarComplex() const;
    engine::TemplateRef Balloon() const;
    engine::TemplateRef AirShip() const;
    engine::TemplateRef SpaceShip() const;
    engine::TemplateRef RandomAnimalTemplate() const;
    engine::TemplateRef RandomBossShip() const;
    engine::TemplateRef RandomBossCar() const;
    engine::TemplateRef RandomBossBalloon() const;
    engine::TemplateRef RandomBossCastle() const;
    engine::TemplateRef RandomBossFightDecorations() const;
    engine::TemplateRef GoldenChestTemplate() const;
    engine::TemplateRef RandomBoss() const { return RandomBossCastle(); }
    engine::Vector3 CurrentBossSpawnPoint() const { return bossCastleSpawnPoint; }
    // A random balloon / airship other than exceptIndex (any when exceptIndex < 0); its index in resultIndex.
    engine::TemplateRef BalloonWithException(int exceptIndex, int& resultIndex) const;
    engine::TemplateRef AirShipWithException(int exceptIndex, int& resultIndex) const;

    // ===== Counter hits (world units) =====
    // Grows by distanceSuperBitMultForCounterHit while the big bat is on.
    float DistanceForCounterHit() const;
    float DistanceXMinForCounterHit() const { return distanceXMinForCounterHit; }
    // Grows by distanceSuperBitMultForCounterHit while the big bat is on.
    float DistanceXMaxForCounterHit() const;
    float DistanceYMaxForCounterHit() const { return distanceYMaxForCounterHit; }
    bool CanShowCounterHitOnboarding() const;

    // ===== Bosses and bonus levels =====
    // True on firstBossFightLevel and every bossFightEveryXLevel levels after it.
    bool IsReadyForBossFight() const;
    // 1 - currentBossHealth / CurrentBossStartHealth; stored in bossFightProgress.
    float BossFightProgress();
    // Level number of the next bonus level; stored in nextBonusLevelOn.
    int NextBonusLevelOn();
    // NextBonusLevelOn - level; stored in levelsTillBonusLevel.
    int LevelsTillBonusLevel();

    // ===== Characters =====
    // The first unlock level above the saved level, or 0.
    int NextSkinOn() const;
    // The unlock level before the next one, or 0 (also past the last one).
    int PreviousSkinWasAt() const;
    // The saved level is one of the unlock levels.
    bool PassThisLevelUnlockScreen() const;
    // The selected character's template (nullptr when the index is outside inGamePlayers).
    engine::TemplateRef CurrentPlayer() const;
    int CurrentUnlockedCharacterIndex() const;
    engine::TemplateRef CurrentUnlockedCharacter() const;
    bool isAllSkinsUnlocked() const;
    // Ids of unlockableCharactersIDs still locked, in list order.
    std::vector<int> CharactersAvailableToUnlockForADS() const;
    // Adds one level's step to the unlock-for-ad progress (never above 1), saves, returns the new progress.
    float IncreasedSkinForAdProgress();

    // ===== Coins and power-ups =====
    float CoinBonusModifier() const { return coinBonusModifier; }
    bool ShowX4MultButton() const;
    int CoinSpawnNewPatternSectionCoinsAmountOverall() const;
    // The next queued power-up name (PowerUpNameNull when the queue is empty); advances and saves the position.
    std::string NextPowerUp();
    float BridgeWidthModifier() const;
    float BridgeLengthModifier() const { return 1.0f; }
    bool IsTimePassToShowRV() const { return true; }

    // ===== Environment and enemy selection =====
    // Sets levelType, nextZoneLevelType, currentEnemies, zoneLevelIndex and the rotation counters
    // (-1 derives an index from the saved level).
    void CalculateCurrentEnemies(int envIdx, int nextEnvIdx);
    // currentEnemies = flying, levelType = spaceships.
    void SetForcedSpaceLevel();
    // The template an environment entry names (by template name, else by its environment word).
    engine::TemplateRef GetLevelByZoneIdx(int zoneIdx) const;
    engine::TemplateRef CurrentLevelTemplate();
    engine::TemplateRef CurrentEasyLevelTemplate() const;
    engine::TemplateRef CurrentBalloonLevelTemplate();
    engine::TemplateRef CurrentCarLevelTemplate() const;
    engine::TemplateRef CurrentSpaceLevelTemplate();
    engine::TemplateRef CurrentCastleLevelTemplate() const;
    engine::TemplateRef CurrentDragonLevelTemplate() const;
    engine::TemplateRef SpaceLevelTemplate() const;
    engine::TemplateRef NextShipLevelTemplate() const;
    engine::TemplateRef NextBalloonLevelTemplate() const;
    engine::TemplateRef NextZoneLevelTemplate() const;
    // Whether the main screen offers a dragon level now (clamps and saves lastCompletedDragonLevel).
    bool IsDragonLevelAvailable();

    // ===== Debug indices (wrapped into the range of the list they index) =====
    void SetDB_boyIndex(int value);
    void SetDB_ballIndex(int value);
    void SetDB_envIndex(int value);

    // ===== Properties with their own names =====
    float TargetDownLength() const { return downLength; }
    float TargetSideRotation() const { return sideRotation; }
    float TargetDeathTimer() const { return deathTimer; }
    float NeedBallsToPassOnBoarding() const { return needBallsToPass; }
    float InpurMinFingerDistanceToMove() const { return inputMinFingerDistanceToMove; }
    int BonusLevelEachXLevels() const { return bonusLvlEachXLvl; }
    float BiggerBallsABScaleModifier() const { return scaleModifier; }
    float FasterSpeedABSpeedModifier() const { return speedModifier; }
    int CurrentUnlockableCharacterIDForAD() const { return currentUnlockableCharacterID; }
    void SetCurrentUnlockableCharacterIDForAD(int value) { currentUnlockableCharacterID = value; }
    engine::Vector4 FeverSkyMaterialColor() const { return skyBackgroundMaterialOnFever; }
    engine::TemplateRef CageTemplate() const { return cage; }
    const std::string& CurrentLevelType() const { return levelType; }

    // ===== Constants =====
    static constexpr int IsFlying = 0;
    static constexpr int IsShips = 1;
    static constexpr int IsCars = 2;
    static constexpr int IsCastle = 3;
    static constexpr const char* ReasonNatural = "natural";
    static constexpr const char* ReasonBomb = "bomb";
    static constexpr const char* ReasonSequenceShot = "seq_shot";
    static constexpr const char* ReasonBossRage = "boss_rage";
    static constexpr const char* LevelTypeShips = "level_type_ships";
    static constexpr const char* LevelTypeBalloons = "level_type_balloons";
    static constexpr const char* LevelTypeCars = "level_type_cars";
    static constexpr const char* LevelTypeSpaceships = "level_type_spaceships";
    static constexpr const char* LevelTypeCastle = "level_type_castle";
    static constexpr const char* LevelTypeOnboarding = "level_type_onboarding";
    static constexpr const char* LevelTypeShipBoss = "level_type_shipsBoss";
    static constexpr const char* PowerUpNameNull = "null";
    static constexpr const char* PowerUpNameBigBat = "bigbat";
    static constexpr const char* PowerUpNameSuperSpin = "super_spin";
    static constexpr const char* PowerUpNameClons = "clons";
    static constexpr const char* CohortControl = "Control_1";
    static constexpr const char* CohortRateIncrease = "RateIncrease";

    // ===== Hooks the wiring sets (empty: false) =====
    // Whether the boss-reward rewarded ad is loaded (read by IsDragonLevelAvailable).
    std::function<bool()> isBossFightRVLoaded;
    // Whether an advertisement is on screen (read by the Sound getter).
    std::function<bool()> isAdvertisementOnScreen;

    // ===================================================================================
    // Fields. Defaults are the record's starting values; "scene" marks values that content sets.
    // ===================================================================================

    // --- Level modifiers ---
    std::vector<LevelModifier> levelModifiers;
    int loopLastXModifiers = 0;
    LevelModifier defaultLevelModifier;
    LevelModifier currentLevelModifier;

    // --- Managers and scene references ---
    engine::Ref<AudioManager> audioManager;
    engine::Ref<VibrationManager> vibrationManager;
    engine::Ref<ChallengesManager> challengesManager;
    engine::Ref<NotificationCenter> notificationCenter;
    engine::Ref<PowerUpsManager> powerUpsManager;
    engine::Ref<BallSpawner> ballSpawner;
    engine::Ref<Boy> boy;  // the current batter, replaced at a revive
    engine::Ref<engine::Object> ParticleParent;  // parent of all spawned effects
    engine::Ref<engine::Object> coinsParent;
    UserData userData;  // the live saved record

    // --- Fever ---
    bool FeverEnabled = true;
    float feverTimer = 4.0f;  // seconds
    bool FeverMode = false;
    int energyCounter = 0;
    int maxEnergyCounter = 4;
    float feverNeedBallsPercent = 0.3f;
    int ballsForFeverOverride = 0;
    engine::Vector4 feverSkyColor{0.0f, 0.0f, 0.0f, 1.0f};                 // scene
    engine::Vector4 skyBackgroundMaterialOnFever{0.0f, 0.0f, 0.0f, 1.0f};  // scene: sky material colour
    engine::TemplateRef feverOnParticle;                                    // scene
    float maxSpeedUpOnFeverBeforeFullBar = 0.7f;
    float energySpeedModifier = 1.5f;

    // --- Levels and environments ---
    std::vector<engine::TemplateRef> levels;  // ship levels
    std::vector<engine::TemplateRef> easyLevels;
    std::vector<engine::TemplateRef> carLevels;
    std::vector<engine::TemplateRef> balloonLevels;
    std::vector<engine::TemplateRef> castleLevels;
    std::vector<engine::TemplateRef> spaceLevels;
    std::vector<engine::TemplateRef> dragonLevels;
    std::vector<engine::TemplateRef> forestLevels;
    std::vector<engine::TemplateRef> desertLevels;
    std::vector<engine::TemplateRef> cityLevels;
    std::vector<engine::TemplateRef> seaLevels;
    std::vector<engine::TemplateRef> allUsedLevels;
    std::vector<std::string> environmentsOrder;  // scene; empty selects the enemy-kind rotation
    int levelTypeChangeEveryXLevel = 5;
    bool newEnemiesEnabled = true;
    int shipLevelsIndexCounter = 0;
    int balloonLevelCounterIndex = 0;
    int spaceLevelCounterIndex = 0;
    int castleLevelCounterIndex = 0;
    int currentLevelIndex = 0;
    int zoneLevelIndex = 0;
    int currentEnemies = 0;
    std::string levelType = "null";
    std::string nextZoneLevelType = "null";
    bool dragonLevelsEnabled = false;
    bool dragonLevelOfferLooped = false;
    bool dragonLevelRejected = false;
    int dragonLevelEveryXGames = 5;
    int dragonLevelOfferTimeMS = 0;  // scene, milliseconds of real time
    engine::TemplateRef onboardingLevel;  // scene
    engine::TemplateRef onboardingBall;   // scene
    bool isOnBoardingLevel = false;       // scene
    float needBallsToPass = 0.0f;         // scene
    float hittedBallsInOnboarding = 0.0f;

    // --- Difficulty ---
    int easyLevelCap = 5;
    int easyLevelCap2Stages = 3;
    std::vector<float> rateModifierOnEasyLevels{0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.1f};
    std::vector<float> speedModifierOnEasyLevels{0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.1f};
    std::vector<float> rateModifierOnRIEasyLevels{0.7f, 0.8f, 0.9f, 1.0f, 1.05f, 1.1f};
    std::vector<float> speedModifierOnRIEasyLevels{0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.1f};
    float rateCap1 = 2.0f;
    int rateCap1Level = 25;
    float rateCap2 = 2.5f;
    int rateCap2Level = 50;
    float speedCap = 1.5f;
    int speedCapLevel = 15;
    float rateCapRI = 3.0f;
    int rateCapRILevel = 41;
    float speedCapRI = 1.5f;
    int speedCapRILevel = 15;
    float enemiesHpModifier = 0.85f;
    float enemiesHpRIModifier = 0.7f;
    int baseEnemiesHP = 2;
    int numberOfEnemies = 6;
    float scaleModifier = 1.5f;
    float speedModifier = 1.15f;
    float shorterLevelsPercent = 0.5f;

    // --- Shots and balls ---
    int sequentialShotsStartLevel = 15;
    bool firstSeqeantialShot = true;
    float sequentialShotChance = 0.05f;
    int sequentialShotMinAmount = 3;
    int sequentialShotMaxAmount = 5;
    float sequentialShotSpawnTimer = 0.1f;  // seconds between balls of a burst
    engine::TemplateRef bombTemplate;       // scene
    engine::TemplateRef bombHitParticle;    // scene
    int bombLevelStartSpawn = 5;
    bool firstBombSpawn = true;
    float bombSpawnChance = 0.1f;
    engine::TemplateRef ballTemplate;             // scene
    engine::TemplateRef dragonBallTemplate;       // scene
    engine::TemplateRef ballPerfectFireTemplate;  // scene
    engine::TemplateRef bonusLevelCoinBall;       // scene
    engine::TemplateRef bossRageBallToken;        // scene
    std::vector<engine::TemplateRef> DEBUG_ballTemplatesList;
    float ballVelocityToBeHittedFromBack = -5.0f;
    float ballSpawnMinWidth = 3.0f;
    float ballSpawnMaxWidth = 3.0f;
    float ballSpawnMissWidth = 9.0f;
    float ballSpawnMissWidthChance = 0.1f;
    float ballSpawnPushVerticalOffset = 1.0f;
    float ballMoveDirectionCorrectionPercent = 0.1f;
    float ballSpawnTimerMin = 0.3f;
    float ballSpawnTimerMax = 1.0f;
    float ballStartPushForceMin = 5.0f;
    float ballStartPushForceMax = 5.0f;
    float ballNearBoySpeedMin = 13.0f;
    float ballNearBoySpeedMax = 17.0f;
    float ballBounceForceMin = 5.0f;
    float ballBounceForceMax = 5.0f;
    float ballBounceWeakForceMin = 5.0f;
    float ballBounceWeakForceMax = 5.0f;
    float randomVectorMin = 0.5f;
    float randomVectorMax = 1.0f;
    float slowBallChance = 0.05f;
    float slowBallSpeedPercent = 0.5f;
    float fastBallChance = 0.05f;
    float fastBallSpeedPercent = 1.5f;
    float coinsBallChance = 0.05f;
    float curvedBallChance = 0.05f;
    float curvedBallStartDistancePercentMin = 0.75f;
    float curvedBallStartDistancePercentMax = 0.25f;
    float curvedBallChangeDirectionPowerMin = 5.0f;
    float curvedBallChangeDirectionPowerMax = 10.0f;

    // --- Batter ---
    float batSizeModifier = 1.0f;
    float boyMoveSpeed = 0.1f;             // world units per second
    float boyMoveSpeedPerfectMax = 1000.0f;
    float boyMoveSpeedModifier = 1.0f;
    float boyRotationSpeed = 1.0f;         // degrees per second
    float boyRotationSpeedPerfectMax = 1000.0f;
    float boySuperSwingRotationSpeed = 1.0f;
    float boyCurrentLifes = 3.0f;
    float boyBasicLifes = 3.0f;
    float boyDistanceToFall = 3.0f;
    float boyDeathFallBackPower = 4.0f;
    float boyStaggerTimer = 0.5f;
    float boyStaggerColorTimer = 0.2f;
    float boyStaggerColorLerpPercent = 0.5f;
    engine::Vector4 boyStaggerColor{1.0f, 0.0f, 0.0f, 1.0f};  // scene
    float boyMoveToNextZoneTimer = 2.5f;
    float boyMoveToNextZoneTimerNoRunner = 2.5f;
    float boyMoveToNextZoneTimerCurved = 3.5f;
    float inputMinFingerDistanceToMove = 0.1f;  // screen pixels
    float bridgeSideSpeedModifier = 1.2f;
    bool control180Enabled = true;
    bool burnEnabled = true;
    bool BoyCanMove = false;
    bool BoyChangingStage = false;
    bool BoySuperSwing = false;
    bool BoyPerformsSuperSwing = false;
    std::vector<engine::TemplateRef> inGamePlayers;  // scene; indexed by the saved character index

    // --- Counter hits ---
    bool CounterHitIsEnabled = true;
    float distanceForCounterHit = 1.0f;
    float distanceXMinForCounterHit = 0.5f;
    float distanceSuperBitMultForCounterHit = 3.0f;
    float distanceXMaxForCounterHit = 0.5f;
    float distanceYMaxForCounterHit = 2.0f;
    engine::TemplateRef counterHitTokenTemplate;   // scene
    engine::TemplateRef counterHitFlame;           // scene
    engine::TemplateRef counterHitFlameStart;      // scene
    engine::TemplateRef counterHitFlameFinish;     // scene
    engine::TemplateRef counterPerfectFire;        // scene
    engine::TemplateRef targetCounterHitParticle;  // scene
    float boyCounterHitRotationSpeed = 800.0f;     // degrees per second
    engine::Ref<Ball> BallForCounterHit;
    bool BoyPerformsCounterHit = false;
    bool BoyIsNotOnCounterFire = true;
    bool CounterHitOnboardingShown = false;

    // --- Power-ups ---
    int powerUpEveryXBridge = 10;
    bool freePowerUpsOnZones = true;
    float powerUpTimer = 10.0f;
    float boySuperSpinPowerUpRotationSpeed = 1450.0f;  // degrees per second
    float boySuperSpinPowerUpMoveSpeed = 11.0f;
    engine::TemplateRef hurricaneVfx;  // scene
    float clonesSpawnDistance = 2.0f;
    float clonesScale = 0.8f;
    std::vector<std::string> powerUpQueue;  // scene
    bool powerUpRVenabled = true;
    float powerUpForRVDelay = 3.0f;
    bool powerUpRVForceWatch = false;

    // --- Bridge and coins ---
    float nextStageSpawnTimer = 1.0f;
    bool bridgeSpawnCoins = true;
    bool bridgeNewControl = true;
    float bridgeWidthModifier = 1.0f;
    float bridgeLengthModifier = 1.0f;  // never applied
    float bridgeSpawnTimer = 1.0f;
    float bridgePartOneTuneTimer = 0.3f;
    float bridgePartTuneTunePause = 0.5f;
    float bridgePartTwoTuneTimer = 0.5f;
    int spawnCoinsStraightTillLevel = 1;
    bool coinSpawnNewPattern = true;
    int CoinsSpawnOnBridgePosition = 0;
    int coinSpawnNewPatternSectionsAmount = 4;
    int coinSpawnNewPatternXPosSectionsAmount = 3;
    int coinSpawnNewPatternSectionCoinsAmount = 3;
    engine::TemplateRef coinTemplate;      // scene
    engine::TemplateRef coinPickParticle;  // scene
    int spawnAmountOnPartOfBridgeMin = 7;
    int spawnAmountOnPartOfBridgeMax = 10;

    // --- Targets and world ---
    bool targetsReadyToShot = false;
    float downLength = 5.0f;
    float sideRotation = 90.0f;  // degrees
    float deathTimer = 1.0f;
    float carDeathExplosionTimer = 1.0f;
    float arrivalTimer = 3.0f;
    engine::TemplateRef waterSplashes;   // scene
    engine::TemplateRef smokeOnShipSt1;  // scene
    engine::TemplateRef smokeOnShipSt2;  // scene
    engine::TemplateRef smokeOnShipSt3;  // scene
    float balloonHeightMin = 2.0f;
    float balloonHeightMax = 6.0f;
    std::vector<engine::TemplateRef> carComplexes;
    std::vector<engine::TemplateRef> balloons;
    std::vector<engine::TemplateRef> airShips;
    std::vector<engine::TemplateRef> spaceShips;
    engine::TemplateRef targetDeathParticleShip;     // scene
    engine::TemplateRef targetDeathParticleBalloon;  // scene
    engine::TemplateRef targetDeathParticleCar;      // scene
    engine::TemplateRef cage;                        // scene
    float cageBreakPower = 5.0f;
    std::vector<engine::TemplateRef> animals;
    float animalMoveUpDistance = 10.0f;
    float animalIdleMoveDistance = 2.0f;

    // --- Bonus levels ---
    engine::TemplateRef bonusLevelShipTemplate;  // scene
    engine::Ref<Target> CurrentBonusLevelShip;
    engine::Vector3 bonusLevelSpawnPointFromPlayer{0.0f, 0.0f, 0.0f};  // scene, world position
    float bonusLevelTimer = 20.0f;
    float bonusLevelRateModifier = 50.0f;
    float bonusLevelSpeedModifier = 3.0f;  // not read
    bool isBonusLevel = true;              // until the first CheckForBonusLevel
    bool isBonusLevelShipArrived = false;
    int bonusLvlEachXLvl = 4;
    int nextBonusLevelOn = 0;
    int levelsTillBonusLevel = 0;

    // --- Boss fights ---
    bool bossesEnabled = true;
    bool isBossLevel = false;
    bool isBossFight = false;
    bool isBossRage = false;
    engine::Vector3 bossShipSpawnPoint{0.0f, 0.0f, 0.0f};     // scene
    engine::Vector3 bossCarSpawnPoint{0.0f, 0.0f, 0.0f};      // scene
    engine::Vector3 bossBalloonSpawnPoint{0.0f, 0.0f, 0.0f};  // scene
    engine::Vector3 bossCastleSpawnPoint{0.0f, 0.0f, 0.0f};   // scene
    std::vector<engine::TemplateRef> bossShips;
    std::vector<engine::TemplateRef> bossCars;
    std::vector<engine::TemplateRef> bossBalloons;
    std::vector<engine::TemplateRef> bossCastles;
    std::vector<engine::TemplateRef> bossFightDecorations;
    engine::Ref<Target> CurrentBossShip;
    float bossRageTimerMin = 2.0f;
    float bossRageTimerMax = 5.0f;
    float bossRagePauseTimerMin = 3.0f;
    float bossRagePauseTimerMax = 5.0f;
    float bossRageRateModifier = 40.0f;
    float bossRageSpeedModifier = 2.5f;
    float bossBallSpeedModifier = 2.0f;
    float bossBallRateModifier = 25.0f;
    int bossStartHealthMin = 5;
    int bossStartHealthMax = 10;
    int dragonHealthModifier = 2;
    int castleHealthModifier = 2;
    int CurrentBossStartHealth = 0;
    int currentBossHealth = 0;
    float bossFightProgress = 1.0f;
    int firstBossFightLevel = 6;
    int bossFightEveryXLevel = 5;

    // --- Golden chest ---
    std::vector<engine::TemplateRef> goldenChestTemplates;
    engine::Ref<GoldenChestAnimator> CurrentGoldenChest;
    int hitCounterMax = 3;
    float boyChestRotationSpeed = 1.0f;
    engine::TemplateRef questionMarkTemplate;  // scene

    // --- Characters ---
    std::vector<engine::TemplateRef> skins;  // scene
    int finalLevelPeriod = 5;
    std::vector<int> skinUnlockOnLevel{0, 10, 20, 30, 40, 50, 60, 70};
    std::vector<int> whichSkinUnlockOnLevel;  // scene: character index unlocked at each of those levels
    std::vector<int> girlsSkinIndexes;        // scene
    bool NewSkinUnlockedFlag = false;
    bool RewardedCharacterChance = false;
    int NewSkinUnlockedIndex = 0;
    bool skinsForAdsEnabled = true;
    std::vector<int> unlockableCharactersIDs;
    float unlockSkinForAdProgressPerLevel = 0.2f;
    std::vector<float> unlockSkinProgressOverride;  // scene
    int currentUnlockableCharacterID = 0;
    std::string UnlockedCharacterName = "null";
    int UnlockedCharacterID = 0;

    // --- Rewards and continues ---
    bool ContinueEnabled = false;  // scene
    float coinBonusModifier = 2.0f;
    bool x2moneyRVenabled = true;
    bool lastChanceRVenabled = true;
    bool lastChanceUnlimited = true;
    int quadAfterXGames = 4;
    int lastChanceTimer = 4000;  // the continue countdown lasts lastChanceTimer / 10000 seconds
    std::string adIconAndroid;   // scene: picture name
    int CollectedCoinsOnCurrentLevel = 0;
    int SpawnedCoinsAmountOnMult = 0;

    // --- Counters of the attempt ---
    int Score = 0;
    int perfect = 1;
    bool continueUsed = false;
    int PerfectHitCount = 0;
    int HitCount = 0;
    int UserHitCount = 0;
    int BallsSpawned = 0;
    int BombsSpawned = 0;
    int SequenceShotSpawned = 0;
    int PowerUpSpawned = 0;
    int PowerUpPicked = 0;
    std::string reasonPlayerDied = "null";
    std::string powerUpName = "null";

    // --- Run state of the attempt ---
    bool boyIsPlaying = false;
    bool boyIsAlive = true;
    bool boyWasKilled = false;
    engine::Ref<::Level> CurrentLevel;
    // The level of the next block as its description tells it (name, picture, zones; the name is
    // empty when there is none), set at the end of InitScene from NextZoneLevelTemplate. The
    // next level is read, never built.
    LevelInfo NextZoneLevel;
    // The picture of the next level's environment (its zoneSprite), read in InitScene from the
    // description of NextZoneLevelTemplate; empty when there is none.
    std::string NextZoneLevelSprite;

    // --- Cohort ---
    std::string myCohort;
    std::string myCohortKey = "myCohortKey";
    bool myCohortChecked = false;

    // --- Remote settings ---
    bool settingsUpdated = false;

    // --- Debug switches (the debug console sets them; defaults change nothing) ---
    bool DEBUG_menuEnabled = false;
    bool DEBUG_noUI = false;
    bool DEBUG_showLevelBar = true;
    bool DEBUG_showScore = true;
    bool DEBUG_showPerfects = true;
    bool DEBUG_showAds = true;
    bool DEBUG_showPlayer = true;
    bool DEBUG_noOnboarding = false;
    bool DEBUG_coinsOnWideBridge = true;
    bool DEBUG_curvedCoinsSpawn = true;
    bool DEBUG_thinBridge = false;
    bool DEBUG_thickBridge = false;
    bool DEBUG_godMode = false;
    bool DEBUG_trackFinger = false;
    bool DEBUG_voxelCharacters = false;
    bool DEBUG_coverBackground = false;
    bool DEBUG_freezeBallRate = false;
    float DEBUG_ballRate = 1.0f;
    bool DEBUG_freezeBallSpeed = false;
    float DEBUG_ballSpeed = 1.0f;
    bool DEBUG_freezeCameraRotation = false;
    bool DEBUG_freezeBoyIndex = false;
    bool DEBUG_freezeBallIndex = false;
    bool DEBUG_freezeEnvIndex = false;
    int DB_boyIndex = 0;
    int DB_ballIndex = 0;
    int DB_envIndex = 0;

private:
    // The cohort as the curves read it (no side effects, unlike MyCohort).
    bool IsCohort(const char* name) const { return myCohort == name; }
    // Writes the cohort entry to the persistent key-value store.
    void WriteCohortEntry();

    bool saveFailing_ = false;  // the last save failed (logged once per outage)
};
