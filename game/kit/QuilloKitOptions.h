#pragma once
// How the kit is started: its settings, its platform plug-ins and the limits of every start-up
// wait. The defaults are the shipped behaviour; tests shorten the limits and plug in recorders.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/kit/QuilloKitServiceSettings.h"

namespace QuilloKitSpace {

class QuilloKitPlatformPlugin;

struct QuilloKitOptions {
    // The settings; nullopt reads them from the data folder and the environment.
    std::optional<QuilloKitServiceSettings> settings;
    // The kit's platform plug-in; nullptr uses the desktop plug-in.
    std::shared_ptr<QuilloKitPlatformPlugin> plugin;
    // The app's own version; nullopt asks the device.
    std::optional<std::string> applicationVersion;
    // Folders searched for the embedded configuration document; empty uses <content folder>/kit
    // and then the generated resources of the build.
    std::vector<std::filesystem::path> embeddedRoots;
    // Unix seconds now; empty uses the system clock.
    std::function<std::int64_t()> unixClock;

    // --- limits (start-up always ends within a few seconds of real time) ---
    // Seconds of real time the consent step may take before start-up goes on without it.
    float consentWaitLimitSeconds = 3.0f;
    // Seconds of real time the advertising-identifier lookup may take.
    float idfaWaitLimitSeconds = 2.0f;
    // Wall-clock seconds each configuration request may take, connecting included.
    double requestTimeoutSeconds = 3.0;
    double connectTimeoutSeconds = 2.0;
    // Longest configuration answer accepted, in bytes.
    std::size_t maxResponseBytes = 4 * 1024 * 1024;
    // Largest size of the desktop plug-in's analytics outbox, in bytes (its newest lines are kept).
    std::size_t outboxCapBytes = 4 * 1024 * 1024;
};

}  // namespace QuilloKitSpace
