#pragma once
// A short "Coming soon!" note for a control whose feature is not offered yet: the text shows at
// full opacity, stays for `pause` seconds of real time, then fades out over `fadeTimer` seconds of
// game time and is hidden. Showing it again starts over; disabling the component stops the fade
// and hides the text.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

class ComingSoon : public engine::Component {
public:
    // The note (its colour is kept; only its opacity changes).
    engine::Ref<engine::Text> comingSoonText;
    // Seconds of game time the fade lasts.
    float fadeTimer = 1.0f;
    // Seconds of real time the note stays at full opacity before the fade.
    float pause = 1.0f;

    // Shows the note and starts its pause and fade (a running one starts over).
    void ShowComingSoon();
    // The note is on screen (shown and not yet hidden).
    bool IsShowing() const;

protected:
    void OnDisable() override;

private:
    engine::Routine FadeRoutine();
    void SetOpacity(float alpha);
    void ShowText(bool shown);

    engine::RoutineHandle fadeRoutine_;
};
