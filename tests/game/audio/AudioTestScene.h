#pragma once
// The real game scene with a recording haptics backend, for the sound and pulse tests. Sounds are
// read from AudioManager::played (clip names and volume factors), pulses from the backend.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHaptics.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VibrationManager.h"
#include "tests/game/flow/FlowTestScene.h"

class AudioTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        auto backend = std::make_unique<engine::RecordingHaptics>();
        haptics = backend.get();
        engine::Haptics::SetBackend(std::move(backend));
    }
    void TearDown() override {
        engine::Haptics::SetBackend(nullptr);
        haptics = nullptr;
        FlowTest::TearDown();
    }

    AudioManager& Audio() { return *gm->audioManager; }
    VibrationManager& Vibration() { return *gm->vibrationManager; }
    // Names of the clips played since the last Forget.
    std::vector<std::string> Clips() const {
        std::vector<std::string> out;
        for (const auto& p : gm->audioManager->played) out.push_back(p.clip);
        return out;
    }
    int ClipCount(const std::string& name) const {
        const auto clips = Clips();
        return static_cast<int>(std::count(clips.begin(), clips.end(), name));
    }
    // Clips whose name starts with prefix ("bit_hit_" for any of the set).
    int ClipsStartingWith(const std::string& prefix) const {
        int n = 0;
        for (const auto& c : Clips()) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    void Forget() {
        gm->audioManager->played.clear();
        gm->audioManager->calls.clear();
        haptics->Clear();
    }

    engine::RecordingHaptics* haptics = nullptr;
};
