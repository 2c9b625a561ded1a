#pragma once
// The real game scene for the interface tests, with a recording haptics backend, and HudProbe:
// the one place the tests read what the overlays and bars show (floating words and texts with
// their strings and colours, the fever bar's fill and visibility, the flash, the level bar's
// layout, stripes and points).
#include <memory>
#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/math/Random.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VibrationManager.h"
#include "game/ui/FeverUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/PerfectScoringUI.h"
#include "tests/game/flow/FlowTestScene.h"

// Keeps the log lines written while it lives.
class LogLines {
public:
    LogLines() {
        id_ = engine::Log::Subscribe([this](engine::LogLevel, const std::string& line) { lines_.push_back(line); });
    }
    ~LogLines() { engine::Log::Unsubscribe(id_); }
    bool Contains(const std::string& part) const {
        for (const auto& l : lines_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    int Count(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines_) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    int id_ = 0;
    std::vector<std::string> lines_;
};

class HudTest : public FlowTest {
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
        gm = nullptr;
    }

    LevelProgressUI& Bar() { return *gm->levelProgressUI; }
    PerfectScoringUI& Layer() { return *gm->perfectScoringUI; }
    // The floating words and texts on screen now.
    std::vector<PerfectScoringUI::FloatingText> Texts() { return gm->perfectScoringUI->ActiveTexts(); }
    std::vector<PerfectScoringUI::FloatingText> TextsOf(const std::string& kind) {
        std::vector<PerfectScoringUI::FloatingText> out;
        for (auto& t : Texts())
            if (t.kind == kind) out.push_back(t);
        return out;
    }
    // The layout on screen, or "none".
    std::string ShownLayout() {
        std::string shown = "none";
        for (auto l : kLayouts)
            if (Bar().LayoutShown(l)) shown = shown == "none" ? LevelProgressUI::LayoutName(l) : shown + "+" + LevelProgressUI::LayoutName(l);
        return shown;
    }
    // Builds the scene for a returning player at level, drawing again (other seeds) until the
    // level's template has at least `zones` zones, and plays that many (0: as the template says).
    void BuildWithZones(int level, int zones) {
        for (std::uint32_t seed = 1; seed < 40; ++seed) {
            if (gm) {
                TearDown();
                SetUp();
            }
            engine::Random::Seed(seed);
            WriteReturningPlayer(level);
            Build();
            if (zones == 0) return;
            if (static_cast<int>(CurrentLevel().playZones.size()) >= zones) {
                CurrentLevel().finalZone = zones;
                return;
            }
        }
        FAIL() << "no level template with " << zones << " zones at level " << level;
    }
    // Starts the attempt as the play control does.
    void Start() {
        Core().PlayButton();
        ASSERT_TRUE(Data().boyIsPlaying);
    }
    // --- sounds and pulses: what the managers played, one helper each ---
    // Clips played since the last Forget whose name starts with prefix ("bit_hit_" for the set).
    int Played(const std::string& prefix) const {
        int n = 0;
        for (const auto& p : gm->audioManager->played) n += p.clip.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    size_t Pulses(engine::HapticKind kind) const { return haptics->Count(kind); }
    void Forget() {
        gm->audioManager->played.clear();
        gm->audioManager->calls.clear();
        haptics->Clear();
    }
    // The fever bar.
    FeverUI& Fever() { return *gm->gameUI->FeverUI(); }

    // A ball of the current zone returned: the flow counts it and the bar takes the progress.
    void HitBall() { Core().NotPerfectHit(engine::Vector3(0.0f, 1.0f, 12.0f)); }

    static constexpr LevelProgressUI::Layout kLayouts[] = {LevelProgressUI::Layout::Normal, LevelProgressUI::Layout::Easy,
                                                           LevelProgressUI::Layout::Boss, LevelProgressUI::Layout::OneStage};
    engine::RecordingHaptics* haptics = nullptr;
};
