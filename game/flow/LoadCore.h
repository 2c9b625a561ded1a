#pragma once
// The loading scene's controller: a caption in the device's language and a smooth bar while the
// game scene loads in the background, held until the service kit is ready.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneLoader.h"
#include "engine/platform/SystemLanguage.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LoadCore : public engine::Component {
public:
    // --- scene fields ---
    // The bar (an image filled horizontally, 0..1) and the caption; the loading scene's builder
    // sets them. Either may be missing: the load runs the same without them.
    engine::Ref<engine::Image> loadBar;
    engine::Ref<engine::Text> loadingText;
    // Index of the game scene to load.
    int sceneIndex = 1;
    // Fill added per frame while loading, and once the bar passed 0.89.
    float smoothLoadingBarModifier = 0.01f;
    float smoothLoadingBarModifierAfter90Percent = 0.05f;
    // Seconds the load waits for the kit before it goes on without it. The limit counts on the
    // engine's real-time clock and on the wall clock, and is reached only when both passed it: a
    // headless run's real-time clock runs ahead of the wall clock, while the kit's requests
    // count wall-clock seconds.
    float kitWaitLimitSeconds = 20.0f;
    // Whether the service kit has finished its start-up (the kit's facade by default).
    std::function<bool()> kitInitialized;
    // Wall-clock seconds from any fixed start (a steady clock by default; tests replace it).
    std::function<double()> wallClock;
    // In a headless run every frame spent waiting for the kit lasts at least one fixed frame time
    // of wall clock, as a window's frame does, so the wait takes as many frames as in a window.
    // This pauses the main thread for the given seconds (a sleep by default; tests replace it).
    std::function<void(double)> pauseWallClock;

    // The loading caption for a system language.
    static std::string CaptionFor(engine::SystemLanguage language);

    // The bar's fill so far, 0..1 (what loadBar shows).
    float FillAmount() const { return fill_; }
    // The background load, once started (for tests).
    const std::shared_ptr<engine::AsyncSceneLoad>& Load() const { return load_; }
    // True once the wait for the kit ran out.
    bool KitWaitTimedOut() const { return kitWaitTimedOut_; }

protected:
    void OnEnable() override;

private:
    engine::Routine LoadRoutine();
    // Puts fill_ on the bar.
    void ShowFill();
    // Waits for the kit within the limit; sets kitWaitTimedOut_ when it ran out.
    engine::Routine WaitForKit();
    double WallNow() const;

    bool firstEnableDone_ = false;
    bool kitWaitTimedOut_ = false;
    float fill_ = 0.0f;
    std::shared_ptr<engine::AsyncSceneLoad> load_;
    engine::RoutineHandle loadRoutine_;
};
