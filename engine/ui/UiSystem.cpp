/*
 * Turns pointer state into control events and canvases into a draw list, with one traversal
 * serving both. Traverse sorts the root canvases and Walk descends through their objects, carrying
 * the layout frame and the combined group state, so hit-testing reads the drawing order backwards
 * to find what is on top. BeginFrame keeps the pressed control and the focused field between
 * frames; later drags, releases and typed text go to them. BuildDrawList refreshes the controls
 * before it traverses, because a refresh can change which graphics are enabled.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiDrawBuilder.h"

namespace engine {
namespace {

std::string PathOf(const Object& o) {
    std::string path = o.Name();
    // Walks up to the root and puts each parent's name in front, giving for example
    // Menu/Panel/Title.
    for (const Object* p = o.transform.Parent(); p; p = p->transform.Parent()) path = p->Name() + "/" + path;
    return path;
}

nlohmann::ordered_json RectJson(const UiRect& r) {
    const float screenHeight = Input::ScreenSize().y;
    // Rounds to two decimals: 10.126 becomes 10.13.
    auto round2 = [](float v) { return std::round(v * 100.0f) / 100.0f; };
    // Flips y from bottom-up to top-down: on a screen 600 high, a rectangle with y 100 and height
    // 50 has its top edge at 150 and is reported at y 450.
    return {{"x", round2(r.x)}, {"y", round2(screenHeight - (r.y + r.height))}, {"w", round2(r.width)},
            {"h", round2(r.height)}};
}

// What FindObjectsOfType (active objects only) would return now, from a list found with inactive ones.
bool Findable(const Component& c) {
    const Object& o = c.GetObject();
    return o.ActiveInHierarchy() && !o.IsDestroyQueued();
}

}  // namespace

UiSystem::UiSystem() : UiSystem(FontLibrary::DefaultSources()) {}
UiSystem::UiSystem(std::vector<FontSource> fonts) : fonts_(std::move(fonts)) {}
UiSystem::~UiSystem() = default;

// Rebuilds the cached lists when the structure version, the engine or either scene differs from
// the last scan. The scene pointers are kept as plain addresses to compare and are not
// dereferenced through the cache.
void UiSystem::RefreshFound() const {
    Engine* e = Engine::Current();
    const void* active = e ? &e->ActiveScene() : nullptr;
    const void* persistent = e ? &e->PersistentScene() : nullptr;
    if (found_.version == Scene::StructureVersion() && found_.engine == e && found_.active == active &&
        found_.persistent == persistent)
        return;
    found_.version = Scene::StructureVersion();
    found_.engine = e;
    found_.active = active;
    found_.persistent = persistent;
    // Inactive ones are kept too: activation does not change the version, so it is checked at use.
    // Found again into the same buffers: in play objects come and go on many frames.
    found_.canvases.clear();
    found_.selectables.clear();
    // Without an engine the lists stay empty, so traversals visit nothing.
    if (!e) return;
    for (const Scene* scene : {&e->ActiveScene(), &e->PersistentScene()}) {
        scene->AppendObjectsOfType(found_.canvases, true);
        scene->AppendObjectsOfType(found_.selectables, true);
    }
}

// The group state is passed by value, so what an object's groups change reaches its own subtree
// but not its siblings. Alphas multiply (0.5 inside 0.5 gives 0.25), while the two flags can only
// be turned off on the way down: a child group cannot switch back on what a parent switched off.
void UiSystem::Walk(Object& o, const UiFrame& frame, GroupState group,
                    const std::function<void(Object&, const UiFrame&, const GroupState&)>& visit) const {
    o.ForEachComponent<CanvasGroup>([&](const CanvasGroup* g) {
        if (!g->Enabled()) return;
        group.alpha *= Clamp01(g->alpha);
        group.interactable = group.interactable && g->interactable;
        group.blocksRaycasts = group.blocksRaycasts && g->blocksRaycasts;
    });
    // The parent is visited before its children, which puts them on top of it; HitTargets and
    // ControlAt depend on this order.
    visit(o, frame, group);
    for (Object* child : o.transform.Children())
        if (child->ActiveInHierarchy() && !child->IsDestroyQueued())
            Walk(*child, RectTransform::ChildFrame(frame, *child), group, visit);
}

void UiSystem::Traverse(const std::function<void(Object&, const UiFrame&, const GroupState&)>& visit) const {
    RefreshFound();
    // The buffer is kept between frames; a nested walk (a visit that hit-tests) gets its own.
    std::vector<Canvas*> canvases;
    canvases.swap(canvasScratch_);
    canvases.clear();
    for (Canvas* c : found_.canvases)
        if (Findable(*c) && c->Enabled() && c->IsRoot()) canvases.push_back(c);
    // Stable by sort order (ties keep find order). An insertion sort: there are few canvases, and
    // std::stable_sort would allocate a buffer every frame.
    for (std::size_t i = 1; i < canvases.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases[j]->sortOrder < canvases[j - 1]->sortOrder; --j)
            std::swap(canvases[j], canvases[j - 1]);
    for (Canvas* c : canvases) Walk(c->GetObject(), RectTransform::FrameOf(c->GetObject()), GroupState{}, visit);
    // Hands the buffer back with its capacity, so the next traversal can reuse it.
    canvases.swap(canvasScratch_);
}

// Lists the graphics that take the pointer from back to front. Alpha plays no part here: a fully
// transparent graphic is not drawn but still takes the pointer.
std::vector<UiSystem::HitTarget> UiSystem::HitTargets() const {
    std::vector<HitTarget> out;
    Traverse([&](Object& o, const UiFrame& frame, const GroupState& group) {
        if (!group.blocksRaycasts) return;
        o.ForEachComponent<Graphic>([&](Graphic* g) {
            if (g->Enabled() && g->raycastTarget) out.push_back({g, frame.ScreenRect()});
        });
    });
    return out;
}

Graphic* UiSystem::ControlAt(const Vector2& p) const {
    const std::vector<HitTarget> targets = HitTargets();
    // Searched from the end, as the graphic drawn last lies on top.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (it->rect.Contains(p)) return it->graphic;
    return nullptr;
}

// Climbs from the graphic that was hit to the nearest enabled control on it or its ancestors, so a
// press on a button's label reaches the button. A panel with no control above it gives nullptr and
// still covers what lies behind it. Controls that are not interactable are returned too; callers
// check that.
Selectable* UiSystem::SelectableAt(const Vector2& p) const {
    Graphic* g = ControlAt(p);
    if (!g) return nullptr;
    for (const Object* o = &g->GetObject(); o; o = o->transform.Parent())
        for (Selectable* s : o->GetComponents<Selectable>())
            if (s->Enabled()) return s;
    return nullptr;
}

bool UiSystem::IsPointerOverControl() const { return ControlAt(Input::PointerPosition()) != nullptr; }

void UiSystem::BeginFrame() {
    const Vector2 p = Input::PointerPosition();
    const bool held = Input::PointerHeld();
    const bool pressedEdge = Input::PointerPressed();
    // Edges come from the held state, so a frame loop that never clears the input's edges
    // cannot repeat a press; a press and release within one frame still counts as a tap.
    const bool tap = pressedEdge && Input::PointerReleased() && !held && !wasHeld_ && !lastPressedEdge_;
    // A tap sets both press and release, so the control gets PointerDown and PointerUp in this one
    // call.
    const bool press = (held && !wasHeld_) || tap;
    const bool release = (wasHeld_ && !held) || tap;
    wasHeld_ = held;
    lastPressedEdge_ = pressedEdge;
    pressLandedOnControl_ = false;
    // Capture is dropped on the first idle frame, not on the release itself, so code running in
    // the release frame can still tell where the press began.
    if (!press && !release && !held) pointerCaptured_ = false;

    if (press) {
        Graphic* hit = ControlAt(p);
        pressLandedOnControl_ = hit != nullptr;
        pointerCaptured_ = hit != nullptr;
        Selectable* s = SelectableAt(p);
        // A disabled control gets no events, yet the press still counts as captured because a
        // graphic was hit.
        if (s && !s->IsInteractable()) s = nullptr;
        // The cast gives nullptr for no control or another kind of control, so pressing anywhere
        // but on a text field takes the focus away.
        TextField* field = dynamic_cast<TextField*>(s);
        if (focused_.Get() != field) Focus(field);
        pressed_ = s;
        if (s) s->PointerDown(p);
    } else if (held) {
        // Drags go to the control that was pressed, even when the pointer has left it.
        if (Selectable* s = pressed_.Get()) s->PointerDrag(p);
    }
    if (release) {
        if (Selectable* s = pressed_.Get()) {
            // The release counts as inside only if the same control is still the top-most one
            // under the pointer.
            const bool inside = SelectableAt(p) == s;
            s->PointerUp(p, inside);
        }
        pressed_.Reset();
    }
}

void UiSystem::Focus(TextField* field) {
    // The old field is told first, so two fields are not focused at once. Focusing the current
    // field again skips this step.
    if (TextField* old = focused_.Get(); old && old != field) {
        old->SetFocused(false);
        old->RefreshVisuals();
    }
    focused_ = field;
    if (field) {
        field->SetFocused(true);
        field->RefreshVisuals();
    }
}

void UiSystem::InputText(const std::string& utf8) {
    if (TextField* f = focused_.Get()) f->Insert(utf8);
}

void UiSystem::InputKey(UiKey key) {
    TextField* f = focused_.Get();
    if (!f) return;
    if (key == UiKey::Backspace) {
        f->Backspace();
    } else if (key == UiKey::Enter) {
        // Focus is cleared before submitting, so a focus set while Submit runs is kept.
        focused_.Reset();
        f->Submit();
    }
}

void UiSystem::RefreshControls() {
    RefreshFound();
    // The controls findable now, then each refreshed if still enabled (a refresh may change
    // others). The buffer is kept between frames.
    std::vector<Selectable*> controls;
    controls.swap(selectableScratch_);
    controls.clear();
    for (Selectable* s : found_.selectables)
        if (Findable(*s)) controls.push_back(s);
    // Iterates over a copy, because a refresh that leads to another RefreshFound would refill the
    // cached list under the loop.
    for (Selectable* s : controls)
        if (s->Enabled()) s->RefreshVisuals();
    controls.swap(selectableScratch_);
}

void UiSystem::Render() { BuildDrawList(); }

void UiSystem::BuildDrawList() {
    RefreshControls();
    drawList_.Clear();
    UiDrawBuilder builder(drawList_, fonts_, shaper_);
    Traverse([&](Object& o, const UiFrame& frame, const GroupState& group) {
        o.ForEachComponent<Graphic>([&](Graphic* g) {
            if (!g->Enabled()) return;
            Vector4 c = g->color * g->StateTint();
            // Group alpha scales the graphic's own: 0.8 in a group of 0.5 draws at 0.4. At zero or
            // below, the graphic adds no geometry.
            c.a *= group.alpha;
            if (c.a <= 0.0f) return;
            g->Populate(builder, frame, c);
        });
    });
}

// Forgets the control and field in use. The held state is kept on purpose: a button held across
// the change does not count as a new press in the next scene.
void UiSystem::SceneUnloading(Scene&) {
    pressed_.Reset();
    focused_.Reset();
    pointerCaptured_ = false;
}

// Uses the same traversal as drawing, so entries come in drawing order. It does not refresh the
// controls first; what it reports reflects their last refresh.
std::string UiSystem::DumpJson() const {
    nlohmann::ordered_json labels = nlohmann::ordered_json::array();
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    Traverse([&](Object& o, const UiFrame& frame, const GroupState& group) {
        for (Text* t : o.GetComponents<Text>()) {
            if (!t->Enabled()) continue;
            // Same colour and alpha test as BuildDrawList, so labels that would be skipped there
            // are left out here.
            Vector4 c = t->color * t->StateTint();
            c.a *= group.alpha;
            if (c.a <= 0.0f) continue;
            labels.push_back({{"name", o.Name()},
                              {"path", PathOf(o)},
                              {"text", t->PlainText()},
                              {"markup", t->text},
                              {"rect", RectJson(frame.ScreenRect())},
                              {"color", {c.r, c.g, c.b, c.a}}});
        }
        for (Button* b : o.GetComponents<Button>()) {
            // Buttons have no colour of their own in this test; group alpha alone decides.
            if (!b->Enabled() || group.alpha <= 0.0f) continue;
            buttons.push_back({{"name", o.Name()},
                               {"path", PathOf(o)},
                               {"rect", RectJson(frame.ScreenRect())},
                               {"interactable", b->IsInteractable()}});
        }
    });
    const Vector2 screen = Input::ScreenSize();
    nlohmann::ordered_json out;
    out["screen"] = {{"w", screen.x}, {"h", screen.y}};
    out["labels"] = std::move(labels);
    out["buttons"] = std::move(buttons);
    return out.dump(2);
}

}  // namespace engine
