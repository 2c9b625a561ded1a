#pragma once
// The real game scene for the boss, bonus and power-up tests, with the few reads they share:
// what the recording sound and overlay stand-ins were asked (one place, so they can be pointed
// at the real overlays later), the hints on screen, and a scripted revive.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/balls/BallSpawner.h"
#include "game/batter/GameInput.h"
#include "game/ui/BonusLevelBarUI.h"
#include "game/ui/BonusLevelProgress.h"
#include "game/ui/BossFightBarUI.h"
#include "game/ui/BossFightOnboardingUI.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/world/PowerUpsManager.h"
#include "tests/game/flow/FlowTestScene.h"

class BossTest : public FlowTest {
protected:
    // --- the one place that reads the recording stand-ins ---
    int Sounds(const std::string& name) const {
        const auto& calls = gm->audioManager->calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }
    std::vector<std::string> FloatingTexts() const {
        std::vector<std::string> texts;
        for (const auto& s : gm->perfectScoringUI->spawned) texts.push_back(s.text);
        return texts;
    }

    // --- the real bars ---
    BossFightBarUI& HealthBar() { return *UI().BossFightBarUI(); }
    BossFightOnboardingUI& Hints() { return *UI().BossFightOnboardingUI(); }
    BonusLevelProgress& TimerBar() { return *UI().BonusLevelProgress(); }
    BonusLevelBarUI& Strip() { return *UI().BonusLevelBarUI(); }
    PowerUpsManager& PowerUps() { return *Data().powerUpsManager; }

    // The first zone is won; on a boss level the fight starts as the last zone comes in.
    void ReachLastZone() {
        while (!CurrentLevel().isFinalZone()) {
            ClearCurrentZone();
            if (CurrentLevel().isFinalZone()) return;
            ASSERT_TRUE(CrossBridge());
        }
    }
    // The batter is over the bridge and the boss has arrived (targets on position).
    bool BossOnPosition() {
        if (!CrossBridge()) return false;
        return engine->RunUntil([&] { return Data().targetsReadyToShot; }, 60 * 8);
    }

    // The revive reward: the game's own when it exists, else its steps as the continue flow
    // takes them, ending with the bonus resume.
    template <class Core = GameCore>
    void Revive() {
        Core& core = Core_();
        if constexpr (requires(Core& c) { c.ResurrectBoy(); }) {
            core.ResurrectBoy();
        } else {
            GameData& d = Data();
            float x = 0.0f;
            if (Boy* old = d.boy.Get()) {
                x = old->GetTransform().Position().x;
                engine::Object* parent = old->GetTransform().Parent();
                engine::Object* character = parent ? parent : &old->GetObject();
                character->SetActive(false);
                engine::Destroy(character);
            }
            CurrentLevel().SpawnNewBoy(x);
            d.boyIsPlaying = d.BoyCanMove = d.boyIsAlive = true;
            d.boyWasKilled = false;
            d.boyCurrentLifes = d.boyBasicLifes;
            gm->GetGameInput()->ConnectController();
            if (Boy* fresh = d.boy.Get()) fresh->ResetMovement();
            Camera().StartMoveAfterBoy();
            d.targetsReadyToShot = true;
            Spawner().StartBallSpawning();
            UI().ShowInGameUI();
            core.ResumeBonusLevel();
        }
    }

private:
    GameCore& Core_() { return Core(); }
};
