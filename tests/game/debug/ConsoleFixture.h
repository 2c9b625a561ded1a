#pragma once
// The real game scene with its debug console, headless, from a temporary data folder.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/ui/UiSystem.h"
#include "game/debug/DebugConsole.h"
#include "game/world/PowerUpsManager.h"
#include "tests/game/flow/FlowTestScene.h"

class ConsoleTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The shipped content once per program: it also keeps the console's name lists.
        static const bool loaded = [] {
            std::string error;
            const bool ok = GameBoot::LoadContent(&error);
            EXPECT_TRUE(ok) << error;
            return ok;
        }();
        ASSERT_TRUE(loaded);
        ui = &engine->AddSystem<engine::UiSystem>();
    }
    void TearDown() override {
        DebugConsole::SetMenuSwitch(false);
        FlowTest::TearDown();
    }

    // A returning player on `level` with the console's menu on (as --debug-console does).
    void BuildWithMenu(int level = 3, bool menu = true) {
        WriteReturningPlayer(level);
        DebugConsole::SetMenuSwitch(menu);
        Build();
        engine->RunFrames(1);
    }

    DebugConsole& Console() { return *UI().DebugConsoleUI(); }
    PowerUpsManager& PowerUps() { return *gm->powerUpsManager; }
    int Recorded(const std::vector<std::string>& calls, const std::string& call) {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    // The saved progress as the file holds it now.
    nlohmann::json SavedFile() {
        auto text = engine::Files::ReadText(dir.Path() / "data" / "USER_DATA.json");
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    }
    // The interface dump's buttons and labels whose path runs through the console.
    int ConsoleEntriesInDump() {
        const nlohmann::json dump = nlohmann::json::parse(ui->DumpJson());
        int n = 0;
        for (const char* kind : {"buttons", "labels"})
            for (const auto& entry : dump[kind])
                if (entry.value("path", "").find(DebugConsole::kRootName) != std::string::npos) ++n;
        return n;
    }
    bool DumpHasButton(const std::string& name) {
        const nlohmann::json dump = nlohmann::json::parse(ui->DumpJson());
        for (const auto& b : dump["buttons"])
            if (b.value("name", "") == name) return true;
        return false;
    }

    engine::UiSystem* ui = nullptr;
};
