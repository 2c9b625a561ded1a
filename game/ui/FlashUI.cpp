/*
 * Builds one image over the canvas and drives it through its object's active state alone.
 * Switching the object on runs the fade, and the fade's routine switches it off at the end, so
 * IsFlashing can read that state and needs no flag of its own.
 */
#include "game/ui/FlashUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Flash.h"
#include "game/ui/HudContent.h"
#include "game/ui/ScreenParts.h"

// The component class and the operation share a name: spell the type out.
using FlashImage = ::Flash;

void FlashUI::BuildInterface(engine::Object& canvas) {
    const HudContent::FlashLook& look = HudContent::ShippedOrDefaults().flash;
    engine::Object& object = ScreenParts::Fill(canvas, "Flash").GetObject();
    engine::Image& image = object.AddComponent<engine::Image>();
    image.color = look.finishColor;
    image.raycastTarget = false;  // a flash never eats a press
    FlashImage& fade = object.AddComponent<FlashImage>();
    fade.flash = &image;
    fade.flashTimer = look.flashTimer;
    fade.startColor = look.startColor;
    fade.finishColor = look.finishColor;
    flash = &object;
    object.SetActive(false);
}

void FlashUI::Flash() {
    engine::Object* object = flash.Get();
    if (!object) return;
    // Going off first gives the fade a fresh OnEnable, which puts the image back to startColor and
    // starts the routine from zero.
    if (object->ActiveSelf()) object->SetActive(false);
    object->SetActive(true);
}

bool FlashUI::IsFlashing() const {
    const engine::Object* object = flash.Get();
    return object && object->ActiveSelf();
}
