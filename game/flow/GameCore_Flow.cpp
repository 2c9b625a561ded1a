// GameCore: launch, scene build, start of an attempt, zone progression and the level's end.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/audio/AudioManager.h"
#include "game/audio/NotificationCenter.h"
#include "game/audio/VibrationManager.h"
#include "game/balls/BallSpawner.h"
#include "game/batter/Boy.h"
#include "game/batter/GameCamera.h"
#include "game/batter/GameInput.h"
#include "game/characters/ChallengesManager.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameData.h"
#include "game/debug/DebugConsole.h"
#include "game/flow/FlowKit.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/MoneyUI.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/PowerUpsManager.h"
#include "game/world/Target.h"

// Carries a level from launch to its end: a scene is built, an attempt starts in it, the batter
// clears zones and crosses the bridges between them, and the result is recorded. Launch and
// InitScene build the level and its bars, and StartGame opens play. A zone then closes through
// LastBallPushed and LastBallHitted, the batter is walked on by MovePlayerToNextZone and
// PlayerMovedToNextStage, and LevelPassedCheck leads to LevelPassed. The steps share no call chain
// here but meet through flags in gameData, chiefly boyIsPlaying, BoyCanMove, BoyChangingStage and
// targetsReadyToShot, so the order in which they are set and cleared matters.
engine::Ref<GameCore> GameCore::_instance;

namespace {

// Null when there is no GameManager or it holds no bar, so callers test the result before using
// it.
LevelProgressUI* ProgressBar() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->levelProgressUI.Get() : nullptr;
}

// The member pointer picks which reference to read, so one null check of GameManager serves
// whichever manager is asked for.
template <class T>
T* Manager(engine::Ref<T> GameManager::*member) {
    GameManager* gm = GameManager::instance();
    return gm ? (gm->*member).Get() : nullptr;
}

}  // namespace

// The search runs only while the cached reference is empty. Initialize fills it directly, and a
// failed search is tried again on the next call.
GameCore* GameCore::Instance() {
    if (!_instance) _instance = engine::FindObjectOfType<GameCore>(true);
    return _instance.Get();
}

// Only the registered instance clears the reference; another GameCore being destroyed must not
// unregister the one in use.
void GameCore::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

// --- helpers ---

bool GameCore::UIShown() const { return gameData && !gameData->DEBUG_noUI; }
bool GameCore::LevelBarShown() const { return UIShown() && gameData->DEBUG_showLevelBar; }

// One of the three conditions is enough. MovePlayerToNextZone freezes on this answer and
// PlayerMovedToNextStage unfreezes on it, so it has to stay the same during a crossing, or the
// freeze would not be undone.
bool GameCore::BatFreezesOnBridge() const {
    return gameData->MyCohort() == "NoRunner" || gameData->DEBUG_thinBridge || !gameData->DEBUG_coinsOnWideBridge;
}

// Falls back to level 1 while there is no data record, so it can be called before Initialize has
// found one.
int GameCore::SavedLevel() const { return gameData ? gameData->Level() : 1; }

void GameCore::TapFeedback() {
    if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayTap();
    if (VibrationManager* haptics = gameData->vibrationManager.Get()) haptics->VibrateTap();
}

void GameCore::HurtFeedback() {
    if (VibrationManager* haptics = gameData->vibrationManager.Get()) haptics->VibrateHurt();
}

void GameCore::ShowDebugConsoleObject() {
    if (DebugConsole* console = gameUI ? gameUI->DebugConsoleUI() : nullptr) console->ShowObject(gameData->DEBUG_menuEnabled);
}

void GameCore::EnableShopButtonOnMainScreen() {
    if (MainUI* main = Manager(&GameManager::mainUI)) main->EnableShopButton();
}

void GameCore::RestoreNormalTime() {
    // The scale is set first because the physics step is computed from the value read back: 0.02 x
    // 1 = 0.02 s.
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetPhysicsStep(0.02f * engine::Time::TimeScale());
}

