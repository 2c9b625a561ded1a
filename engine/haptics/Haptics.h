#pragma once
// Haptic pulses behind one interface. The game pulses through the static access point
// (Haptics::Current().Pulse(kind) or Haptics::Play(kind)); the app picks the backend at start:
// RumbleHaptics on a desktop, NullHaptics headless, RecordingHaptics in tests.
// Main thread only.
#include <memory>

#include "engine/haptics/HapticKind.h"

namespace engine {

class Haptics {
  public:
    virtual ~Haptics() = default;

    // Asks the backend for one pulse of the kind; nothing while haptics are disabled. There is no
    // fallback to a plain long vibration where the backend cannot produce the pulse.
    void Pulse(HapticKind kind);
    // Advances timed patterns and device checks; called once a frame with its real seconds.
    virtual void Update(float /*realSeconds*/) {}
    // True when pulses can be felt now (e.g. a controller with rumble is connected).
    virtual bool Available() const = 0;
    // Short name for logs: "null", "recording", "rumble".
    virtual const char* BackendName() const = 0;

    // --- the static access point ---
    // The backend in use; NullHaptics until SetBackend is called.
    static Haptics& Current();
    // Installs a backend (nullptr restores the null one) and returns the one it replaces
    // (nullptr when that was the built-in null backend).
    static std::unique_ptr<Haptics> SetBackend(std::unique_ptr<Haptics> backend);
    // The engine-wide switch (on at start); the game's own vibration setting sits on top of it.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Current().Pulse(kind).
    static void Play(HapticKind kind) { Current().Pulse(kind); }

  protected:
    // Produces the pulse; only called while enabled.
    virtual void DoPulse(HapticKind kind) = 0;
};

}  // namespace engine
