/*
 * Builds the notice for a won character, fills it and sets it off. BuildInterface makes the
 * objects and keeps references to the flag, picture and texts, which the other methods look up and
 * check before use. SetSprite fills in picture, condition and title but does not show the flag;
 * ShowFlag shows it with whatever was filled in last, so SetSprite goes first. The movement
 * belongs to the NewSkinUnlockedFlagUI component on the flag object, which starts when that object
 * is switched on.
 */
#include "game/ui/NewSkinUnlockedUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterPictures.h"
#include "game/flow/GameManager.h"
#include "game/ui/FittedText.h"
#include "game/ui/GameUI.h"
#include "game/ui/NewSkinUnlockedFlagUI.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/ShopScreenUI.h"

using engine::Vector2;
using engine::Vector4;

void NewSkinUnlockedUI::BuildInterface(engine::Object& canvas) {
    // Under the top row (gear, coins), across the screen's upper band, clear of the play control.
    engine::Object& flag = ScreenParts::Rect(canvas, "NewSkinUnlockedFlag", Vector2(0.5f, 1.0f), Vector2(860.0f, 230.0f),
                                             Vector2(0.0f, -ScreenParts::kHudRowTop - 170.0f))
                               .GetObject();
    ScreenParts::Panel(flag, "FlagShadow", Vector2(0.5f, 0.5f), Vector2(860.0f, 230.0f), Vector2(0.0f, -14.0f),
                       Vector4(0.0f, 0.02f, 0.1f, 0.35f), 56.0f);
    engine::Image& face = ScreenParts::Panel(flag, "FlagFace", Vector2(0.5f, 0.5f), Vector2(860.0f, 230.0f), Vector2(0.0f),
                                             ScreenParts::Cream(), 56.0f);
    engine::Image& ribbon = ScreenParts::Panel(face.GetObject(), "FlagRibbon", Vector2(0.0f, 0.5f), Vector2(220.0f, 230.0f),
                                               Vector2(0.0f), ScreenParts::Sunflower(), 56.0f);
    engine::Image& picture = ScreenParts::Panel(ribbon.GetObject(), "SkinSprite", Vector2(0.5f, 0.5f), Vector2(180.0f),
                                                Vector2(0.0f), Vector4(1.0f), 0.0f);
    skinSprite = &picture;
    ScreenParts::Star(ribbon.GetObject(), "FlagStar", Vector2(1.0f, 1.0f), 70.0f, Vector2(10.0f, 10.0f), ScreenParts::Coral());
    title = &ScreenParts::Label(face.GetObject(), "FlagTitle", "New character!", Vector2(0.0f, 1.0f), Vector2(600.0f, 100.0f),
                                Vector2(240.0f, -20.0f), ScreenParts::kHeading, engine::TextAnchor::MiddleLeft);
    condition = &ScreenParts::Label(face.GetObject(), "FlagCondition", "", Vector2(0.0f, 0.0f), Vector2(600.0f, 100.0f),
                                    Vector2(240.0f, 18.0f), ScreenParts::kBody, engine::TextAnchor::MiddleLeft);
    if (engine::Text* t = condition.Get()) t->color = ScreenParts::Shade(ScreenParts::Ink(), 1.6f);
    flag.AddComponent<NewSkinUnlockedFlagUI>();
    skinFlag = &flag;
    flag.SetActive(false);
}

void NewSkinUnlockedUI::SetSprite(int index) {
    std::shared_ptr<const engine::UiTexture> sprite;
    // An index outside the list is not an error here: it leaves sprite empty, as an empty entry
    // does, and the rendered picture is tried next.
    if (index >= 0 && index < static_cast<int>(skinSpritesBase.size())) sprite = skinSpritesBase[static_cast<size_t>(index)];
    // The character's picture, rendered from its model, unless the scene gave one.
    if (!sprite)
        if (GameManager* gm = GameManager::instance(); gm && gm->GetGameData())
            sprite = CharacterPictures::Picture(*gm->GetGameData(), index);
    if (engine::Image* image = skinSprite.Get()) {
        image->sprite = sprite;
        // Without any picture the image is switched off, leaving the plain ribbon; a later call
        // that finds one switches it on again.
        image->GetObject().SetActive(sprite != nullptr);
    }
    // A gameUI set on this component wins; the game manager's is the fallback. With neither there
    // is no shop, and the condition text becomes empty instead of keeping the last character's.
    GameUI* ui = gameUI.Get();
    if (!ui)
        if (GameManager* gm = GameManager::instance()) ui = gm->GetGameUI();
    const ShopScreenUI* shop = ui ? ui->ShopScreenUI() : nullptr;
    if (engine::Text* t = condition.Get()) t->text = shop ? shop->GetCondition(index) : "";
    if (engine::Text* t = title.Get()) FittedText::Set(*t, ScreenParts::Localized("new_character", "New character!"));
}

void NewSkinUnlockedUI::ShowFlag() {
    engine::Object* flag = skinFlag.Get();
    if (!flag) return;
    // Switching off first matters when the flag is still up: the slide starts in OnEnable, so the
    // object has to go from inactive to active to begin again.
    flag->SetActive(false);
    flag->SetActive(true);
}

bool NewSkinUnlockedUI::IsFlagShown() const {
    const engine::Object* flag = skinFlag.Get();
    return flag && flag->ActiveSelf();
}

std::string NewSkinUnlockedUI::ConditionText() const {
    const engine::Text* t = condition.Get();
    return t ? t->text : "";
}
