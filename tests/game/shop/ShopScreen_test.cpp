// The shop on the real game scene: one action per button state, buying, the coins advertisement,
// opening on the selected character, the model on the stand, the unlock after an advertisement,
// the main screen's mark and the way out.
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterName.h"
#include "game/characters/CharacterPictures.h"
#include "game/ui/ModelStand.h"
#include "game/ui/MainUI.h"
#include "game/ui/CoinsMultAnim.h"
#include "game/ui/MoneyUI.h"
#include "game/ui/ShopMoneyPrice.h"
#include "tests/game/shop/ShopFixture.h"

namespace {

// The catalogue's first coin character and its price (tools/content/make_characters.py).
constexpr int kCheapest = 13;
// Kept as a plain number, so it has to change together with the catalogue: the balances below are
// built from it, such as 499 for one coin short.
constexpr int kCheapestPrice = 500;

// ShownActions() also returns notes such as "notEnoughCoins". Only names in this list count as
// controls, so a new control has to be added here or ControlsShown() will miss it.
const std::vector<std::string> kControls{"play", "buy", "getCoins", "watchAds", "conditions"};

// The object or one of its ancestors has that name (a character's template root is named by its id).
bool UnderObjectNamed(const engine::Object& o, const std::string& name) {
    // Starts at the object itself and climbs parent by parent until there is none, so a match on
    // the object's own name counts too.
    for (const engine::Object* at = &o; at; at = at->transform.Parent())
        if (at->Name() == name) return true;
    return false;
}

// Counts the controls and skips the notes: {"getCoins", "notEnoughCoinsOnRV"} gives 1 and
// {"notEnoughCoins"} gives 0.
int ControlsShown(const std::vector<std::string>& shown) {
    int n = 0;
    for (const auto& s : shown) n += std::find(kControls.begin(), kControls.end(), s) != kControls.end() ? 1 : 0;
    return n;
}

// The audio manager's call list keeps growing during a test. A test takes SoundCount() just before
// an action and hands it to SoundsSince() afterwards, which leaves out the sounds of building and
// opening the shop.
class ShopScreenTest : public ShopFixture {
protected:
    // The audio calls made since `from` calls had been made.
    std::vector<std::string> SoundsSince(size_t from) {
        const auto& calls = Data().audioManager->calls;
        // Returns a copy, so sounds played later do not change a result already taken. `from` must
        // not be larger than the current number of calls.
        return std::vector<std::string>(calls.begin() + static_cast<long>(from), calls.end());
    }
    size_t SoundCount() { return Data().audioManager->calls.size(); }
};

// Each row gets its own engine, save and scene, then one button is chosen and the names from
// ShownActions() are compared in order, so a row lists the control before its note.
TEST_F(ShopScreenTest, EachButtonStateShowsItsOneAction) {
    struct Case {
        const char* name;
        int money;
        bool coinsAdLoaded;
        int button;
        std::vector<std::string> shown;
        bool giftTakenBack = false;  // an older save without the launch gifts
    };
    // The coin rows stand on both sides of the price: 500 coins are enough for the 500 character
    // and 499 are not. At 499 the loaded advertisement alone decides between the control with its
    // note and the bare note.
    const Case cases[] = {
        {"unlocked: play, and it is selected", 0, true, 0, {"play"}},
        {"a goal: the condition panel", 0, true, 19, {"conditions"}},
        {"a price equal to the balance: buy", kCheapestPrice, true, kCheapest, {"buy"}},
        {"one coin short, coins ad loaded: the ad and its note", kCheapestPrice - 1, true, kCheapest,
         {"getCoins", "notEnoughCoinsOnRV"}},
        {"one coin short, no coins ad: the note alone", kCheapestPrice - 1, false, kCheapest, {"notEnoughCoins"}},
        {"won for ads: the watch-ads control", 100000, true, 10, {"watchAds"}},
        {"a launch gift not given yet: no way of its own, no control", 100000, true, 35, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old engine is destroyed before the new one is made. With the assignment alone, the
        // new engine would be constructed while the old one was still alive.
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        // The save has to be on disk before Build(), which starts the scene from it. The last two
        // arguments are the extra unlocked characters and the selected one.
        WritePlayer(8, c.money, {}, 0);
        Build();
        // Done after Build(), because it changes the loaded data, and before OpenShop(), so the
        // shop already finds the character locked when it opens.
        if (c.giftTakenBack) Data().SetSkinUnlocked(c.button, false);
        Ads().moneyLoaded = c.coinsAdLoaded;
        OpenShop();
        ShopButton& b = Button(c.button);
        Shop().PickCategory(b.myCategoryIndex);
        // The shop opens with the selected character's button chosen, so in the row for button 0
        // there is nothing left to press.
        if (Shop().pickedButton.Get() != &b) Shop().ButtonPressed(b);
        EXPECT_EQ(Shop().ShownActions(), c.shown);
        // At most one rather than exactly one: the row with the bare note and the row with the
        // gift taken back show no control at all.
        EXPECT_LE(ControlsShown(Shop().ShownActions()), 1);
        // Only coin characters carry a price label. The checks inside compare with kCheapestPrice,
        // so a row for a dearer coin character would need its own price.
        if (b.isUnlockableWithMoney) {
            const engine::Text& price = *b.shopMoneyPrice->priceText;
            EXPECT_EQ(price.text, std::to_string(kCheapestPrice));
            const bool enough = c.money >= kCheapestPrice;
            EXPECT_EQ(price.color, enough ? b.shopMoneyPrice->enoughMoney : b.shopMoneyPrice->notEnoughMoney);
            if (enough) {
                EXPECT_EQ(price.color, engine::Vector4(1.0f, 1.0f, 1.0f, 1.0f)) << "a white price";
            }
        }
        EXPECT_EQ(Data().SkinIndex(), 0) << "the rookie stays selected: a locked character never is";
    }
}

TEST_F(ShopScreenTest, TheCoinCounterDrawsOverTheShop) {
    WritePlayer(8, 0);
    Build();
    const engine::Object& coins = *gm->moneyUI->moneyTab;
    const engine::Object& shop = *Shop().shopScreenTab;
    // Sibling positions can only be compared under one parent, so the test stops here if the two
    // tabs are ever moved apart.
    ASSERT_EQ(coins.transform.Parent(), shop.transform.Parent());
    EXPECT_EQ(coins.transform.SiblingIndex(), shop.transform.SiblingIndex() + 1) << "right after the shop";
}

TEST_F(ShopScreenTest, ChoosingAnUnlockedCharacterSelectsAndSavesIt) {
    // Character 24 is already unlocked and 0 is selected, so the press only has to move the
    // selection. The balance is 0, which rules out a purchase.
    WritePlayer(8, 0, {24}, 0);
    Build();
    OpenShop();
    Shop().PickCategory(1);
    Shop().ButtonPressed(Button(24));
    EXPECT_EQ(Data().SkinIndex(), 24);
    EXPECT_TRUE(Active(Button(24).pickedMark));
    EXPECT_FALSE(Active(Button(0).pickedMark)) << "one selected mark";
    // Saved at once, without pressing play.
    std::ifstream in(dir.Path() / "data" / "USER_DATA.json");
    // This form of parse throws on a missing or broken file, so a save that was not written fails
    // the test here.
    const auto saved = nlohmann::json::parse(in);
    EXPECT_EQ(saved["skinIndex"], 24);
}

TEST_F(ShopScreenTest, BuyingWithCoinsUnlocksSelectsAndCharges) {
    WritePlayer(8, 1200, {}, 0);
    Build();
    OpenShop();
    Shop().PickCategory(1);
    Shop().ButtonPressed(Button(kCheapest));
    // Counted after the button press, so only the sound of the purchase itself is compared below.
    const size_t before = SoundCount();
    Shop().BuyButtonPressed();
    EXPECT_EQ(SoundsSince(before), (std::vector<std::string>{"PlayBuyItem"}));
    EXPECT_EQ(Data().Money(), 1200 - kCheapestPrice);
    EXPECT_TRUE(Data().SkinsUnlockedState()[kCheapest]);
    EXPECT_EQ(Data().SkinIndex(), kCheapest);
    EXPECT_EQ(Shop().ShownActions(), (std::vector<std::string>{"play"}));
    EXPECT_TRUE(Active(Shop().shine));
    EXPECT_TRUE(Active(Button(kCheapest).pickedMark));
    EXPECT_TRUE(Button(kCheapest).isUnlocked);
    EXPECT_FALSE(Active(Button(kCheapest).lockedSkin));
    // The unlock animation ends at the chosen scale and colour.
    RunSeconds(0.5f);
    const ShopButton& b = Button(kCheapest);
    EXPECT_EQ(b.backTransform->transform.LocalScale(), b.defaultScale * b.scaleModifier);
    EXPECT_EQ(b.backImage->color, b.buttonImagePickedColor);
}

// At 499 coins the shop shows no buy control, so the handler is called directly. It has to check
// the balance itself and leave the money, the lock and the selection as they were.
TEST_F(ShopScreenTest, BuyingWithoutEnoughCoinsOnlyPlaysTheBuySound) {
    WritePlayer(8, kCheapestPrice - 1, {}, 0);
    Build();
    OpenShop();
    Shop().PickCategory(1);
    Shop().ButtonPressed(Button(kCheapest));
    const size_t before = SoundCount();
    Shop().BuyButtonPressed();
    EXPECT_EQ(SoundsSince(before), (std::vector<std::string>{"PlayBuyItem"}));
    EXPECT_EQ(Data().Money(), kCheapestPrice - 1);
    EXPECT_FALSE(Data().SkinsUnlockedState()[kCheapest]);
    EXPECT_EQ(Data().SkinIndex(), 0);
    EXPECT_FALSE(Active(Shop().shine));
}

TEST_F(ShopScreenTest, TheCoinsAdvertisementPaysWhenWatchedAndNothingWhenSkipped) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "skipped");
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        WritePlayer(8, 300, {}, 0);
        Build();
        std::vector<std::string> asked;
        Ads().showRewarded = [&](const std::string& placement, std::function<void(bool)> onEnd) {
            asked.push_back(placement);
            onEnd(watched);
        };
        OpenShop();
        Shop().PickCategory(1);
        Shop().ButtonPressed(Button(kCheapest));
        // The starting balance of 300 is below the price of 500, which is what brings up the
        // advertisement control in both passes.
        ASSERT_EQ(Shop().ShownActions(), (std::vector<std::string>{"getCoins", "notEnoughCoinsOnRV"}));
        Shop().GetCoinsForRVButtonPressed();
        EXPECT_EQ(asked, (std::vector<std::string>{"rew_menu_earnings"}));
        // ceil(CoinBonusModifier 2 x moneyForRV 200) = 400, and the coins fly to the counter.
        EXPECT_EQ(Data().Money(), watched ? 700 : 300);
        // Coins in flight are expected only after a watched advertisement; a skipped one must
        // leave none, just as it leaves the balance at 300.
        EXPECT_EQ(Shop().coinsMultRVAnim->LiveCoins() > 0, watched);
        // The controls follow the new balance: 700 buys the 500 character.
        const std::vector<std::string> expected =
            watched ? std::vector<std::string>{"buy"} : std::vector<std::string>{"getCoins", "notEnoughCoinsOnRV"};
        EXPECT_EQ(Shop().ShownActions(), expected);
        EXPECT_EQ(Button(kCheapest).shopMoneyPrice->priceText->color,
                  watched ? Button(kCheapest).shopMoneyPrice->enoughMoney : Button(kCheapest).shopMoneyPrice->notEnoughMoney);
    }
}

