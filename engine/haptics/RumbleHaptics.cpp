/*
 * Plays haptic patterns on an SDL game controller. DoPulse loads the bursts of a kind into a
 * queue, and Update sends those whose delay has passed. Update also runs the periodic controller
 * search, so pattern timing and hot-plug both depend on it being called every frame.
 */
#include "engine/haptics/RumbleHaptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr float kSearchInterval = 1.0f;  // seconds of real time between controller scans

SDL_GameController* AsController(void* p) {
    return static_cast<SDL_GameController*>(p);
}

// Maps 0..1 onto SDL's 16-bit motor range, clamping first so the cast cannot wrap: 0.5 gives
// 32767.5, rounded to 32768.
Uint16 MotorLevel(float intensity) {
    return static_cast<Uint16>(std::lround(std::clamp(intensity, 0.0f, 1.0f) * 65535.0f));
}

}  // namespace

RumbleHaptics::RumbleHaptics() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("Haptics: no controller support (") + SDL_GetError() + "); pulses are dropped");
        return;
    }
    subsystemStarted_ = true;
    FindController();
}

RumbleHaptics::RumbleHaptics(NoDevice) {}

RumbleHaptics::~RumbleHaptics() {
    // The controller has to be closed while the subsystem that opened it is still running.
    CloseController();
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void RumbleHaptics::FindController() {
    if (!subsystemStarted_) return;
    // A controller that is still attached is kept, so a rescan does not interrupt it; a detached
    // one is closed before the search.
    if (controller_ != nullptr && SDL_GameControllerGetAttached(AsController(controller_))) return;
    CloseController();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c == nullptr) continue;
        if (SDL_GameControllerHasRumble(c)) {
            controller_ = c;
            Log::Info(std::string("Haptics: rumble on ") +
                      (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "a controller"));
            return;
        }
        SDL_GameControllerClose(c);
    }
}

void RumbleHaptics::CloseController() {
    if (controller_ != nullptr) SDL_GameControllerClose(AsController(controller_));
    controller_ = nullptr;
}

bool RumbleHaptics::HasController() const {
    return controller_ != nullptr && SDL_GameControllerGetAttached(AsController(controller_));
}

bool RumbleHaptics::Available() const {
    return HasController();
}

bool RumbleHaptics::SendRumble(float lowFrequency, float highFrequency, float seconds) {
    if (!HasController()) return false;
    // Rounds to milliseconds, 0.015 s becoming 15, with a floor of 1 so that a tiny duration does
    // not turn into 0.
    const Uint32 ms = static_cast<Uint32>(std::max(1L, std::lround(seconds * 1000.0f)));
    return SDL_GameControllerRumble(AsController(controller_), MotorLevel(lowFrequency),
                                    MotorLevel(highFrequency), ms) == 0;
}

void RumbleHaptics::DoPulse(HapticKind kind) {
    pending_.clear();
    patternClock_ = 0.0f;
    // The queue is already empty here, so a pulse asked for without a controller does not play
    // late once one is plugged in.
    if (!HasController()) return;
    const HapticPattern& pattern = HapticPatternFor(kind);
    pending_.assign(pattern.pulses.begin(), pattern.pulses.end());
    Update(0.0f);  // the first burst goes out at once, not a frame late
}

void RumbleHaptics::Update(float realSeconds) {
    searchClock_ += realSeconds;
    if (searchClock_ >= kSearchInterval) {
        searchClock_ = 0.0f;
        FindController();
    }
    if (pending_.empty()) return;
    patternClock_ += realSeconds;
    std::size_t sent = 0;
    // The small tolerance absorbs float error in the summed frame times. A long frame can make
    // several bursts due, and they are then sent in order within this one call.
    while (sent < pending_.size() && pending_[sent].delay <= patternClock_ + 1e-6f) {
        const HapticPulse& p = pending_[sent];
        SendRumble(p.lowFrequency, p.highFrequency, p.duration);
        ++sent;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(sent));
}

}  // namespace engine
