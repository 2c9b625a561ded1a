/*
 * Builds the ad screen, runs its countdown and reports clicks, the reward and the end to the
 * DesktopAdSdk that opened it. Open creates the object and holds the active scene, OnUpdate drains
 * left_ until the reward is earned, and Close releases the hold, destroys the object and reports
 * last. closed_ lets Close act only once and tells OnDestroy whether the hold is still to be
 * released. The SDK is held weakly, so once it is gone the reports are simply dropped.
 */
#include "game/ads/DesktopAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/DesktopAdSdk.h"
#include "game/ui/ScreenParts.h"

using engine::Vector2;
using engine::Vector4;

DesktopAdOverlay& DesktopAdOverlay::Open(DesktopAdSdk& sdk, float countdownSeconds, Ending ending,
                                         const std::string& placement) {
    engine::Object& root = engine::CreateObject(kObjectName);
    // The overlay must live outside the scene it holds, or its own countdown would wait as well.
    root.MakePersistent();
    root.AddComponent<engine::RectTransform>().Stretch();
    root.AddComponent<engine::Canvas>().sortOrder = kSortOrder;
    DesktopAdOverlay& overlay = root.AddComponent<DesktopAdOverlay>();
    // Works only when the SDK is owned by a shared_ptr; otherwise sdk_ stays empty and no report
    // arrives.
    overlay.sdk_ = sdk.weak_from_this();
    // Both start equal, so the ring begins full. A negative countdown becomes 0, and unless the ad
    // ends at once the reward is then earned on the first update.
    overlay.total_ = overlay.left_ = std::max(0.0f, countdownSeconds);
    overlay.ending_ = ending;

    // The whole screen is the ad: a press anywhere on it but the close control is a click, and
    // nothing reaches the game below.
    engine::Image& backdrop = ScreenParts::Backdrop(root, "Ad", Vector4(0.16f, 0.08f, 0.34f, 1.0f));
    engine::Button& ad = backdrop.GetObject().AddComponent<engine::Button>();
    ad.targetGraphic = engine::Ref<engine::Graphic>(&backdrop);
    // Capturing the overlay by reference relies on the button sitting under the same root object,
    // so the two go together.
    ad.onClick.AddListener([&overlay] { overlay.Click(); });
    overlay.adButton = &ad;

    // The advertised "product": a big sunflower badge with a star, on a light card.
    engine::Object& card =
        ScreenParts::Card(root, "AdCard", Vector2(0.5f, 0.5f), Vector2(860.0f, 1040.0f), Vector2(0.0f, 60.0f))
            .GetObject();
    // The card lies over the backdrop; left as a raycast target it would swallow presses meant for
    // the ad button. The countdown discs are switched off for the same reason.
    card.GetComponent<engine::Image>()->raycastTarget = false;
    ScreenParts::Ribbon(card, "AdRibbon", ScreenParts::LocalizedUpper("ad_label", "Advertisement"),
                        ScreenParts::Violet(), 760.0f);
    ScreenParts::Disc(card, "AdBadge", Vector2(0.5f, 0.5f), 400.0f, Vector2(0.0f, 130.0f), ScreenParts::Sunflower());
    ScreenParts::Star(card, "AdStar", Vector2(0.5f, 0.5f), 290.0f, Vector2(0.0f, 130.0f), ScreenParts::Cream());
    ScreenParts::Label(card, "AdSlogan", ScreenParts::Localized("ad_slogan", "Play more, shine more!"),
                       Vector2(0.5f, 0.0f), Vector2(780.0f, 100.0f), Vector2(0.0f, 250.0f), ScreenParts::kBody);
    ScreenParts::Label(card, "AdHint", ScreenParts::Localized("ad_tap", "Tap to learn more"), Vector2(0.5f, 0.0f),
                       Vector2(780.0f, 80.0f), Vector2(0.0f, 140.0f), ScreenParts::kCaption)
        .color = ScreenParts::Violet();

    // The countdown: a draining ring with the text under it.
    engine::Image& ringBase = ScreenParts::Disc(root, "CountdownBase", Vector2(0.5f, 0.0f), 150.0f,
                                                Vector2(-200.0f, 330.0f), ScreenParts::Mist());
    ringBase.raycastTarget = false;
    engine::Image& ring = ScreenParts::Disc(root, "CountdownRing", Vector2(0.5f, 0.0f), 150.0f,
                                            Vector2(-200.0f, 330.0f), ScreenParts::Sunflower());
    ring.raycastTarget = false;
    // With a radial fill, Refresh drains the ring through fillAmount alone, uncovering the disc of
    // the same size and place behind it.
    ring.fillMethod = engine::FillMethod::Radial360;
    ring.fillOrigin = 2;
    ring.fillClockwise = false;
    overlay.countdownRing = &ring;
    engine::Text& label = ScreenParts::Caption(root, "Countdown", "", Vector2(0.5f, 0.0f), Vector2(560.0f, 120.0f),
                                               Vector2(120.0f, 330.0f), ScreenParts::kBody);
    overlay.countdownLabel = &label;

    // The close control, top right inside the safe margin.
    engine::Button& close = ScreenParts::RoundButton(root, "CloseAd", Vector2(1.0f, 1.0f), 150.0f,
                                                     Vector2(-130.0f, -ScreenParts::kSafeTop - 90.0f),
                                                     ScreenParts::Shade(ScreenParts::Ink(), 1.2f));
    ScreenParts::Caption(close.GetObject(), "CloseAdX", "X", Vector2(0.5f, 0.5f), Vector2(150.0f, 150.0f),
                         Vector2(0.0f), ScreenParts::kHeading);
    close.onClick.AddListener([&overlay] { overlay.Close(); });
    overlay.closeButton = &close;

    // Each hold taken here is paired with one release, in Close or, failing that, in OnDestroy.
    if (engine::Engine* e = engine::Engine::Current()) e->HoldActiveScene(true);
    engine::Log::Info("Desktop ad shown for " + placement);
    // The label was created empty, so it is filled now rather than on the first update.
    overlay.Refresh();
    return overlay;
}

