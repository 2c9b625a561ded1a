#pragma once
// Fades and switches a whole subtree of the interface: its alpha multiplies every graphic below,
// `interactable` false makes the controls below ignore the pointer (they still block it), and
// `blocksRaycasts` false lets the pointer pass through the subtree. Nested groups multiply.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