// --- wiring ---

void GameCore::Initialize() {
    _instance = this;
    engine::Time::SetTargetFrameRate(60);
    engine::Time::SetVSyncCount(-1);
    // Without a GameManager the references are left as they were; an empty gameData is then caught
    // by Launch.
    if (GameManager* gm = GameManager::instance()) {
        gameData = gm->gameData;
        gameCamera = gm->gameCamera;
        gameInput = gm->gameInput;
        gameUI = gm->gameUI;
    }
}

void GameCore::Launch() {
    // The steps below, and the methods they lead to, use gameData mostly without testing it, so
    // nothing may be built without it.
    if (!gameData) {
        engine::Log::Error("GameCore launch without a tuning record");
        return;
    }
    FlowKit::LogGameLoadTime();
    gameData->CalculateCurrentEnemies(-1, -1);
    gameData->UpdateCohort();
    UpdateChallengeData();
    if (NotificationCenter* notifications = gameData->notificationCenter.Get()) notifications->SendScheduledNotification();

    CreateCoinsPool();

    InitScene(gameData->IsDragonLevelAvailable(), false);
    // The new list takes its length from the current one, so the cheat unlocks the existing
    // entries without changing how many there are.
    if (cheatInLevel) gameData->SetSkinsUnlockedState(std::vector<bool>(gameData->SkinsUnlockedState().size(), true));
    if (gameUI) gameUI->ShowMainScreen(gameData->IsDragonLevelAvailable(), true);
}

void GameCore::UpdateChallengeData() {
    UpdateDaysPlayed();
    if (ChallengesManager* challenges = gameData->challengesManager.Get()) challenges->CheckChallenges();
}

// --- building and starting an attempt ---