TEST_F(ShopScreenTest, OpeningShowsTheSelectedCharactersCategoryWithItChosen) {
    // Character 22 is unlocked as well, but 24 is the saved selection, and that is the one the
    // shop has to open on.
    WritePlayer(8, 0, {22, 24}, 24);
    Build();
    OpenShop();
    EXPECT_TRUE(Shop().IsShown());
    EXPECT_EQ(Shop().currentCategoryIndex, 1);
    EXPECT_TRUE(Active(Shop().categoryTabs[1]));
    EXPECT_FALSE(Active(Shop().categoryTabs[0]));
    EXPECT_TRUE(Shop().categoryButtons[1]->IsPicked());
    EXPECT_FALSE(Shop().categoryButtons[2]->IsPicked());
    // Stops the test when nothing is chosen, since the following lines read through this
    // reference.
    ASSERT_TRUE(Shop().pickedButton);
    EXPECT_EQ(Shop().pickedButton->skinIndex, 24);
    EXPECT_TRUE(Shop().pickedButton->isPicked);
    EXPECT_TRUE(Active(Shop().pickedButton->pickedFrame));
    EXPECT_TRUE(Active(Shop().pickedButton->pickedMark));
    EXPECT_EQ(Shop().ShownActions(), (std::vector<std::string>{"play"}));
    // Another tab, then back: the chosen button keeps its chosen state there.
    Shop().PickCategory(2);
    EXPECT_TRUE(Active(Shop().categoryTabs[2]));
    EXPECT_FALSE(Active(Shop().categoryTabs[1]));
    Shop().PickCategory(1);
    EXPECT_TRUE(Shop().pickedButton->isPicked);
}

