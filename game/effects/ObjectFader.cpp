/*
 * Fade stores the start scale and arms the timers; OnUpdate then runs the delay, the shrink and
 * the destruction in turn.
 */
#include "game/effects/ObjectFader.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

void ObjectFader::Fade(float fadeTime, float delay) {
    m_initScale = GetTransform().LocalScale();
    m_fadeTime = fadeTime;
    m_delay = delay;
    m_currentFadeTime = 0.0f;
    m_started = true;
}

void ObjectFader::OnUpdate() {
    if (!m_started) return;
    const float dt = engine::Time::DeltaTime();
    if (m_delay > 0.0f) {
        m_delay -= dt;
        return;
    }
    // Tested before the time advances, so scale zero is set in one update and the object is
    // destroyed in the next.
    if (m_currentFadeTime >= m_fadeTime) {
        m_started = false;
        engine::Destroy(&GetObject());
        return;
    }
    m_currentFadeTime += dt;
    const float f = m_fadeTime > 0.0f ? engine::Clamp01(m_currentFadeTime / m_fadeTime) : 1.0f;
    GetTransform().SetLocalScale(engine::LerpUnclamped(m_initScale, engine::Vector3(0.0f), f));
}
