/*
 * Appends one name to the calls list per haptic operation, so tests can read back which ones ran
 * and in what order.
 */
#include "game/audio/VibrationManager.h"

// Calling it again changes nothing, as the flag is only set to true.
void VibrationManager::Initialize() {
    // not yet built: everything but being wired.
    initialized_ = true;
}

// None of these operations tests initialized_, so a call made before Initialize is recorded too.
void VibrationManager::Tap() { calls.push_back("Tap"); }
void VibrationManager::Hurt() { calls.push_back("Hurt"); }
void VibrationManager::LevelPassed() { calls.push_back("LevelPassed"); }
void VibrationManager::LevelFail() { calls.push_back("LevelFail"); }
void VibrationManager::VibrateHit() { calls.push_back("VibrateHit"); }
void VibrationManager::VibratePerfect() { calls.push_back("VibratePerfect"); }
void VibrationManager::VibrateCoin() { calls.push_back("VibrateCoin"); }
void VibrationManager::VibrateShipBroke() { calls.push_back("VibrateShipBroke"); }