TEST_F(ShopScreenTest, ASavedCharacterNoButtonHasOpensOnTheFirstButton) {
    // An edited or older save: index 45 lies in the lock table but no button has it.
    WritePlayer(8, 0, {}, 45);
    Build();
    OpenShop();
    ASSERT_TRUE(Shop().pickedButton) << "the shop opens with a chosen button";
    EXPECT_EQ(Shop().pickedButton.Get(), Shop().shopButtons.front().Get());
    // Compared with the button's own category, so the check still holds if the first button moves
    // to another tab.
    EXPECT_EQ(Shop().currentCategoryIndex, Shop().shopButtons.front()->myCategoryIndex);
    EXPECT_EQ(ControlsShown(Shop().ShownActions()), 1);
    // Opening is enough to change the selection here: the index goes from 45 to 0 without any
    // button being pressed.
    EXPECT_EQ(Data().SkinIndex(), 0) << "the first button's character is unlocked, so it is selected";
}

TEST_F(ShopScreenTest, TheStandShowsTheModelAndALockedOneInTheHideMaterial) {
    WritePlayer(8, 0, {}, 0);
    Build();
    OpenShop();
    ASSERT_TRUE(Shop().currentCharacter);
    EXPECT_EQ(Shop().ShownName(), "Rookie");
    // The backdrop takes its colour from the button of the shown character. The same colour is
    // checked again below, once a locked character has replaced this one.
    EXPECT_EQ(Shop().characterBG->color, Button(0).demonstrationBackColor);
    // The first model turns 200 degrees about the vertical.
    const engine::Vector3 euler = engine::EulerAngles(Shop().currentCharacter->transform.Rotation());
    EXPECT_NEAR(euler.y, 200.0f, 1.0f);

    Shop().PickCategory(2);
    Shop().ButtonPressed(Button(19));
    engine->RunFrames(1);
    ASSERT_TRUE(Shop().currentCharacter);
    EXPECT_EQ(Shop().ShownName(), "Locked");
    const auto meshes = Shop().currentCharacter->GetComponentsInChildren<engine::MeshRenderer>(true);
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(meshes.empty());
    for (const engine::MeshRenderer* mesh : meshes) EXPECT_EQ(mesh->SharedMaterial(), Shop().hideMaterial);
    EXPECT_EQ(Shop().characterBG->color, Button(0).demonstrationBackColor) << "a locked model leaves the colour";
    // The model of the character is the catalogue's (its name is on it, not shown).
    const CharacterName* name = Shop().currentCharacter->GetComponentInChildren<CharacterName>(true);
    // The model keeps its real name while ShownName() answers "Locked", so the name is withheld by
    // the display and not removed from the model.
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->name, "Grace");
}

