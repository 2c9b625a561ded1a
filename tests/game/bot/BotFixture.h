#pragma once
// The real game scene with the shipped content, headless, with the systems play needs (physics
// and the interface) and the bot feeding the pointer once a frame, as the app does.
#include <fstream>
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "game/bot/Bot.h"
#include "tests/game/flow/FlowTestScene.h"

class BotTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::InputControl::Reset();
        engine::InputControl::SetScreenSize({kWidth, kHeight});
        engine->AddSystem<engine::PhysicsWorld>();
        engine->AddSystem<engine::UiSystem>();
    }
    void TearDown() override {
        engine::InputControl::SetPointerObserver({});
        bot.reset();
        engine::InputControl::Reset();
        FlowTest::TearDown();
    }

    // Builds the scene and the bot (attempts < 0: no limit) and lets the scene settle.
    void StartBot(int attempts) {
        Build();
        Data().DEBUG_showAds = false;
        bot = std::make_unique<Bot>(*engine, attempts);
        engine->RunFrames(2);
    }
    // One frame as the app runs it: the edges cleared, the bot's events, the frame.
    void Frame() {
        engine::InputControl::BeginFrame();
        bot->BeforeFrame();
        engine->RunFrames(1);
    }
    // Frames until done() or the limit; false at the limit.
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int f = 0; f < frames; ++f) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    nlohmann::json SavedRecord() const {
        std::ifstream in(dir.Path() / "data" / "USER_DATA.json");
        return nlohmann::json::parse(in, nullptr, false);
    }

    static constexpr float kWidth = 1080.0f;
    static constexpr float kHeight = 1920.0f;
    std::unique_ptr<Bot> bot;
};
