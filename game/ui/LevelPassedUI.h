#pragma once
// The level-passed screen: the level just passed on a card under fireworks, the coins earned in
// the level split into the base amount and the bonus share, the rewarded offer to multiply those
// coins by two or four (it replaces the next-level control while it is up), and the progress bar
// towards the next character that can be unlocked by watching an ad.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

class CoinRewardedMultTab;
class CoinsMultAnim;
class CollectedCoins;
class GameCore;
class GameData;
class PopUpAnimation;

class LevelPassedUI : public engine::Component {
public:
    // What a passed level leads to on the way to the next character won by level (docs/unlock.md):
    // nothing, the next-character bar, or the unlocked-character screen.
    enum class NextCharacterStep { None, Bar, Screen };

    // Takes the tuning record and the controller from GameManager.
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // Builds the screen's interface under the canvas, hidden until ActivateTab (scene build).
    void BuildInterface(engine::Object& canvas);

    // Shows the screen for the level just passed (called before the level number advances).
    void ActivateTab();
    // Shows the next-level control; hides the fireworks, the multiplier offer and the screen.
    void DeactivateTab();
    bool IsActive() const;
    // The coin row for CollectedCoinsOnCurrentLevel (hidden when no coins were earned).
    void UpdateCollectedCoins();
    // The coin row for amount: base = ceil(amount / CoinBonusModifier), bonus = the rest.
    void UpdateCollectedCoins(int amount);
    // Shows the multiplier offer (and hides the next-level control) when it may be made.
    void CheckForCoinsMult();
    bool IsMultTabShown() const;
    void HideMultTab();
    // The coins fly to the counter (after a watched multiplier ad).
    void CoinsGainAnim();
    void HideFireWorks();
    // The next-level control, through GameInput.NextLevelButtonPressed.
    void NextLevelButtonPressed();

    // The unlock progress as a percentage label: floor(value x 100), at most 100, then "%".
    static std::string PercentText(float value);
    // The bar's value now (0..1).
    float NextSkinProgress() const { return nextSkinProgress_; }
    bool IsSkinBarAnimating() const { return skinBarRoutine_.Running(); }
    // The step of the level just passed; at an unlock level, entries of the level-won list that are
    // already unlocked (or no character at all) are dropped from its front first.
    NextCharacterStep NextCharacterStepNow();
    // The screen shown now leads to the unlocked-character screen (no next-level control, no offer).
    bool GrantsCharacter() const { return grantsCharacter_; }
    // The unlock progress filled with this level: the unlock-for-ad offer follows the progress bar.
    bool IsUnlockOfferComing() const { return unlockOfferComing_; }

    // --- interface objects (set by BuildInterface) ---
    engine::Ref<engine::Object> levelPassedTab;
    engine::Ref<engine::Button> nextLevelButton;
    engine::Ref<engine::Object> coinsMultTab;
    engine::Ref<engine::Object> fireWorks;
    engine::Ref<engine::Object> coinRow;
    engine::Ref<CollectedCoins> collectedCoins;
    engine::Ref<CoinsMultAnim> coinsMultAnim;
    engine::Ref<CoinRewardedMultTab> multTab;
    engine::Ref<engine::Button> claimX2Button, claimX4Button, declineButton;
    engine::Ref<engine::Image> nextSkinProgressBar;  // horizontal fill 0..1
    engine::Ref<engine::Object> nextSkinObject;
    engine::Ref<engine::Text> nextSkinProgressLabel;
    engine::Ref<engine::Text> nextSkinTitle;
    engine::Ref<engine::Text> headingLabel;
    engine::Ref<engine::Text> levelPassedLabel;
    engine::Ref<engine::Text> nextLabel;
    engine::Ref<engine::Text> claimX2Label, claimX4Label, declineLabel, bonusLabel;
    engine::Ref<PopUpAnimation> cardPop;

private:
    void SetBar(float value);
    engine::Routine SkinBarAnim(float from, float to);

    float nextSkinProgress_ = 0.0f;
    bool grantsCharacter_ = false;
    bool unlockOfferComing_ = false;
    engine::RoutineHandle skinBarRoutine_;
    bool initialized_ = false;
    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
};
