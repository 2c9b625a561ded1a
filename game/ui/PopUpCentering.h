#pragma once
// Stretches an interface element over its parent when it is first enabled (a pop-up laid out for
// one screen size then fills any other): anchors (0,0)-(1,1), pivot in the middle, no offset,
// its scale kept.
#include "engine/core/Component.h"

class PopUpCentering : public engine::Component {
protected:
    void OnStart() override;
};
