#include "game/ui/PopUpCentering.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

void PopUpCentering::OnStart() {
    engine::RectTransform* rect = GetObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    rect->anchorMin = engine::Vector2(0.0f, 0.0f);
    rect->anchorMax = engine::Vector2(1.0f, 1.0f);
    rect->pivot = engine::Vector2(0.5f, 0.5f);
    rect->anchoredPosition = engine::Vector2(0.0f, 0.0f);
    // The upper offset is the parent's size difference; with anchors on the parent's corners that
    // is zero for a laid-out parent, and -1 on each axis when the parent has no rectangle.
    engine::Object* parent = GetObject().transform.Parent();
    const bool parentHasRect = parent && parent->GetComponent<engine::RectTransform>();
    rect->sizeDelta = parentHasRect ? engine::Vector2(0.0f, 0.0f) : engine::Vector2(-1.0f, -1.0f);
}
