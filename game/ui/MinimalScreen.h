#pragma once
// The least form of a screen, bar or overlay that a later part of the game builds in full (the
// shop, the unlock screens, the boss bars, the HUD overlays, the settings panel, ...): it is
// shown and hidden through GameUI like the real one, may carry a simple interface root, and
// records what it was asked ("ShowPoints 8 3 5"), so the flow and its tests see every call.
#include "engine/core/RecentList.h"
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

class MinimalScreen : public engine::Component {
public:
    // Shows or hides the screen (its interface root too, when it has one).
    void ActivateTab();
    void DeactivateTab();
    bool IsShown() const { return shown_; }
    // Times ActivateTab ran.
    int ShownCount() const { return shownCount_; }

    // Notes a call the full screen would act on.
    void Record(const std::string& call) { calls.push_back(call); }
    engine::RecentList<std::string> calls;

    // The screen's interface, when it has one (hidden while the screen is not shown).
    engine::Ref<engine::Object> root;

private:
    bool shown_ = false;
    int shownCount_ = 0;
};
