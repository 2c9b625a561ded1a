/*
 * Writes one name into both text layers and then plays both pops, so the front and its dark copy
 * match; the front text also serves as the stored name.
 */
#include "game/ui/ShopCharacterName.h"

#include "engine/ui/Text.h"
#include "game/ui/FittedText.h"
#include "game/ui/PopUpAnimation.h"

void ShopCharacterName::SetName(const std::string& name) {
    if (engine::Text* t = nameText.Get()) FittedText::Set(*t, name);
    if (engine::Text* t = nameTextBlack.Get()) FittedText::Set(*t, name);
    if (PopUpAnimation* pop = namePopUp.Get()) pop->Pop();
    if (PopUpAnimation* pop = namePopUpBlack.Get()) pop->Pop();
}

std::string ShopCharacterName::Name() const {
    const engine::Text* t = nameText.Get();
    return t ? t->text : "";
}
