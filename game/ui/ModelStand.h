#pragma once
// A 3D model standing over an interface panel. The interface is drawn after the scene, so a model
// cannot simply stand in front of a panel: the stand keeps a spot in the world that no camera
// draws (every object under it is put on Camera::kHiddenLayer, see ModelStandSpot) and, every
// frame after the game
// has moved its models (LateUpdate), renders everything under the spot into the texture of an
// image on the canvas. Whatever the game does to the models shows: their turn, a locked model's
// hide material, particles stopped. The image lies over the backdrop, whose colour is the
// background behind the model (the shop's characterBG).
// When nothing can be seen (no renderer system, as in headless runs, or the stand hidden) the
// raster work is skipped; everything else, the layers included, happens the same, so a seed runs
// alike with and without a window.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/ModelPicture.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

class ModelStand : public engine::Component {
public:
    // Where the spots stand in the world: far below the play, out of every camera's sight even
    // before the layer keeps them out of the render queue.
    static constexpr float kSpotDepth = -500.0f;
    // Largest side of the stand's texture, pixels.
    static constexpr int kMaxTextureSide = 1024;

    // A stand on the canvas under canvasParent: its backdrop (a white image of `size` canvas units
    // at `anchor` of the parent, moved by `offset`), the view image filling it and the spot, a root
    // object of the same scene.
    static ModelStand& Build(engine::Object& canvasParent, const std::string& name, const engine::Vector2& anchor,
                             const engine::Vector2& size, const engine::Vector2& offset);

    // Where the models go: create them as children of this object (characterSpawnSpot,
    // skinSpawnPoint, characterSpawnPoint). Its rotation is the identity: a child turned 200° about
    // the vertical faces the viewer a little from the side.
    engine::Object& Spot();
    // The image behind the models; its colour is the background (characterBG).
    engine::Image& Backdrop();
    // The image the models are drawn into (over the backdrop, white, showing Texture()).
    engine::Image& View();
    // The picture of the last rendered frame (rows bottom-up, transparent around the models).
    const engine::UiTexture& Texture() const { return *texture_; }
    // How the models are framed and lit (a turntable framing: a turning model keeps its size).
    engine::ModelPicture& Camera() { return picture_; }

    // Frames in which the models were rendered (0 all along in a headless run).
    int RenderedFrames() const { return renderedFrames_; }
    // Samples per pixel along each axis for the stand's frames (a still picture uses more).
    int supersample = 2;

    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    // True when a frame drawn now could show the image.
    bool CanBeSeen() const;

    engine::Ref<engine::Object> spot_;
    engine::Ref<engine::Image> backdrop_;
    engine::Ref<engine::Image> view_;
    std::shared_ptr<engine::UiTexture> texture_ = std::make_shared<engine::UiTexture>();
    engine::ModelPicture picture_;
    int renderedFrames_ = 0;
};
