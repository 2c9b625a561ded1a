/*
 * Gives the bot its per-frame look at the game and answers where a finger could press. Refresh
 * caches the game manager and its data, and the screen getters read through that manager, so it
 * has to run before them each frame. The interface system is fetched from the engine on every call
 * and does not depend on that cache. Questions about controls go through PressPoint, which trusts
 * the interface's own hit-test over the control's rectangle.
 */
#include "game/bot/BotView.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GameData.h"
#include "game/debug/DebugConsole.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelPassedUI.h"
#include "game/ui/MainUI.h"

namespace {

// The cast to unsigned char matters: tolower is undefined for negative values, which a plain char
// can hold for non-ASCII bytes.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool NamesDebug(const std::string& name) {
    const std::string n = Lower(name);
    return n.find("debug") != std::string::npos || n.find("console") != std::string::npos;
}

}  // namespace

// Both pointers are replaced together, so the data never outlasts the manager it came from;
// without a manager both become null.
void BotView::Refresh() {
    manager_ = GameManager::instance();
    data_ = manager_ ? manager_->GetGameData() : nullptr;
}

GameUI* BotView::UI() const { return manager_ ? manager_->GetGameUI() : nullptr; }
MainUI* BotView::Main() const { return manager_ ? manager_->mainUI.Get() : nullptr; }
LevelPassedUI* BotView::LevelPassed() const { return manager_ ? manager_->levelPassedUI.Get() : nullptr; }
GameOverUI* BotView::GameOver() const { return manager_ ? manager_->gameOverUI.Get() : nullptr; }
engine::UiSystem* BotView::Interface() const { return engine_.GetSystem<engine::UiSystem>(); }

bool BotView::IsDebugControl(const engine::Object& object) const {
    // The debug console's objects (its root holds the DebugConsole, below GameUI::DebugConsoleUI).
    if (DebugConsole::IsConsoleObject(object)) return true;
    // The walk starts at the object itself and goes up to the root, so one matching name or
    // component type on an ancestor rules out everything below it.
    for (const engine::Object* o = &object; o; o = o->transform.Parent()) {
        if (NamesDebug(o->Name())) return true;
        for (const auto& c : o->Components())
            if (NamesDebug(c->TypeName())) return true;
    }
    return false;
}

// Climbs until the parent is a root: for Canvas/Panel/Row/Button the answer is Panel. A root, or a
// direct child of one, answers with its own name.
std::string BotView::ScreenOf(const engine::Object& object) {
    const engine::Object* o = &object;
    while (o->transform.Parent() && o->transform.Parent()->transform.Parent()) o = o->transform.Parent();
    return o->Name();
}

std::optional<engine::Vector2> BotView::PressPoint(const engine::Button& button) const {
    const engine::UiSystem* ui = Interface();
    if (!ui || !button.IsActiveAndEnabled() || !button.IsInteractable()) return std::nullopt;
    const engine::RectTransform* rect = button.GetObject().GetComponent<engine::RectTransform>();
    if (!rect || IsDebugControl(button.GetObject())) return std::nullopt;
    const engine::UiRect r = rect->ScreenRect();
    // A control still growing in from nothing is not pressed yet: a finger would miss it.
    if (r.width < 4.0f || r.height < 4.0f) return std::nullopt;
    // The centre first, then points further out, all well inside the rectangle.
    static constexpr float kAt[][2] = {{0.5f, 0.5f}, {0.3f, 0.5f}, {0.7f, 0.5f}, {0.5f, 0.3f}, {0.5f, 0.7f},
                                       {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    // For a rectangle at x 100 with width 200 the tries at mid-height are x 200, 160 and 240. A
    // point counts only if the hit-test returns this same button, so one covered by another
    // control is passed over.
    for (const auto& at : kAt) {
        const engine::Vector2 p(r.x + r.width * at[0], r.y + r.height * at[1]);
        if (ui->SelectableAt(p) == &button) return p;
    }
    return std::nullopt;
}

std::vector<engine::Button*> BotView::PressableButtons() const {
    std::vector<engine::Button*> out;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
        if (PressPoint(*b)) out.push_back(b);
    return out;
}

// The order of the candidates is their preference, as the first free one wins. Without an
// interface system nothing can be hit, so the first candidate is taken; an empty list gives none.
std::optional<engine::Vector2> BotView::FreePoint(const std::vector<engine::Vector2>& candidates) const {
    const engine::UiSystem* ui = Interface();
    for (const engine::Vector2& p : candidates)
        if (!ui || ui->ControlAt(p) == nullptr) return p;
    return std::nullopt;
}
