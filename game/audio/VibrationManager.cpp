#include "game/audio/VibrationManager.h"

#include "engine/haptics/Haptics.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"

using engine::HapticKind;

void VibrationManager::Initialize() {
    if (GameManager* gm = GameManager::instance()) gameData = gm->gameData;
    initialized_ = true;
}

void VibrationManager::InitVibration() {}

void VibrationManager::Pulse(const char* operation, HapticKind kind) {
    const GameData* data = gameData.Get();
    if (!data || !data->Vibration()) return;
    calls.emplace_back(operation);
    engine::Haptics::Play(kind);
}

void VibrationManager::VibrateTap() { Pulse("VibrateTap", HapticKind::Selection); }
void VibrationManager::VibrateHit() { Pulse("VibrateHit", HapticKind::LightImpact); }
void VibrationManager::VibrateCoin() { Pulse("VibrateCoin", HapticKind::LightImpact); }
void VibrationManager::VibrateHurt() { Pulse("VibrateHurt", HapticKind::Warning); }
void VibrationManager::VibratePerfect() { Pulse("VibratePerfect", HapticKind::MediumImpact); }
void VibrationManager::VibrateLevelPassed() { Pulse("VibrateLevelPassed", HapticKind::Success); }
void VibrationManager::VibrateStagePassed() { Pulse("VibrateStagePassed", HapticKind::MediumImpact); }
void VibrationManager::VibrateLevelFail() { Pulse("VibrateLevelFail", HapticKind::Failure); }
void VibrationManager::VibrateShipBroke() { Pulse("VibrateShipBroke", HapticKind::HeavyImpact); }
