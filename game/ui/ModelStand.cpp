/*
 * Renders 3D models into a texture that an image on the canvas displays. Build assembles the
 * backdrop, the view image and a separate world object, the spot, under which the models are
 * placed. Each late update hides everything under the spot from the cameras, then sizes the
 * picture to the view's pixels and renders it, unless nothing could be seen. Destroying the stand
 * destroys the spot too.
 */
#include "game/ui/ModelStand.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ModelStandSpot.h"
#include "game/ui/ScreenParts.h"

using engine::Vector2;
using engine::Vector3;

ModelStand& ModelStand::Build(engine::Object& canvasParent, const std::string& name, const Vector2& anchor,
                              const Vector2& size, const Vector2& offset) {
    engine::Image& backdrop =
        ScreenParts::Panel(canvasParent, name, anchor, size, offset, engine::Vector4(1.0f, 1.0f, 1.0f, 1.0f));
    engine::Image& view = ScreenParts::Fill(backdrop.GetObject(), "Model").GetObject().AddComponent<engine::Image>();
    view.raycastTarget = false;
    ModelStand& stand = backdrop.GetObject().AddComponent<ModelStand>();
    stand.backdrop_ = backdrop;
    stand.view_ = view;
    stand.picture_.view.framing = engine::PictureFraming::Turntable;
    view.sprite = stand.texture_;
    stand.Spot();
    return stand;
}

// Creates the spot on first use and returns the same object afterwards. If the spot has gone, the
// next call makes a new, empty one.
engine::Object& ModelStand::Spot() {
    if (engine::Object* spot = spot_.Get()) return *spot;
    engine::Object& spot = GetObject().GetScene().CreateObject(GetObject().Name() + " Spot");
    spot.transform.SetPosition(Vector3(0.0f, kSpotDepth, 0.0f));
    spot.SetLayer(engine::Camera::kHiddenLayer);
    spot.AddComponent<ModelStandSpot>().stand = this;
    spot_ = spot;
    return spot;
}

engine::Image& ModelStand::Backdrop() { return *backdrop_; }

engine::Image& ModelStand::View() { return *view_; }

bool ModelStand::CanBeSeen() const {
    const engine::Engine* engine = engine::Engine::Current();
    if (!engine || !engine->GetSystem<engine::Renderer>()) return false;
    const engine::Image* view = view_.Get();
    return view && view->IsActiveAndEnabled() && view->color.a > 0.0f;
}

void ModelStand::OnLateUpdate() {
    engine::Object& spot = Spot();
    // Models placed since the spot's own pass of this frame are hidden before the frame is drawn.
    ModelStandSpot::HideFromCameras(spot);
    // This check comes after the layers are set, so a run without a renderer still hides the
    // models and skips only the drawing.
    if (!CanBeSeen()) return;
    // The texture matches the image's pixels at rest (a pop animation's scale does not resize it),
    // so the models are as sharp at 540 as at 1080 pixels wide.
    const engine::Object& viewObject = view_->GetObject();
    const engine::RectTransform* rect = viewObject.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float scale = engine::RectTransform::FrameOf(viewObject).canvasScale;
    Vector2 pixels = rect->Size() * scale;
    const float longest = std::max(pixels.x, pixels.y);
    // Both sides shrink by one factor: 2048 by 1024 pixels becomes 1024 by 512.
    if (longest > float(kMaxTextureSide)) pixels *= float(kMaxTextureSide) / longest;  // keeps the aspect
    const int width = static_cast<int>(std::lround(pixels.x)), height = static_cast<int>(std::lround(pixels.y));
    // A side under half a pixel rounds to 0, and such a frame is skipped, leaving the texture and
    // the frame count as they were.
    if (width <= 0 || height <= 0) return;
    picture_.supersample = supersample;
    picture_.Render(spot, *texture_, width, height);
    ++renderedFrames_;
}

void ModelStand::OnDestroy() {
    // The spot is an object of its own, not a child of the panel, so it has to be destroyed
    // explicitly.
    if (engine::Object* spot = spot_.Get()) engine::Destroy(spot);
}
