// GameCore: the next attempt, clearing the scene, days played and the interface buttons.
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "game/ads/AdManager.h"
#include "game/audio/AudioManager.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSpawner.h"
#include "game/batter/Boy.h"
#include "game/batter/GameCamera.h"
#include "game/characters/ChallengesManager.h"
#include "game/data/GameData.h"
#include "game/flow/FlowKit.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/world/Animal.h"
#include "game/world/GoldenChestAnimator.h"
#include "game/world/Level.h"
#include "game/world/Target.h"

namespace {

// Takes an object out of play at once (its routines stop, searches skip it) and destroys it at
// the end of the frame, so the next level can be built in the same frame.
void Remove(engine::Object* object) {
    if (!object) return;
    object->SetActive(false);
    engine::Destroy(object);
}

AdManager* Ads() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->adManager.Get() : nullptr;
}

}  // namespace

// --- next attempt ---

void GameCore::NextLevelButton() {
    TapFeedback();
    const bool noAdAfterOnboarding = gameData->isOnBoardingLevel && gameData->MyCohort() == "NoAdsAfterOnBoarding";
    AdManager* ads = Ads();
    if (gameData->DEBUG_showAds && !noAdAfterOnboarding && ads) {
        ads->ShowGameOverNextAd();
        return;
    }
    ResetGame(gameData->IsDragonLevelAvailable(), true, false);
}

void GameCore::RestartButton() {
    gameData->SetGamesPlayed(gameData->GamesPlayed() + 1);
    TapFeedback();
    AdManager* ads = Ads();
    if (gameData->DEBUG_showAds && ads) {
        ads->ShowGameOverReplayAd();
        return;
    }
    ResetGame(gameData->IsDragonLevelAvailable(), true, false);
}

void GameCore::ResetGame(bool dragonLevel, bool updateSettings, bool forcedSpaceLevel) {
    if (gameCamera) {
        gameCamera->StopLastHitCam();
        gameCamera->StopMoveAfterBoy();
        gameCamera->ResetPositionHard();
        gameCamera->StockPosition();
    }
    ClearScene();
    InitScene(dragonLevel, forcedSpaceLevel);
    if (gameUI) {
        gameUI->ShowMainScreen(dragonLevel && !forcedSpaceLevel, updateSettings);
        gameUI->Flash();
    }
}

void GameCore::DEBUG_ResetLevel() {
    if (gameCamera) {
        gameCamera->StopMoveAfterBoy();
        gameCamera->ResetPositionHard();
        gameCamera->StockPosition();
    }
    ClearScene();
    InitScene(gameData->IsDragonLevelAvailable(), false);
    if (gameUI) gameUI->ShowMainScreen(gameData->IsDragonLevelAvailable(), true);
}

void GameCore::ClearScene() {
    if (Boy* boy = gameData->boy.Get()) boy->DestroyClones();
    if (GoldenChestAnimator* chest = gameData->CurrentGoldenChest.Get()) Remove(&chest->GetObject());
    // Freed animals hover at the scene's root; caged ones go with their level anyway.
    for (Animal* animal : engine::FindObjectsOfType<Animal>(true))
        if (!animal->GetObject().IsDestroyQueued()) Remove(&animal->GetObject());
    ClearVariables();
    gameData->isBossFight = false;
    gameData->isBossRage = false;
    if (Target* boss = gameData->CurrentBossShip.Get()) Remove(&boss->GetObject());
    gameData->CurrentBossShip.Reset();
    gameData->isBossLevel = false;
    gameData->targetsReadyToShot = false;
    gameData->isBonusLevelShipArrived = false;
    if (Target* ship = gameData->CurrentBonusLevelShip.Get()) Remove(&ship->GetObject());
    StopRoutine(bossRageRoutine);
    // The bonus timer of a lost attempt must not run on into the next one.
    StopRoutine(bonusLevelTimerRoutine);
    if (BallSpawner* spawner = gameData->ballSpawner.Get()) {
        spawner->StopBallSpawning();
        spawner->HardRemoveExistingBalls();
    }
    GameManager* gm = GameManager::instance();
    if (PerfectScoringUI* words = gm ? gm->perfectScoringUI.Get() : nullptr) words->ClearScreen();
    // A bomb death never stops fever, so nothing else would take the bar off the next screens; and
    // the walk and spin loops end only when stopped, so a scene rebuilt mid-walk kept its steps.
    if (gameUI && gameUI->IsFeverBarShown()) gameUI->HideFeverBar();
    if (AudioManager* audio = gameData->audioManager.Get()) {
        audio->StopPlayFootstep();
        audio->StopPlayWoosh();
    }
    if (gameUI) {
        gameUI->HideBossFightBar();
        // A death on the first boss level must not leave "hide" or "attack" over the next screens.
        gameUI->HideBossHints();
    }
    if (gameCamera) gameCamera->StopMoveAfterBoy();
    if (Level* current = gameData->CurrentLevel.Get()) Remove(&current->GetObject());
    DeleteAllBallsHard();
    ClearParticles();
}