TEST_F(ShopScreenTest, PicturesAndTheStandComeFromTheCharactersModels) {
    WritePlayer(8, 0);
    Build();
    OpenShop();
    // The shown tab's buttons carry the picture rendered from their character's model.
    for (int index : {0, 1, 5}) {
        SCOPED_TRACE(index);
        const ShopButton& b = Button(index);
        // Checked first because two empty sprites would also compare equal on the next line.
        ASSERT_TRUE(b.skinImage->sprite);
        EXPECT_EQ(b.skinImage->sprite, CharacterPictures::Picture(Data(), index));
    }
    EXPECT_TRUE(Button(0).skinImage->GetObject().ActiveSelf()) << "unlocked: the picture";
    EXPECT_FALSE(Button(5).skinImage->GetObject().ActiveSelf()) << "locked: the lock instead";
    // The model stands on the stand's spot, out of the game camera's world.
    ASSERT_TRUE(Shop().currentCharacter);
    const ModelStand* stand = Shop().shopScreenTab->GetComponentInChildren<ModelStand>(true);
    ASSERT_NE(stand, nullptr);
    // The stand is held through a pointer to const, and Spot() and Backdrop() are not const
    // methods, hence the casts. The test only compares addresses.
    EXPECT_EQ(Shop().currentCharacter->transform.Parent(), &const_cast<ModelStand*>(stand)->Spot());
    EXPECT_EQ(Shop().characterBG.Get(), &const_cast<ModelStand*>(stand)->Backdrop());
    // The flag shows the character's picture.
    UI().NewSkinUnlockedFlag(19);
    EXPECT_EQ(UI().newSkinUnlockedUI->skinSprite->sprite, CharacterPictures::Picture(Data(), 19));
}

