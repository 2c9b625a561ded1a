#pragma once
// The executable's headless start-up, run in-process with every pointer event recorded into a
// script that the real executable replays (--replay-input). A test steers it frame by frame
// through frame_ and engine_; the script's frame numbers are frame_.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/input/Input.h"
#include "engine/input/PointerScript.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GameData.h"
#include "game/flow/GameBoot.h"

namespace testing_support {

class RecordedRun {
public:
    struct Setup {
        std::filesystem::path dir;     // the data folder
        std::filesystem::path script;  // where the pointer script is written
        unsigned seed = 0;
        const char* date = "";         // YYYY-MM-DD
        std::string cohort;            // "" for the player's own
        engine::Vector2 screen;        // window pixels
        bool logFile = false;          // write dir/backswing.log as the executable does
    };

    explicit RecordedRun(const Setup& setup) : logFile_(setup.logFile) {
        engine::Paths::SetDataFolder(setup.dir);
        if (logFile_) engine::Log::OpenFile((setup.dir / "backswing.log").string());
        engine::Random::Seed(setup.seed);
        const auto date = engine::Device::ParseDate(setup.date);
        engine::Device::SetDateOverride(date->year, date->month, date->day);
        GameData::SetCohortOverride(setup.cohort);
        recorder_.Start(setup.script, [this] { return static_cast<long long>(frame_); });
        engine::EngineOptions eo;
        eo.headless = true;
        engine_ = std::make_unique<engine::Engine>(eo);
        engine::Device::SetClock([] { return engine::Time::RealTimeSinceStart(); });
        engine::AudioSystemOptions audio;
        audio.openDevice = false;
        engine_->AddSystem<engine::AudioSystem>(audio);
        engine_->AddSystem<engine::HapticsSystem>();
        engine_->AddSystem<engine::PhysicsWorld>();
        engine_->AddSystem<engine::UiSystem>();
        engine::InputControl::SetScreenSize(setup.screen);
        GameBoot::RegisterScenes(*engine_);
        std::string error;
        started_ = GameBoot::Start(*engine_, &error);
        EXPECT_TRUE(started_) << error;
    }
    ~RecordedRun() {
        recorder_.Stop();
        engine_.reset();
        GameData::SetCohortOverride("");
        engine::Device::ResetForTests();
        if (logFile_) engine::Log::CloseFile();
        engine::Paths::SetDataFolder({});
    }
    RecordedRun(const RecordedRun&) = delete;
    RecordedRun& operator=(const RecordedRun&) = delete;

protected:
    std::unique_ptr<engine::Engine> engine_;
    engine::PointerRecorder recorder_;
    bool started_ = false;
    int frame_ = 0;

private:
    bool logFile_;
};

}  // namespace testing_support