std::string DesktopAdOverlay::CountdownText() const {
    if (earned_) return ScreenParts::Localized("ad_reward_received", "Reward received");
    std::string text = ScreenParts::Localized("ad_reward_in", "Reward in {1} s");
    // Rounds up, so 4.2 s left reads 5 and the text doesn't show 0 while time remains. The small
    // subtraction absorbs float error: 3.00005 becomes 2.99995 and reads 3, not 4.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(left_ - 1e-4f)));
    // Replaces each marker, 3 being the length of "{1}". The search resumes after the inserted
    // digits, and a translation without the marker is shown unchanged.
    for (std::size_t at = text.find("{1}"); at != std::string::npos; at = text.find("{1}", at + seconds.size()))
        text.replace(at, 3, seconds);
    return text;
}

void DesktopAdOverlay::Refresh() {
    if (engine::Text* label = countdownLabel.Get()) label->text = CountdownText();
    // With 2 of 5 seconds left the ring is 0.4 full; a zero total would divide by zero, so it
    // shows empty.
    if (engine::Image* ring = countdownRing.Get()) ring->fillAmount = total_ > 0.0f ? left_ / total_ : 0.0f;
}

void DesktopAdOverlay::OnUpdate() {
    if (closed_) return;
    ++framesOpen_;
    // Closing waits for an update instead of happening inside Open, because the SDK stores the
    // overlay and reports the revenue only after Open returns. Tested ahead of the countdown, so
    // even a 0 second countdown earns nothing here.
    if (ending_ == Ending::AtOnce) {
        // Closed on its first frame: shown, paid, never earned.
        Close();
        return;
    }
    if (!earned_) {
        // Unscaled time keeps the countdown running even if the game's time scale is 0.
        left_ = std::max(0.0f, left_ - engine::Time::UnscaledDeltaTime());
        if (left_ <= 0.0f) {
            // Set before the report, so a listener that asks RewardEarned gets true, and this
            // block cannot run twice. With Ending::Player the overlay then stays up until the
            // player closes it.
            earned_ = true;
            if (auto sdk = sdk_.lock()) sdk->OverlayRewardEarned();
            if (ending_ == Ending::AtEnd) {
                Refresh();
                Close();
                return;
            }
        }
    }
    Refresh();
}

void DesktopAdOverlay::Click() {
    if (closed_) return;
    if (auto sdk = sdk_.lock()) sdk->OverlayClicked();
}

void DesktopAdOverlay::Close() {
    if (closed_) return;
    // Set first, so a repeated call returns at once and OnDestroy does not release the hold a
    // second time.
    closed_ = true;
    // The game scene runs again before it hears the ad's end, so its rewards land in a live scene.
    if (engine::Engine* e = engine::Engine::Current()) e->HoldActiveScene(false);
    // earned_ and sdk_ are still read below, so this relies on Destroy not freeing the component
    // immediately.
    engine::Destroy(&GetObject());
    engine::Log::Info(std::string("Desktop ad closed ") + (earned_ ? "after the reward" : "before the end"));
    if (auto sdk = sdk_.lock()) sdk->OverlayClosed();
}

void DesktopAdOverlay::OnDestroy() {
    // Torn down with its engine while up: the hold must not outlive the overlay.
    if (!closed_)
        if (engine::Engine* e = engine::Engine::Current()) e->HoldActiveScene(false);
}
