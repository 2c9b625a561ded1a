// GameCore: fever (the energy a streak builds, the few seconds in which the batter is protected
// and fastest) and the slow-motion routines that give hits their weight. Every change of the game
// time scale goes with the physics step 0.02 s x the scale, so physics keeps fifty steps per
// second of game time whatever the scale.
#include <algorithm>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "game/batter/Boy.h"
#include "game/batter/GameCamera.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/FeverUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/world/Level.h"

namespace {

constexpr float kPhysicsStepAtScale1 = 0.02f;

PerfectScoringUI* Words() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->perfectScoringUI.Get() : nullptr;
}

// One frame of a recovery: the increment, with the scale set to exactly 1 once it passes 1.
float Recover(float s, float increment) { return std::min(1.0f, s + increment); }

}  // namespace

void GameCore::SetTimeScale(float scale) {
    engine::Time::SetTimeScale(scale);
    engine::Time::SetPhysicsStep(kPhysicsStepAtScale1 * scale);
}

void GameCore::NormalTime() { SetTimeScale(1.0f); }

// --- fever energy ---

void GameCore::UpdateFever(const engine::Vector3& position) {
    if (SavedLevel() <= 1 || gameData->FeverMode) return;
    ::FeverUI* bar = gameUI ? gameUI->FeverUI() : nullptr;
    if (gameData->energyCounter == 0 && !gameData->DEBUG_noUI && gameUI) gameUI->ShowFeverBar();
    if (gameData->energyCounter < gameData->maxEnergyCounter) gameData->energyCounter += 1;
    NotifySpeedUP(position);
    const int max = gameData->maxEnergyCounter;
    if (bar) bar->UpdateProgress(max > 0 ? static_cast<float>(gameData->energyCounter) / static_cast<float>(max) : 1.0f);
    if (gameData->energyCounter == max) {
        StartFeverMode();
        return;
    }
    if (Boy* boy = gameData->boy.Get()) boy->UpdatePerfect(gameData->energyCounter > max / 2 ? 2 : 1);
}

void GameCore::NotifySpeedUP(const engine::Vector3& position) {
    PerfectScoringUI* words = Words();
    if (gameData->energyCounter < gameData->maxEnergyCounter) {
        if (words)
            words->SpawnFloatingScore("SpeedUp <color=red>x" + std::to_string(gameData->energyCounter) + "</color>",
                                      position + engine::Vector3(0.0f, 2.0f, 0.0f));
    } else if (gameData->energyCounter == gameData->maxEnergyCounter) {
        SlowMotion();
        if (words) words->SpawnFloatingScore("Fever", position);
    }
}

// --- fever mode ---

void GameCore::StartFeverMode() {
    Hit("StartFeverMode");
    // The field of view follows the fever state, so the state is set first: asked before it, the
    // camera would keep the normal view for the whole fever.
    gameData->FeverMode = true;
    RefreshFov();
    if (gameUI)
        if (::FeverUI* bar = gameUI->FeverUI()) bar->FeverModeOn();
    if (Level* current = gameData->CurrentLevel.Get()) current->SetSkyColorToFever();
    if (gameUI) gameUI->Flash();
    if (Boy* boy = gameData->boy.Get()) boy->UpdatePerfect(5);
    StopRoutine(feverRoutine);
    feverRoutine = StartRoutine(FeverRoutine());
}

engine::Routine GameCore::FeverRoutine() {
    float elapsed = 0.0f;
    while (true) {
        // The fever clock stands still while the batter crosses a bridge or cannot move.
        if (gameData->boyIsPlaying && gameData->BoyCanMove) {
            elapsed += engine::Time::DeltaTime();
            if (gameUI && gameData->feverTimer > 0.0f)
                if (::FeverUI* bar = gameUI->FeverUI()) bar->UpdateProgress((gameData->feverTimer - elapsed) / gameData->feverTimer);
        }
        if (elapsed >= gameData->feverTimer) {
            StopFeverMode();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void GameCore::StopFeverMode() {
    Hit("StopFeverMode");
    StopRoutine(feverRoutine);
    if (gameUI) {
        if (::FeverUI* bar = gameUI->FeverUI()) bar->FeverModeOff();
        gameUI->HideFeverBar();
    }
    gameData->energyCounter = 0;
    if (Boy* boy = gameData->boy.Get()) boy->UpdatePerfect(1);
    if (gameData->FeverMode) {
        if (gameUI) gameUI->Flash();
        if (Level* current = gameData->CurrentLevel.Get()) current->SetSkyColorToDefault();
        gameData->FeverMode = false;
        RefreshFov();
    }
}

void GameCore::RefreshFov() {
    if (!gameCamera) return;
    gameCamera->UpdateFov();
    // A zoom chose its way back when it started; restarted, it returns to the view of the new
    // state instead of leaving the fever view on after fever (or the normal view in fever).
    if (gameCamera->IsZooming()) gameCamera->CounterHitFov();
}

// --- slow motion (one handle: the newest routine wins) ---

void GameCore::SlowMotion() {
    Hit("SlowMotion");
    StopRoutine(slowMotionRoutine);
    slowMotionRoutine = StartRoutine(SlowMotionRoutine(gameData->perfect));
}

void GameCore::SlowMotionSlight() {
    Hit("SlowMotionSlight");
    StopRoutine(slowMotionRoutine);
    slowMotionRoutine = StartRoutine(SlowMotionHoldRoutine(0.1f, 0.015f));
}

void GameCore::SlowMotionPerfet() {
    Hit("SlowMotionPerfet");
    StopRoutine(slowMotionRoutine);
    slowMotionRoutine = StartRoutine(SlowMotionHoldRoutine(0.05f, 0.03f));
}

void GameCore::SlowMotionCounterHitOnboarding(float timeScale) {
    Hit("SlowMotionCounterHitOnboarding");
    // The tutorial's scale holds until it is hidden: a recovery still running would lift it.
    StopRoutine(slowMotionRoutine);
    SetTimeScale(timeScale);
}

engine::Routine GameCore::SlowMotionRoutine(int streak) {
    const float p = static_cast<float>(streak);
    SetTimeScale(std::min(0.04f, 0.04f - std::min(p / 2000.0f, 0.025f)));
    co_await engine::WaitRealTime{std::max(0.0f, std::min(p / 100.0f, 0.1f))};
    SetTimeScale(std::max(0.05f, 0.05f + std::min(p / 300.0f, 0.075f)));
    const float lifted = static_cast<float>(std::clamp(streak, 1, 20));
    while (engine::Time::TimeScale() < 1.0f) {
        co_await engine::NextFrame{};
        const float s = engine::Time::TimeScale();
        if (s >= 1.0f) break;
        SetTimeScale(s < 0.2f ? Recover(s, s / 50.0f + 0.02f) : Recover(s, s / 40.0f + lifted / 400.0f));
    }
    NormalTime();
}

engine::Routine GameCore::SlowMotionHoldRoutine(float hold, float step) {
    SetTimeScale(0.04f);
    co_await engine::WaitRealTime{hold};
    // Normal time set meanwhile (game over) ends the routine at its next step.
    while (engine::Time::TimeScale() < 1.0f) {
        const float s = engine::Time::TimeScale();
        SetTimeScale(Recover(s, s / 50.0f + step));
        if (engine::Time::TimeScale() >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    NormalTime();
}