void GameCore::InitScene(bool dragonLevel, bool forcedSpaceLevel) {
    // Applied on each scene build, not only at launch: with the cheat on, the level number
    // LevelPassed saved is overwritten by the next build.
    if (cheatInLevel) gameData->SetLevel(level);
    // A new player plays the onboarding level exactly once: the flag follows the saved progress
    // instead of staying a fixed scene value that would make every attempt the onboarding level.
    gameData->isOnBoardingLevel = !gameData->OnBoardingPassed();
    if (gameInput) gameInput->ConnectController();
    gameData->ApplyCurrentLevelModifier();
    CheckForBossLevel(dragonLevel || forcedSpaceLevel);
    gameData->CalculateCurrentEnemies(-1, -1);
    CheckForBonusLevel();

    LevelProgressUI* bar = ProgressBar();
    // The onboarding level is built only when neither debug flag is set. With one of them on, a
    // new player gets an ordinary level from CalculateEnemies, while isOnBoardingLevel itself
    // stays true.
    if (!gameData->isOnBoardingLevel || gameData->DEBUG_noOnboarding || gameData->DEBUG_freezeEnvIndex) {
        if (gameUI) gameUI->HideOnBoardingBar();
        CalculateEnemies(dragonLevel, forcedSpaceLevel);
        if (LevelBarShown() && bar) bar->ResetProgress();
        gameData->boyCurrentLifes = gameData->boyBasicLifes;
        if (PowerUpsManager* powerUps = gameData->powerUpsManager.Get()) {
            // The death flag is used up by one build: it selects the power-up given after a death
            // and is cleared, also when there is no power-ups manager, so a later build does not
            // count the same death again.
            if (gameData->boyWasKilled) {
                powerUps->PowerUpAfterDeath();
                gameData->boyWasKilled = false;
            } else {
                powerUps->CheckForStartPowerUp();
            }
        } else if (gameData->boyWasKilled) {
            gameData->boyWasKilled = false;
        }
        if (gameData->isBonusLevel) {
            // The current zone's targets are removed before the ship is created, which leaves the
            // ship as the target of the bonus level.
            if (Level* current = gameData->CurrentLevel.Get())
                if (PlayZone* zone = current->CurrentPlayZone()) zone->KillTargets();
            if (gameData->bonusLevelShipTemplate) {
                engine::Object& ship = engine::Instantiate(gameData->bonusLevelShipTemplate,
                                                           gameData->bonusLevelSpawnPointFromPlayer, engine::kIdentity);
                // The Target may sit on a child of the ship's root object. If none is found the
                // reference is empty, which LevelPassed checks before sending the ship away.
                gameData->CurrentBonusLevelShip = ship.GetComponentInChildren<Target>(true);
            } else {
                // The shipped content sets the template (content checks); a scene without it
                // plays the bonus level without a ship rather than failing.
                engine::Log::Error("Bonus level without a bonus ship template");
            }
            if (bar) bar->DeactivateTab();
            if (!gameData->DEBUG_noUI && gameUI) gameUI->ShowBonusLevelBar();
        } else {
            if (gameUI) gameUI->HideBonusLevelBar();
            // A forced space level takes precedence over a dragon level in CalculateEnemies, so
            // the tab is not activated here when both are requested.
            if (dragonLevel && !forcedSpaceLevel && !gameData->DEBUG_noUI && bar) bar->ActivateTab();
        }
    } else {
        if (LevelBarShown() && bar) bar->DeactivateTab();
        // Dropped before the template is tested, so that a missing template leaves no level
        // instead of a reference to the previous one.
        gameData->CurrentLevel.Reset();
        if (gameData->onboardingLevel)
            BuildLevel(gameData->onboardingLevel);
        else
            engine::Log::Error("InitScene: no onboarding level template");
        gameData->boyCurrentLifes = gameData->boyBasicLifes;
        if (LevelBarShown() && gameUI) gameUI->ShowOnBoardingBar(0.0f);
        // Onboarding starts at once, without waiting for the player to press play. It has to
        // follow BuildLevel, because StartGame reads CurrentLevel.
        PlayButton();
    }

    // The zone count is known only once the level exists, so this correction comes after the
    // build: a level with a single zone, or none, is not treated as a boss level whatever was
    // decided earlier.
    if (Level* current = gameData->CurrentLevel.Get(); current && current->GetZonesCount() < 2)
        gameData->isBossLevel = false;
    // NextZoneLevel: the next block's level, read from its description, never built.
    const ContentLoader::LevelInfo* next = ContentLoader::LevelInfoOf(gameData->NextZoneLevelTemplate());
    // With no description for the next block, an empty record replaces the old one, so the sprite
    // copied below cannot be left over from an earlier build.
    gameData->NextZoneLevel = next ? *next : ContentLoader::LevelInfo{};
    gameData->NextZoneLevelSprite = gameData->NextZoneLevel.zoneSprite;
}

void GameCore::CalculateEnemies(bool dragonLevel, bool forcedSpaceLevel) {
    const int savedLevel = SavedLevel();
    // The cap itself still counts as early: with easyLevelCap at 5, level 5 takes the easy
    // template where a branch offers one and level 6 does not.
    const bool early = savedLevel <= gameData->easyLevelCap;
    engine::TemplateRef chosen;
    // The first matching branch wins, so the order is the priority: forced space, available
    // dragon, bonus, fixed environment order, then enemy type. A dragon level that is requested
    // but not available falls through to the later branches.
    if (forcedSpaceLevel) {
        gameData->SetForcedSpaceLevel();
        chosen = gameData->SpaceLevelTemplate();
    } else if (dragonLevel && gameData->IsDragonLevelAvailable()) {
        chosen = gameData->CurrentDragonLevelTemplate();
    } else if (gameData->isBonusLevel) {
        chosen = early ? gameData->CurrentEasyLevelTemplate() : gameData->CurrentLevelTemplate();
    } else if (!gameData->environmentsOrder.empty()) {
        // A fixed environment order ignores the easy cap, unlike the bonus branch above it.
        chosen = gameData->CurrentLevelTemplate();
    } else if (gameData->newEnemiesEnabled) {
        if (gameData->currentEnemies == GameData::IsFlying)
            chosen = early ? gameData->CurrentEasyLevelTemplate() : gameData->CurrentBalloonLevelTemplate();
        else if (gameData->currentEnemies == GameData::IsCars)
            chosen = gameData->CurrentCarLevelTemplate();
        else
            chosen = gameData->CurrentLevelTemplate();
    } else {
        chosen = early ? gameData->CurrentEasyLevelTemplate() : gameData->CurrentLevelTemplate();
    }
    // Cleared before the template is checked, so the early return below leaves CurrentLevel empty
    // and not pointing at the previous level.
    gameData->CurrentLevel.Reset();
    if (!chosen) {
        // Shipped content fills every template list (content validation); without a template
        // there is no level to build.
        engine::Log::Error("CalculateEnemies: no level template for level " + std::to_string(savedLevel));
        return;
    }
    BuildLevel(chosen);
}

