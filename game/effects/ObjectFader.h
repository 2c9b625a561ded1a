#pragma once
// Shrinks a loose piece to nothing and destroys it: added at run time to the pieces an explosion
// blows off. Runs on game time, so slow motion slows it too.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class ObjectFader : public engine::Component {
public:
    // Waits delay seconds, then shrinks the object to zero over fadeTime seconds and destroys it.
    void Fade(float fadeTime, float delay);

    float m_fadeTime = 1.0f;
    float m_delay = 0.0f;
    float m_currentFadeTime = 0.0f;
    bool m_started = false;
    engine::Vector3 m_initScale{1.0f};

protected:
    void OnUpdate() override;
};
