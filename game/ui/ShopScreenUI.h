#pragma once
// The shop: the catalogue in category tabs as a grid of character buttons, the chosen character's
// model turning on a stand with its name, and, for the chosen button, the one action that fits its
// state - play with it, buy it, get coins for an advertisement, see its goal, or hear how the ads
// win it. Opened over the main screen (or over the level-passed screen after a character was won
// for an advertisement); it also keeps the main screen's shop-button mark.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "game/characters/ShopContent.h"

namespace engine {
class Button;
class Image;
class Material;
class Object;
class Text;
}  // namespace engine

class AdManager;
class AudioManager;
class CoinsMultAnim;
class ComingSoon;
class ConditionTab;
class GameCore;
class GameData;
class GameUI;
class ShopButton;
class ShopButtonMainUI;
class ShopCategoryButton;
class ShopCharacterName;

class ShopScreenUI : public engine::Component {
public:
    // --- wiring ---
    // Builds the panel under the canvas from the shop content, hidden (scene build).
    void BuildInterface(engine::Object& canvas, const ShopContent& content);
    // Puts the attention mark on the main screen's shop button (its ShopButtonMainUI).
    void AttachMainButton(engine::Object& shopButton);
    // Draws that top-row object (the coin counter) over the shop: the shop's veil would dim it.
    void KeepOverShop(engine::Object& hud);

    // --- operations ---
    // Opens the shop on the selected character's button and category.
    void ActivateTab();
    // Hides the shine and the panel.
    void DeactivateTab();
    bool IsShown() const;
    // Chooses a character button (its control's action).
    void ButtonPressed(ShopButton& button);
    // Shows category index.
    void PickCategory(int index);
    // The shop after a character was won for an advertisement (the saved record already says so).
    void PickUnlockedCharacter(int index);
    // The condition text (first part) of the button at that position of the list, "" past the
    // list or for a button without a condition.
    std::string GetCondition(int index) const;
    // The get-coins advertisement ended: coins when watched, the controls refreshed in every case.
    void RewardedGetCoinsWatched(bool watched);

    // --- control actions ---
    void BuyButtonPressed();
    void PlayButtonPressed();
    void BackButtonPressed();
    void GetCoinsForRVButtonPressed();
    // The watch-ads control: the hint of how the ads win this character (no advertisement plays).
    void WatchAdsToUnlockPressed();

    // Shows exactly the action control (or note) that fits the button's state.
    void TuneButtons(ShopButton& button);
    // Some coin character is still locked and the balance pays for it.
    bool AnyCharacterBuyable() const;

    // --- scene references (set by BuildInterface) ---
    engine::Ref<engine::Object> shopScreenTab;
    std::vector<engine::Ref<ShopCategoryButton>> categoryButtons;
    std::vector<engine::Ref<engine::Object>> categoryTabs, categoryTabsContent;
    int currentCategoryIndex = 0;
    engine::Ref<engine::Object> shopScreenLine;
    std::vector<engine::Ref<ShopButton>> shopButtons;
    engine::Ref<ShopButton> pickedButton;
    engine::Ref<ShopButton> pickedCharacter;
    engine::Ref<engine::Object> characterSpawnSpot, characterSpawnParent;
    engine::Ref<engine::Object> currentCharacter;
    engine::Ref<engine::Image> characterBG;
    std::shared_ptr<engine::Material> hideMaterial;
    engine::Ref<engine::Object> shine;
    engine::Ref<engine::Button> buyButton, playButton, getCoinsForRV, watchAdsToUnlock, backButton;
    engine::Ref<ConditionTab> conditions;
    engine::Ref<engine::Object> notEnoughCoins, notEnoughCoinsOnRVAvailable;
    // The watch-ads control's hint.
    engine::Ref<engine::Text> watchAdsHint;
    // Shows and fades the hint; it sits on the watch-ads control, so the hint goes with it.
    engine::Ref<ComingSoon> comingSoon;
    engine::Ref<CoinsMultAnim> coinsMultRVAnim;
    engine::Ref<ShopCharacterName> shopCharacterName;
    engine::Ref<ShopButtonMainUI> shopButtonMainUI;
    int moneyForRV = 200;
    // The model's turn on the stand, degrees per second of game time.
    float standTurnSpeed = 40.0f;

    // --- for tests and the debug console ---
    // The controls and notes TuneButtons shows now, by name ("play", "buy", "getCoins",
    // "watchAds", "conditions", "notEnoughCoins", "notEnoughCoinsOnRV").
    std::vector<std::string> ShownActions() const;
    ShopButton* ButtonOf(int skinIndex) const;
    std::string ShownName() const;

protected:
    void OnUpdate() override;

private:
    GameData* Data() const;
    GameCore* Core() const;
    GameUI* UI() const;
    AudioManager* Audio() const;
    AdManager* Ads() const;
    void ResetCategories();
    void ShowCategory(int index);
    void AllButtonsToRest();
    void RefreshSelectedMark(ShopButton& chosen);
    void PlaceModel();
    void BuildButton(engine::Object& content, int slot, const ShopContent::Button& b);
    void HideActions();
    void RefreshTexts();

    std::vector<engine::Ref<engine::Text>> categoryLabels_;
    std::vector<std::string> categoryKeys_, categoryNames_;
    engine::Ref<engine::Text> buyLabel_, playLabel_, getCoinsLabel_, watchAdsLabel_, notEnoughLabel_,
        notEnoughRVLabel_, title_;
};