// The template must not be empty: the error message reads its name. Both callers test it first.
void GameCore::BuildLevel(const engine::TemplateRef& levelTemplate) {
    engine::Object& built = engine::Instantiate(levelTemplate);
    // The level's creation sets CurrentLevel and creates the batter (GameData.boy).
    gameData->CurrentLevel = built.GetComponent<Level>();
    if (!gameData->CurrentLevel) engine::Log::Error("Level template " + levelTemplate->name + " has no level");
}

// Serves onboarding as well as a press on the button, so InitScene also triggers the tap sound and
// vibration when it starts the onboarding level.
void GameCore::PlayButton() {
    TapFeedback();
    StartGame();
    if (gameCamera) gameCamera->ResetPositionSmooth();
}

// Needs a built scene: the level and its type are read here, not created. The tabs are switched on
// for the general case first and switched off again further down for bonus and XMas levels, so
// those later steps must stay after the first ActivateTab.
void GameCore::StartGame() {
    gameData->boyIsAlive = true;
    gameData->SetSession(gameData->Session() + 1);
    Level* current = gameData->CurrentLevel.Get();
    LevelProgressUI* bar = ProgressBar();
    if (!(current && current->isDragonLevel) && bar) bar->ActivateTab();
    if (LevelBarShown() && bar) bar->ResetProgress();
    if (gameUI) gameUI->ShowInGameUI();
    if (bar) bar->ActivateCurrentPoint();
    gameData->boyIsPlaying = true;
    gameData->BoyCanMove = true;
    gameData->continueUsed = false;
    // Lets LevelPassed run again. Until an attempt starts, a further call to it is ignored as a
    // repeat of the last end.
    levelPassedThisAttempt = false;
    if (gameInput) gameInput->ConnectController();
    FlowKit::LevelStart(SavedLevel(), "");
    if (gameData->isBonusLevel) {
        // The bonus timer bar takes the level bar's place (the scene build showed it).
        if (bar) bar->DeactivateTab();
        gameData->targetsReadyToShot = true;
        // The flag makes the start wait for two events. If it is already set, the bonus level
        // starts here; if not, this call only sets it and the level does not start yet. Ball
        // spawning is not started on this path.
        if (gameData->isBonusLevelShipArrived)
            StartBonusLevel();
        else
            gameData->isBonusLevelShipArrived = true;
    } else if (BallSpawner* spawner = gameData->ballSpawner.Get()) {
        spawner->StartBallSpawning();
    }
    if (gameCamera) gameCamera->StartMoveAfterBoy();
    if (current && current->IsXMasLevel) {
        if (bar) bar->DeactivateTab();
        if (PerfectScoringUI* layer = gameUI ? gameUI->GetPerfectScoringUI() : nullptr) layer->DeactivateTab();
        gameData->targetsReadyToShot = true;
    }
}

// --- zone progression ---

