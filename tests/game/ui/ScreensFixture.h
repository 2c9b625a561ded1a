#pragma once
// The real game scene with the interface system, and helpers that bring it to each screen
// through the flow's own operations (the play loop's levels end by the same calls).
#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"
#include "engine/ui/UiSystem.h"
#include "game/kit/localization/LocalizationData.h"
#include "game/kit/localization/QuilloKitLocalization.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/LevelPassedUI.h"
#include "game/ui/MainUI.h"
#include "tests/game/flow/FlowTestScene.h"

class ScreensFixture : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::InputControl::Reset();
        engine::InputControl::SetScreenSize({1080.0f, 1920.0f});
    }
    void TearDown() override {
        FlowTest::TearDown();
        engine::InputControl::Reset();
        QuilloKitSpace::QuilloKitLocalization::Reset();
    }
    engine::UiSystem& AddUi() { return engine->AddSystem<engine::UiSystem>(); }

    // The shipped text table, as the kit applies it (the language follows the device).
    static void LoadShippedTexts() {
        const auto text = engine::Resources::LoadText("kit/localization.json");
        ASSERT_TRUE(text.has_value());
        auto parsed = engine::ParseJson(*text);
        ASSERT_TRUE(parsed.has_value());
        QuilloKitSpace::QuilloKitLocalization::Setup(QuilloKitSpace::LocalizationData::ListFromJson(*parsed));
    }

    // Starts the attempt as the play control does.
    void Start() {
        Core().PlayButton();
        ASSERT_TRUE(Data().boyIsPlaying);
    }
    // Passes the level with `coins` earned in it (credited as the coin gains do).
    void PassWith(int coins) {
        Start();
        Data().CollectedCoinsOnCurrentLevel = coins;
        PassLevel();
    }
    // Loses the last life; the death screens open 2 s of game time later.
    void Die() {
        Start();
        Core().BombBoyHit();
        RunSeconds(2.1f);
    }
};