void GameCore::ClearVariables() {
    gameData->perfect = 0;
    gameData->energyCounter = 0;
    gameData->HitCount = 0;
    gameData->UserHitCount = 0;
    gameData->BallsSpawned = 0;
    gameData->BombsSpawned = 0;
    gameData->SequenceShotSpawned = 0;
    gameData->PowerUpSpawned = 0;
    gameData->PowerUpPicked = 0;
    gameData->PerfectHitCount = 1;
    gameData->UnlockedCharacterID = 0;
    gameData->CollectedCoinsOnCurrentLevel = 0;
    gameData->BoyChangingStage = false;
    gameData->reasonPlayerDied = "null";
    gameData->powerUpName = "null";
    gameData->UnlockedCharacterName = "null";
    gameData->NewSkinUnlockedFlag = false;
    gameData->RewardedCharacterChance = false;
    // The batter's and the balls' routines clear these at the end of a swing or a mark; a scene
    // rebuilt mid-swing kills those routines, and a flag left set would stop every later batter
    // from turning (counter hit) or make his body strike like a bat (super swing).
    gameData->BoyPerformsCounterHit = false;
    gameData->BoySuperSwing = false;
    gameData->BoyPerformsSuperSwing = false;
    gameData->BallForCounterHit.Reset();
    gameData->CounterHitOnboardingShown = false;
}

void GameCore::ClearParticles() {
    engine::Object* parent = gameData->ParticleParent.Get();
    if (!parent) return;
    const std::vector<engine::Object*> children = parent->transform.Children();
    for (engine::Object* child : children) engine::Destroy(child);
}

void GameCore::DeleteAllBallsHard() {
    for (Ball* ball : engine::FindObjectsOfType<Ball>(false)) ball->GetObject().SetActive(false);
}

// --- days played ---

void GameCore::UpdateDaysPlayed() { UpdateDaysPlayedOn(engine::Device::LocalNow().dayOfYear); }

void GameCore::UpdateDaysPlayedOn(int dayOfYear) {
    const int last = gameData->LastPlayingDate();
    const int gap = std::abs(last - dayOfYear);
    if (gap == 1 || (gap >= 2 && last >= 364 && dayOfYear == 1)) {
        gameData->SetDaysPlayed(dayOfYear, gameData->DaysPlayedInARow() + 1);
        if (ChallengesManager* challenges = gameData->challengesManager.Get()) {
            challenges->Check2DaysInARow();
            challenges->Check7DaysInARow();
        }
    } else if (last == dayOfYear) {
        // Second launch on the same day: nothing changes.
    } else {
        gameData->SetDaysPlayed(dayOfYear, 1);
    }
}

// --- interface buttons ---

void GameCore::SoundButton() {
    gameData->SetSound(!gameData->Sound());
    if (gameUI) gameUI->UpdateSoundButton();
    TapFeedback();
}

void GameCore::VibrationButton() {
    gameData->SetVibration(!gameData->Vibration());
    if (gameUI) gameUI->UpdateVibrationButton();
    TapFeedback();
}

void GameCore::SettingsButton() {
    if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayTap();
    if (gameUI) gameUI->ToggleSettings();
}

void GameCore::GDPRButton() {
    if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayTap();
    FlowKit::ShowGDPRPopup();
}

void GameCore::ShopButtonPressed() {
    if (!gameUI) return;
    gameUI->ShowShopScreen();
    gameUI->HideMainScreen();
}

void GameCore::GetUnlockedCharacterButton() {
    const int index = gameData->CurrentUnlockedCharacterIndex();
    gameData->SetSkinIndex(index);
    gameData->SetSkinUnlocked(index, true);
    // Granted: the character leaves the level-won list, or every unlock level would grant it again.
    std::vector<int> rest = gameData->FreeSkinsForAd();
    if (!rest.empty() && rest.front() == index) {
        rest.erase(rest.begin());
        gameData->SetFreeSkinsForAd(std::move(rest));
    }
}
