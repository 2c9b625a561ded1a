#pragma once
// The interface toolkit's frame system. At the start of each frame it hit-tests the pointer
// against the canvases and drives the controls (buttons, sliders, toggles, text fields); at
// render time it lays every canvas out and builds the draw list the renderer draws. Runs
// headless: layout, hit-testing, the draw list and the dump need no GL.
//
// Drawing order: canvases by sort order (higher on top; equal orders keep scene order), inside
// a canvas depth first (children over their parent, later siblings over earlier ones). The
// pointer goes to the top-most graphic with raycastTarget set.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextShaper.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class Graphic;
class Selectable;
class TextField;
struct UiFrame;

enum class UiKey { Backspace, Enter };

class UiSystem : public FrameSystem {
public:
    // Uses the system fonts of FontLibrary::DefaultSources().
    UiSystem();
    explicit UiSystem(std::vector<FontSource> fonts);
    ~UiSystem() override;

    // --- frame passes ---
    // Pointer hit-testing and control events (before any component hook of the frame).
    void BeginFrame() override;
    // Lays out and rebuilds DrawList().
    void Render() override;
    void SceneUnloading(Scene& scene) override;

    // --- pointer (screen pixels, origin bottom left, y up) ---
    // The pointer is over a graphic that takes it (a control or a blocking panel).
    bool IsPointerOverControl() const;
    // This frame's press landed on the interface: it is not a press on the scene.
    bool PressLandedOnControl() const { return pressLandedOnControl_; }
    // The press being held (or released this frame) began on the interface.
    bool PointerCapturedByControl() const { return pointerCaptured_; }
    // Top-most graphic taking the pointer at a screen point, or nullptr.
    Graphic* ControlAt(const Vector2& screenPoint) const;
    // The control (button, slider, ...) owning that graphic, or nullptr.
    Selectable* SelectableAt(const Vector2& screenPoint) const;

    // --- text entry (fed by the window layer's text input events) ---
    // Typed text (UTF-8) for the focused text field; ignored when none is focused.
    void InputText(const std::string& utf8);
    void InputKey(UiKey key);
    TextField* FocusedField() const { return focused_.Get(); }
    // Focuses a field (nullptr: none).
    void Focus(TextField* field);

    // --- output ---
    const UiDrawList& DrawList() const { return drawList_; }
    // Rebuilds the draw list now (Render does it every frame).
    void BuildDrawList();
    // JSON of every visible text label (name, path, text, markup, rect, color) and every visible
    // button (name, path, rect, interactable); rects in screen pixels, origin top left.
    std::string DumpJson() const;

    // --- text ---
    FontLibrary& Fonts() { return fonts_; }
    TextShaper& Shaper() { return shaper_; }
    // Characters of the text no font can show.
    int CountMissingGlyphs(const std::string& utf8) const { return shaper_.CountMissingGlyphs(utf8); }

private:
    struct GroupState {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    struct HitTarget {
        Graphic* graphic;
        UiRect rect;
    };
    // Visits every active object of every enabled root canvas in drawing order.
    void Traverse(const std::function<void(Object&, const UiFrame&, const GroupState&)>& visit) const;
    void Walk(Object& o, const UiFrame& frame, GroupState group,
              const std::function<void(Object&, const UiFrame&, const GroupState&)>& visit) const;
    std::vector<HitTarget> HitTargets() const;
    void RefreshControls();
    // Every Canvas and Selectable of the engine's scenes (inactive ones too), in find order. Kept
    // until the scenes' structure changes (Scene::StructureVersion), so a steady frame scans nothing.
    void RefreshFound() const;

    struct Found {
        unsigned long long version = 0;
        const void* engine = nullptr;
        const void* active = nullptr;
        const void* persistent = nullptr;
        std::vector<Canvas*> canvases;
        std::vector<Selectable*> selectables;
    };
    mutable Found found_;
    mutable std::vector<Canvas*> canvasScratch_;
    std::vector<Selectable*> selectableScratch_;

    FontLibrary fonts_;
    TextShaper shaper_{fonts_};
    UiDrawList drawList_;
    Ref<Selectable> pressed_;
    Ref<TextField> focused_;
    bool wasHeld_ = false;
    bool lastPressedEdge_ = false;
    bool pressLandedOnControl_ = false;
    bool pointerCaptured_ = false;
};

}  // namespace engine
