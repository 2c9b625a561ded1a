#pragma once
// The full-screen advertisement of the desktop ad SDK: a card with the ad's picture, a countdown
// of real time and a close control, over a backdrop that takes every press (a press on the ad
// counts as a click). It lives on a persistent object above every screen of the game and holds
// the game scene while it is up. At the end of the countdown the reward is earned; the close
// control ends the ad (before the end without the reward).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class DesktopAdSdk;

class DesktopAdOverlay : public engine::Component {
public:
    enum class Ending { Player, AtEnd, AtOnce };

    // Opens the overlay for one ad and holds the game scene. countdownSeconds: real time to the reward.
    static DesktopAdOverlay& Open(DesktopAdSdk& sdk, float countdownSeconds, Ending ending,
                                  const std::string& placement);

    // The player's controls (the buttons call them).
    void Close();
    void Click();

    // Seconds of real time left on the countdown; 0 once the reward is earned.
    float SecondsLeft() const { return left_; }
    bool RewardEarned() const { return earned_; }
    // The countdown's text as shown ("Reward in 5", "Reward received").
    std::string CountdownText() const;

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> adButton;
    engine::Ref<engine::Text> countdownLabel;
    engine::Ref<engine::Image> countdownRing;

    static constexpr const char* kObjectName = "[AdOverlay]";
    // Above every screen of the game and the consent dialog.
    static constexpr int kSortOrder = 2000;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Refresh();
    std::weak_ptr<DesktopAdSdk> sdk_;
    float total_ = 5.0f;
    float left_ = 5.0f;
    bool earned_ = false;
    bool closed_ = false;
    int framesOpen_ = 0;
    Ending ending_ = Ending::Player;
};
