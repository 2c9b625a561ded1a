#pragma once
// The game's haptic pulses, one per game event. Each operation does nothing unless the saved
// vibration switch is on, and otherwise asks engine::Haptics for one pulse of its kind (controller
// rumble in a window, nothing headless, a recording backend in tests). There is no fallback to a
// plain vibration where the backend cannot produce the pulse.
#include "engine/core/RecentList.h"
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/haptics/HapticKind.h"

class GameData;

class VibrationManager : public engine::Component {
public:
    // Takes gameData from GameManager.
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // No effect: the haptics backend needs no set-up.
    void InitVibration();

    // Play, next-level, restart, sound and vibration controls: selection.
    void VibrateTap();
    // The bat hits a ball outside fever, a boss-rage ball is hit, a power-up ends: light impact.
    void VibrateHit();
    // A coin is collected: light impact.
    void VibrateCoin();
    // A ball or bomb hurts the batter: warning.
    void VibrateHurt();
    // A perfect hit, a hit in fever, a power-up takes effect: medium impact.
    void VibratePerfect();
    // The level is passed (and again with the delayed level-passed sound): success.
    void VibrateLevelPassed();
    // Offered, not called by the game: medium impact.
    void VibrateStagePassed();
    // Game over: failure.
    void VibrateLevelFail();
    // A target is hit by a ball or a bomb: heavy impact.
    void VibrateShipBroke();

    // The operations that pulsed, in order ("VibrateTap", ...), for tests and the debug console.
    engine::RecentList<std::string> calls;

private:
    void Pulse(const char* operation, engine::HapticKind kind);

    bool initialized_ = false;
    engine::Ref<GameData> gameData;
};