TEST_F(ShopScreenTest, ACharacterWonForAnAdOpensTheShopOnIt) {
    WritePlayer(8, 0, {}, 0);
    Build();
    // Puts the data in the state that follows a won character, unlocked and selected, before the
    // shop is shown and told which one to present.
    Data().SetSkinUnlocked(9, true);
    Data().SetSkinIndex(9);
    UI().ShowShopScreen();
    const size_t before = SoundCount();
    Shop().PickUnlockedCharacter(9);
    EXPECT_EQ(Shop().pickedButton->skinIndex, 9);
    EXPECT_EQ(Shop().currentCategoryIndex, 3);
    EXPECT_TRUE(Active(Shop().shine));
    EXPECT_EQ(Shop().ShownActions(), (std::vector<std::string>{"play"}));
    const auto sounds = SoundsSince(before);
    // Looks for the sound among the others instead of comparing the whole list, because choosing
    // the button may play sounds too.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "PlaySkinUnlocked"), sounds.end());
    // An index no button has takes the first button.
    Shop().PickUnlockedCharacter(99);
    EXPECT_EQ(Shop().pickedButton.Get(), Shop().shopButtons.front().Get());
}

TEST_F(ShopScreenTest, GetConditionAnswersEmptyOffTheListAndWithoutACondition) {
    WritePlayer(8, 0);
    Build();
    const int n = static_cast<int>(Shop().shopButtons.size());
    ASSERT_EQ(n, static_cast<int>(Data().skins.size())) << "a button per catalogue character";
    // -1 and n lie just outside the two ends of the list and must be answered without reading a
    // button. The indices 0, 13, 35 and 36 do have buttons, but no goal.
    for (int index : {-1, n, n + 5, 0, 13, 35, 36}) EXPECT_EQ(Shop().GetCondition(index), "") << index;
    EXPECT_EQ(Shop().GetCondition(19), Button(19).ConditionFirstPart());
    EXPECT_FALSE(Shop().GetCondition(19).empty());
}

TEST_F(ShopScreenTest, TheNewCharacterFlagShowsTheGoalOfTheButtonAtItsPosition) {
    WritePlayer(8, 0);
    Build();
    for (int index : {17, 2, 35}) {
        SCOPED_TRACE(index);
        UI().NewSkinUnlockedFlag(index);
        NewSkinUnlockedUI& flag = *UI().newSkinUnlockedUI;
        EXPECT_TRUE(flag.IsFlagShown());
        // Reads the list by position and not through Button(), because the flag goes by the place
        // in shopButtons.
        EXPECT_EQ(flag.ConditionText(), Shop().shopButtons[static_cast<size_t>(index)]->ConditionFirstPart());
    }
    // It takes no presses and goes by itself.
    RunSeconds(3.5f);
    EXPECT_FALSE(UI().newSkinUnlockedUI->IsFlagShown());
}

TEST_F(ShopScreenTest, TheMainScreensMarkFollowsTheBuyableCharacters) {
    WritePlayer(8, kCheapestPrice, {}, 0);
    Build();
    RunSeconds(0.2f);
    // The same mark object is followed through the whole test, from the main screen into the shop
    // and past the purchase.
    ShopButtonMainUI& mark = *Shop().shopButtonMainUI;
    EXPECT_TRUE(mark.IsMarkShown()) << "500 coins buy the 500 character";
    // Opening the coin tab clears it and switches it off until the flow turns it on again.
    OpenShop();
    Shop().PickCategory(1);
    EXPECT_FALSE(mark.IsMarkShown());
    EXPECT_FALSE(mark.Enabled());
    gm->mainUI->EnableShopButton();
    EXPECT_TRUE(mark.Enabled());
    // The balance is still 500 and character 13 is still locked, so the mark returns as soon as
    // the button is enabled.
    EXPECT_TRUE(mark.IsMarkShown());
    // Buying the only character the balance pays for takes it away.
    Shop().ButtonPressed(Button(kCheapest));
    Shop().BuyButtonPressed();
    // The purchase leaves 500 - 500 = 0 coins, which pays for no character.
    EXPECT_FALSE(mark.IsMarkShown());
}