void GameCore::TargetsOnPosition() {
    zoneFlowCalls.emplace_back("TargetsOnPosition");
    // LastBallHitted reads this flag to decide whether a boss can be finished; ZonePassed clears
    // it.
    gameData->targetsReadyToShot = true;
}

// Closes the current zone to further balls. The first report sets BoyChangingStage, without which
// LastBallHitted does not move the level on; the flag stays set until the batter reaches the next
// zone, so a report in between takes the repeat path.
void GameCore::LastBallPushed() {
    zoneFlowCalls.emplace_back("LastBallPushed");
    if (gameData->BoyChangingStage) {
        // A second report for the same zone: make sure the zone can end.
        if (Level* current = gameData->CurrentLevel.Get()) current->BreakAllTargets();
        return;
    }
    gameData->BoyChangingStage = true;
    if (BallSpawner* spawner = gameData->ballSpawner.Get()) {
        spawner->RemoveExistingBalls();
        spawner->StopBallSpawning();
    }
    // A car zone's bridge is laid at once, so the zone that reports its last target last may find
    // the batter already walking over it: stopping him there would hold the walk for ever.
    Boy* boy = gameData->boy.Get();
    if (boy && boy->IsMovingToNextZone()) return;
    gameData->BoyCanMove = false;
    if (boy) boy->ResetMovement();
}

void GameCore::LastBallHitted() {
    zoneFlowCalls.emplace_back("LastBallHitted");
    Level* current = gameData->CurrentLevel.Get();
    // Read before NextZone is called, so the camera decision at the end rests on the zone just
    // cleared and not on the one that follows.
    const bool final = current && current->isFinalZone();
    if (final && gameData->isBossFight) {
        // With a start health of 10: at 10 and targets not ready, the boss is untouched and
        // nothing happens. At 9 and not ready, the boss is not finished but the zone may still
        // advance. With targets ready, FinishBoss runs whatever the health.
        if (gameData->currentBossHealth >= gameData->CurrentBossStartHealth && !gameData->targetsReadyToShot) return;
        if (gameData->targetsReadyToShot) FinishBoss();
    }
    // Passes only after LastBallPushed has closed the zone, so a hit reported earlier cannot move
    // the level on.
    if (!gameData->BoyChangingStage) return;
    if (Boy* boy = gameData->boy.Get()) boy->StopSuperSwing();
    if (current) current->NextZone();
    if (!final && gameCamera) gameCamera->BridgeRotation();
}

void GameCore::NextStageBar() {
    zoneFlowCalls.emplace_back("NextStageBar");
    if (LevelBarShown())
        if (LevelProgressUI* bar = ProgressBar()) bar->NextStage();
    CheckForBossFight();
    if (gameData->levelType == GameData::LevelTypeBalloons && gameCamera) gameCamera->EarthQuake();
    // Holds the batter until MovePlayerToNextZone gives movement back for the crossing.
    gameData->BoyCanMove = false;
    if (gameUI && gameUI->IsFeverBarShown()) gameUI->HideFeverBar();
}

void GameCore::MovePlayerToNextZone(const engine::Vector3& position) {
    zoneFlowCalls.emplace_back("MovePlayerToNextZone");
    Boy* boy = gameData->boy.Get();
    // While crossing, the batter can move but does not count as playing. LevelPassedCheck returns
    // at once in this state, so the level cannot end on the bridge.
    gameData->boyIsPlaying = false;
    if (BatFreezesOnBridge() && boy) boy->FreezeBit(true);
    if (!gameData->DEBUG_noUI)
        if (MoneyUI* money = Manager(&GameManager::moneyUI)) money->ActivateTab();
    if (gameCamera) gameCamera->BridgeRotation();
    // Undoes the stop made by LastBallPushed and NextStageBar, and has to come before the walk is
    // ordered below.
    gameData->BoyCanMove = true;
    gameData->boyCurrentLifes = gameData->boyBasicLifes;
    if (boy) boy->MoveToNextZone(position);
}

