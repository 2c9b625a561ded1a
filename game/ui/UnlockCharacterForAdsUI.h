#pragma once
// The unlock-for-ad offer, opened over the level-passed screen when the saved progress towards a
// character for an ad is full: a locked character drawn from those offered for ads turns on a
// stand, with a control that plays the advertisement that unlocks it and a skip. Sparkles cover
// the screen first (pause); then the offer shows and, when no advertisement is loaded yet, a
// "Loading" label gains a dot every 2 s while it waits up to maxRewardedAdAwaitTime; with none by
// then it says so and closes itself noAdsCloseDelay later. Game time.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

class PopUpAnimation;

class UnlockCharacterForAdsUI : public engine::Component {
public:
    engine::Ref<engine::Object> preScreenParticles;  // shown while the offer opens
    engine::Ref<engine::Object> unlockCharacterTab;  // the offer panel
    engine::Ref<engine::Button> unlockCharacterButton;  // the watch control
    engine::Ref<engine::Button> skipButton;             // the skip control
    engine::Ref<engine::Text> noAdsLabel, loadingAdsLabel;
    engine::Ref<engine::Object> skinSpawnPoint;  // where the model stands
    engine::Ref<engine::Object> currentCharacterDemonstrationObject;  // the model shown
    engine::Ref<engine::Image> characterBackdrop;                       // the panel behind the model
    engine::Ref<engine::Text> titleLabel, characterNameLabel, watchLabel, skipLabel;
    float pause = 1.5f;                    // seconds of game time before the panel shows
    float maxRewardedAdAwaitTime = 6.0f;   // seconds of game time to wait for an advertisement
    float loadingStep = 2.0f;              // seconds of game time per dot of the loading label
    float noAdsCloseDelay = 1.5f;          // seconds of game time the no-ad label stays

    // Builds the offer under the canvas, hidden (scene build).
    void BuildInterface(engine::Object& canvas);

    // Draws the character (GameData.currentUnlockableCharacterID), puts its model on the stand and
    // opens the offer as described above. Needs at least one character offered for ads.
    void ActivateTab();
    // Hides everything and takes the model away.
    void DeactivateTab();
    // From ActivateTab until DeactivateTab (the sparkles' pause included).
    bool IsShown() const { return shown_; }
    // The sparkles are up: the panel is still to come.
    bool IsOpening() const;
    bool IsPanelShown() const;
    // Waiting for an advertisement (the loading label is up).
    bool IsLoading() const;
    // Seconds counted by the loading wait, in steps of loadingStep.
    float WaitedTime() const { return waited_; }
    int ShownCount() const { return shownCount_; }
    // The card is still popping in (its controls move).
    bool IsPopping() const;

    // The controls, through the touch input (GameInput).
    void UnlockCharacterButtonPressed();
    void SkipButtonPressed();

private:
    engine::Routine OfferRoutine();
    bool AdLoaded() const;
    void ShowWatch(bool shown);

    bool shown_ = false;
    int shownCount_ = 0;
    float waited_ = 0.0f;
    engine::Ref<PopUpAnimation> cardPop_;
    engine::RoutineHandle routine_;
};