TEST_F(ShopScreenTest, TheCoinsGoalFollowsTheBalanceNotTheCoinsEarned) {
    struct Case {
        int moneyAtOpening;
        bool unlocked;
    };
    // The two balances stand on either side of the goal: 4999 leaves character 20 locked and 5000
    // unlocks it, although 6000 were earned in both.
    for (const Case& c : {Case{4999, false}, Case{5000, true}}) {
        SCOPED_TRACE(c.moneyAtOpening);
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        // 6000 coins earned, then spent down before the shop was opened.
        WritePlayer(8, 6000);
        Build();
        // Lowered after Build(), so the game has loaded 6000 coins first, and before OpenShop(),
        // so the shop sees the lower balance.
        Data().SetMoney(c.moneyAtOpening);
        OpenShop();
        Shop().PickCategory(2);
        EXPECT_EQ(Data().SkinsUnlockedState()[20], c.unlocked);
        EXPECT_FALSE(Data().NewSkinUnlockedFlag) << "a goal met in the shop unlocks without announcement";
    }
}

TEST_F(ShopScreenTest, LeavingByBackOrPlay) {
    WritePlayer(8, 1200, {}, 0);
    Build();
    OpenShop();
    Shop().PickCategory(1);
    Shop().ButtonPressed(Button(kCheapest));
    Shop().BuyButtonPressed();
    // Taken after the purchase, so the growth checked below comes from pressing play.
    const int shownBefore = UI().mainScreenShown;
    Shop().PlayButtonPressed();
    EXPECT_FALSE(Shop().IsShown());
    EXPECT_EQ(UI().UIState, GameUI::MainUIState);
    EXPECT_GT(UI().mainScreenShown, shownBefore) << "the level is rebuilt with the new character";
    // Gives the rebuilt level two frames before its batter is looked up.
    engine->RunFrames(2);
    ASSERT_TRUE(Data().boy);
    EXPECT_TRUE(UnderObjectNamed(Data().boy->GetObject(), "skater")) << "the bought character stands in the level";
    EXPECT_EQ(Data().CurrentPlayer(), Data().inGamePlayers[kCheapest]);

    OpenShop();
    Shop().BackButtonPressed();
    EXPECT_FALSE(Shop().IsShown());
    EXPECT_TRUE(gm->mainUI->IsActive());

    // Over the level-passed screen play only closes the shop.
    PassWith(3);
    ASSERT_EQ(UI().UIState, GameUI::LevelPassedUIState);
    UI().ShowShopScreen();
    const int shown = UI().mainScreenShown;
    Shop().PlayButtonPressed();
    EXPECT_FALSE(Shop().IsShown());
    EXPECT_EQ(UI().UIState, GameUI::LevelPassedUIState);
    // An unchanged count shows that the main screen was not shown again, so the passed level stays
    // as it was.
    EXPECT_EQ(UI().mainScreenShown, shown);
}

TEST_F(ShopScreenTest, TheWatchAdsControlShowsAHintAndPlaysNoAd) {
    WritePlayer(8, 0);
    Build();
    std::vector<std::string> asked;
    // Would report a watched advertisement if asked, so a request by mistake would appear in
    // `asked` and could also unlock the character checked below.
    Ads().showRewarded = [&](const std::string& placement, std::function<void(bool)> onEnd) {
        asked.push_back(placement);
        onEnd(true);
    };
    OpenShop();
    Shop().PickCategory(3);
    Shop().ButtonPressed(Button(11));
    Shop().WatchAdsToUnlockPressed();
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(Shop().watchAdsHint->GetObject().ActiveSelf());
    EXPECT_FALSE(Shop().watchAdsHint->text.empty());
    EXPECT_FALSE(Data().SkinsUnlockedState()[11]);
    // Longer than the hint stays up, so it must have switched itself off by now.
    RunSeconds(3.0f);
    EXPECT_FALSE(Shop().watchAdsHint->GetObject().ActiveSelf()) << "the hint fades away";
}

}  // namespace
