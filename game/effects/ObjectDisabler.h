#pragma once
// Lets a scene binding (for example the end of a one-shot animation) hide the object it sits on.
#include "engine/core/Component.h"

class ObjectDisabler : public engine::Component {
public:
    // Deactivates this object.
    void DisableMe();
};
