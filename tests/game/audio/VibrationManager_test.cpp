// VibrationManager: one pulse of the event's kind through the haptics backend, none while the
// vibration switch is off.
#include <gtest/gtest.h>

#include "tests/game/audio/AudioTestScene.h"

namespace {

using engine::HapticKind;

// Calls the operations of VibrationManager through a table of member pointers and compares what
// the recording backend received with the kind in each row. The same table serves both tests: with
// the switch on, each call is judged alone after clearing the records; with it off, the whole
// table runs first and the records must still be empty.
struct Pulse {
    const char* name;
    void (VibrationManager::*operation)();
    HapticKind kind;
};

const Pulse kPulses[] = {
    {"VibrateTap", &VibrationManager::VibrateTap, HapticKind::Selection},
    {"VibrateHit", &VibrationManager::VibrateHit, HapticKind::LightImpact},
    {"VibrateCoin", &VibrationManager::VibrateCoin, HapticKind::LightImpact},
    {"VibrateHurt", &VibrationManager::VibrateHurt, HapticKind::Warning},
    {"VibratePerfect", &VibrationManager::VibratePerfect, HapticKind::MediumImpact},
    {"VibrateLevelPassed", &VibrationManager::VibrateLevelPassed, HapticKind::Success},
    {"VibrateStagePassed", &VibrationManager::VibrateStagePassed, HapticKind::MediumImpact},
    {"VibrateLevelFail", &VibrationManager::VibrateLevelFail, HapticKind::Failure},
    {"VibrateShipBroke", &VibrationManager::VibrateShipBroke, HapticKind::HeavyImpact},
};

class VibrationManagerTest : public AudioTest {
protected:
    // Forget comes last, so nothing recorded while the scene was being built counts as a pulse of
    // the test.
    void SetUp() override {
        AudioTest::SetUp();
        WriteReturningPlayer(3);
        Build();
        Forget();
    }
};

TEST_F(VibrationManagerTest, EachEventGivesOnePulseOfItsKind) {
    for (const Pulse& p : kPulses) {
        Forget();
        (Vibration().*p.operation)();
        // Comparing the whole list also catches a second pulse, which a search for the kind would
        // miss.
        EXPECT_EQ(haptics->Kinds(), std::vector<HapticKind>{p.kind}) << p.name;
    }
}

TEST_F(VibrationManagerTest, NothingWhileVibrationIsOff) {
    Data().SetVibration(false);
    for (const Pulse& p : kPulses) (Vibration().*p.operation)();
    Vibration().InitVibration();
    EXPECT_TRUE(haptics->Records().empty());
    EXPECT_TRUE(Vibration().calls.empty());
    // The engine-wide switch sits under the game's: with it off nothing is felt either.
    Data().SetVibration(true);
    engine::Haptics::SetEnabled(false);
    Vibration().VibrateHurt();
    // The switch belongs to the engine and not to this scene, so it is turned back on before later
    // tests need it.
    engine::Haptics::SetEnabled(true);
    EXPECT_TRUE(haptics->Records().empty());
}

}  // namespace
