#pragma once
// Haptics through a game controller's rumble motors (SDL). Without a connected controller that
// rumbles, pulses are dropped silently. A controller plugged in later is picked up within a second.
// A new pulse replaces the rest of a running pattern: the newest event is the one worth feeling.
#include <cstddef>
#include <vector>

#include "engine/haptics/Haptics.h"

namespace engine {

class RumbleHaptics : public Haptics {
  public:
    // Starts SDL's controller subsystem; if it cannot start, the backend stays silent.
    RumbleHaptics();
    ~RumbleHaptics() override;
    RumbleHaptics(const RumbleHaptics&) = delete;
    RumbleHaptics& operator=(const RumbleHaptics&) = delete;

    void Update(float realSeconds) override;
    bool Available() const override;
    const char* BackendName() const override { return "rumble"; }
    // Bursts of the running pattern not yet sent.
    std::size_t PendingPulses() const { return pending_.size(); }

  protected:
    struct NoDevice {};
    // For tests: no SDL at all; a subclass overrides SendRumble and HasController.
    explicit RumbleHaptics(NoDevice);
    // Drives the motors (intensities 0..1, duration in seconds); false when nothing rumbled.
    virtual bool SendRumble(float lowFrequency, float highFrequency, float seconds);
    // True when a controller with rumble is open, looking for one at most once a second.
    virtual bool HasController() const;
    void DoPulse(HapticKind kind) override;

  private:
    void FindController();
    void CloseController();

    std::vector<HapticPulse> pending_;  // delays relative to patternClock_ == 0
    float patternClock_ = 0.0f;
    float searchClock_ = 0.0f;
    void* controller_ = nullptr;  // SDL_GameController*
    bool subsystemStarted_ = false;
};

}  // namespace engine
