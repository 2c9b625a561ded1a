/*
 * Polls the pointer in every update and, on a press, asks the overlay to close everything it
 * shows; without an overlay the press is ignored.
 */
#include "game/ui/CounterHitTapHandler.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/ui/CounterHitExplainControlUI.h"

void CounterHitTapHandler::OnCreate() {
    if (!counterHitExplainControlUI) counterHitExplainControlUI = engine::FindObjectOfType<CounterHitExplainControlUI>(true);
}

void CounterHitTapHandler::OnUpdate() {
    if (!engine::Input::PointerPressed()) return;
    if (CounterHitExplainControlUI* overlay = counterHitExplainControlUI.Get()) overlay->DeactivateAll();
}
