/*
 * Passes the unscaled delta time to whichever haptics backend is current.
 */
#include "engine/haptics/HapticsSystem.h"

#include "engine/core/Time.h"
#include "engine/haptics/Haptics.h"

namespace engine {

void HapticsSystem::BeginFrame() {
    Haptics::Current().Update(Time::UnscaledDeltaTime());
}

}  // namespace engine