// Reverses the crossing state set by MovePlayerToNextZone, then starts the balls and the next
// stage. The flags are restored first, so what starts below already finds the batter playing.
void GameCore::PlayerMovedToNextStage() {
    zoneFlowCalls.emplace_back("PlayerMovedToNextStage");
    if (BatFreezesOnBridge()) {
        if (Boy* boy = gameData->boy.Get()) boy->FreezeBit(false);
        if (gameInput) gameInput->ConnectController();
    }
    // NextStageBar hid the fever bar for the crossing. It returns only if some energy was kept;
    // with none, UpdateFever shows it at the next gain.
    if (gameData->energyCounter > 0 && !gameData->DEBUG_noUI && gameUI) gameUI->ShowFeverBar();
    gameData->BoyCanMove = true;
    // Must be cleared before spawning restarts: still set, the new zone's first LastBallPushed
    // would be taken for a second report and break its targets at once.
    gameData->BoyChangingStage = false;
    if (gameCamera) gameCamera->MainRotation();
    gameData->boyIsPlaying = true;
    if (MoneyUI* money = Manager(&GameManager::moneyUI)) money->DeactivateTabDelayed(2.0f);
    if (LevelProgressUI* bar = ProgressBar()) bar->ActivateCurrentPoint();
    if (BallSpawner* spawner = gameData->ballSpawner.Get()) spawner->StartBallSpawning();
    if (Level* current = gameData->CurrentLevel.Get()) {
        current->RemoveBridge();
        current->NextStage();
    }
    if (gameData->isBossFight && gameData->isBossRage && gameUI) gameUI->ShowBossHideHint();
}

// Ends play in the zone without moving on. Unlike LastBallPushed it does not set BoyChangingStage,
// so by itself it does not let LastBallHitted advance the level.
void GameCore::ZonePassed() {
    gameData->boyIsPlaying = false;
    gameData->boyCurrentLifes = gameData->boyBasicLifes;
    if (Boy* boy = gameData->boy.Get()) boy->ResetMovement();
    gameData->targetsReadyToShot = false;
    if (BallSpawner* spawner = gameData->ballSpawner.Get()) {
        spawner->StopBallSpawning();
        spawner->RemoveExistingBalls();
    }
}

// --- level end ---

void GameCore::LevelPassedCheck() {
    zoneFlowCalls.emplace_back("LevelPassedCheck");
    // Makes the check count once per stretch of play: the flag is cleared a few lines below, so a
    // second call returns here.
    if (!gameData->boyIsPlaying) return;
    Level* current = gameData->CurrentLevel.Get();
    if (current) current->FinalStage();
    gameData->boyIsPlaying = false;
    const bool dragon = current && current->isDragonLevel;
    // The delayed end is for levels without a chest. Outside the "Chest" cohort, a castle level
    // that is not a dragon level goes on to the chest, while a castle dragon level still ends by
    // the delay. In the "Chest" cohort all levels go on to the chest.
    if (gameData->MyCohort() != "Chest" && (gameData->currentEnemies != GameData::IsCastle || dragon)) {
        levelPassedDelayedRoutine = StartRoutine(LevelPassedDelayed());
        return;
    }
    if (Boy* boy = gameData->boy.Get()) boy->StopPowerUps();
    if (gameUI) gameUI->Flash();
    // The golden chest ends such a level by calling LevelPassed itself. Where nothing brought one
    // (an ordinary or dragon level of the "Chest" cohort, a boss level whose castle did not call
    // for it) it comes now, or the level would wait for good.
    if (!gameData->CurrentGoldenChest) ChestUnlocking();
    if (!gameData->CurrentGoldenChest) {
        engine::Log::Error("LevelPassedCheck: no golden chest could come; the level ends after the ordinary delay");
        levelPassedDelayedRoutine = StartRoutine(LevelPassedDelayed());
    }
}

