#pragma once
// The consent control. Consent is asked by the kit's own dialog at start-up, so the control hides
// its own object whenever it is enabled and is never seen.
#include "engine/core/Component.h"

class GDPRButton : public engine::Component {
protected:
    void OnEnable() override;
};