engine::Routine GameCore::LevelPassedDelayed() {
    // Waits in real time because the closing shot slows the game: at a scale of 0.04, 1.5 s of
    // game time would last 37.5 s.
    co_await engine::WaitRealTime{1.5f};
    // A chest that came meanwhile (a bonus or onboarding level of the spaceship type calls for one
    // after this check) ends the level itself: this path stands down.
    if (gameData->CurrentGoldenChest || levelPassedThisAttempt) co_return;
    // Counts only the delays that really ended a level, not those that stood down above.
    ++levelPassedDelayedRuns;
    LevelPassed();
}

void GameCore::LevelPassed() {
    // Once per attempt: a second end would count the game and "level_complete" twice and open
    // the screen twice.
    if (levelPassedThisAttempt) {
        engine::Log::Warning("LevelPassed again in the same attempt: ignored");
        return;
    }
    levelPassedThisAttempt = true;
    // Taken once at the start, so the records and the analytics call below name the level just
    // played even though the saved level may rise near the end. After level 7, "level complete"
    // reports 7 and the save becomes 8.
    const int playedLevel = SavedLevel();
    if (NotificationCenter* notifications = gameData->notificationCenter.Get())
        if (playedLevel >= notifications->authorizeOnLevel) notifications->RequestAuthorizationIfShould();
    // Runs while the played level is still current, because leaving fever also restores that
    // level's sky colour.
    StopFeverMode();
    gameData->DEBUG_noUI = false;
    ShowDebugConsoleObject();
    if (gameData->isBossLevel) {
        if (gameUI) gameUI->HideBossFightBar();
        if (LevelProgressUI* bar = ProgressBar()) bar->ActivateTab();
    }
    Level* current = gameData->CurrentLevel.Get();
    const bool dragon = current && current->isDragonLevel;
    if (dragon) gameData->SetLastCompletedDragonLevel(playedLevel);
    gameData->BoyCanMove = false;
    if (gameInput) gameInput->DisconnectController();
    AudioManager* audio = gameData->audioManager.Get();
    // isOnBoardingLevel keeps its value for the rest of this method although the passed flag is
    // saved here; InitScene works it out anew at the next build. The saved level therefore does
    // not rise after onboarding.
    if (gameData->isOnBoardingLevel) {
        gameData->hittedBallsInOnboarding = 0.0f;
        if (audio) audio->PlayLevelPassedDelayed();
        gameData->SetOnBoardingPassed(true);
    } else {
        if (gameData->isBonusLevel) {
            // Stores the level number at which the bonus was played. That number does not advance,
            // so a bonus played at level 7 records 7 and leaves level 7 still to be played.
            gameData->SetLastBonusLevelWasAt(playedLevel);
            if (Boy* boy = gameData->boy.Get()) boy->ResetMovement();
            if (BallSpawner* spawner = gameData->ballSpawner.Get()) spawner->StopBallSpawning();
            if (Target* ship = gameData->CurrentBonusLevelShip.Get()) ship->BonusLevelShipLeave();
        }
        if (audio) audio->PlayLevelPassedDelayed();
        if (!gameData->isBonusLevel) NewSkinUnlockedChallengeCheck();
    }
    if (VibrationManager* haptics = gameData->vibrationManager.Get()) haptics->VibrateLevelPassed();
    // Onboarding, bonus and dragon levels count as games too, although they do not raise the saved
    // level.
    gameData->SetGamesPlayed(gameData->GamesPlayed() + 1);
    if (gameUI) {
        gameUI->ShowLevelPassed();
        gameUI->Flash();
    }
    FlowKit::LevelComplete(playedLevel, "");
    // Only ordinary levels, boss levels among them, move the progress on. It comes after
    // LevelComplete and the level-passed screen, so both run while the save still holds the level
    // just played.
    if (!gameData->isOnBoardingLevel && !gameData->isBonusLevel && !dragon) gameData->SetLevel(playedLevel + 1);
    if (ChallengesManager* challenges = gameData->challengesManager.Get()) challenges->CheckPlay15Games();
    EnableShopButtonOnMainScreen();
}
