// A panel with a model on its stand and a row of character pictures, rendered in a real
// (offscreen) window as a player sees it: the model turning over the panel in its own colours, a
// locked model in the hide material, the pictures on their buttons, and none of the stand's
// models in the game camera's frame; and a picture beside what the renderer draws of the same
// model from the same eye. The pictures go to BACKSWING_SHOTS_DIR when set (window size
// BACKSWING_SHOT_SIZE, e.g. 1080x1920; 540x960 by default), else to a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelPicture.h"
#include "engine/render/RenderJson.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterPictures.h"
#include "game/ui/ModelStand.h"
#include "game/ui/ScreenParts.h"
#include "tests/game/pictures/PictureFiles.h"
#include "tests/game/ui/ScreensFixture.h"
#include "tests/support/ShotRig.h"

namespace {

engine::Vector4 ShirtOf(const engine::TemplateRef& model) {
    engine::Vector4 shirt(0.0f);
    for (const auto& c : (*model->description)["components"])
        if (c.value("type", "") == "CharacterModel") {
            std::string error;
            engine::renderjson::ParseColor(c["shirt"], "shirt", shirt, error);
        }
    return shirt;
}

// True when an opaque colour is `colour` under some share of the pictures' sun.
bool Wears(const std::uint8_t* rgb, const engine::Vector4& colour, int tolerance = 8) {
    const engine::PictureLight light;
    for (int step = 0; step <= 50; ++step) {
        const float s = float(step) / 50.0f;
        bool match = true;
        for (int ch = 0; ch < 3 && match; ++ch) {
            const float lit = std::clamp(colour[ch] * (light.ambient[ch] + light.color[ch] * s), 0.0f, 1.0f);
            match = std::abs(int(rgb[ch]) - int(lit * 255.0f + 0.5f)) <= tolerance;
        }
        if (match) return true;
    }
    return false;
}

}  // namespace

class StandShots : public ScreensFixture {
protected:
    void SetUp() override {
        window_ = testing_support::ShotRig::SharedWindow(testing_support::ShotSizeFromEnv(), error_);
        if (!window_) GTEST_SKIP() << "no GL context under this video driver: " << error_;
        ScreensFixture::SetUp();
        engine::UiSystem& ui = AddUi();
        ASSERT_TRUE(rig_.Attach(*engine, ui, *window_, dir.Path()));
        renderer_ = &rig_.Renderer();
        WriteReturningPlayer(3);
        Build();
        engine->RunFrames(1);
        BuildPanel();
    }

    // A card over a veil: the stand at the top, a row of four character buttons below.
    void BuildPanel() {
        engine::Object& canvas = engine->ActiveScene().CreateObject("Pictures canvas");
        canvas.AddComponent<engine::Canvas>().sortOrder = 200;  // over the main screen
        canvas.AddComponent<engine::RectTransform>().Stretch();
        ScreenParts::Backdrop(canvas, "Veil", ScreenParts::Veil());
        engine::Image& card = ScreenParts::Card(canvas, "Card", {0.5f, 0.5f}, {960.0f, 1300.0f}, {0.0f, 0.0f});
        stand_ = &ModelStand::Build(card.GetObject(), "Stand", {0.5f, 1.0f}, {760.0f, 860.0f}, {0.0f, -70.0f});
        stand_->Backdrop().color = ScreenParts::Mist();
        stand_->Backdrop().cornerRadius = 40.0f;
        for (int i = 0; i < 4; ++i) {
            engine::Image& button = ScreenParts::Panel(card.GetObject(), "Button " + std::to_string(i), {0.5f, 0.0f},
                                                       {200.0f, 200.0f}, {-345.0f + 230.0f * float(i), 90.0f},
                                                       ScreenParts::Sky(), 28.0f);
            engine::Image& picture = ScreenParts::Fill(button.GetObject(), "Picture").GetObject().AddComponent<engine::Image>();
            picture.sprite = CharacterPictures::Picture(Data(), kRow[i]);
            picture.raycastTarget = false;
            pictures_.push_back(&picture);
        }
    }

    engine::Object& PlaceModel(int index) {
        return engine->ActiveScene().Instantiate(Data().skins[std::size_t(index)], stand_->Spot().transform.Position(),
                                                 engine::Euler(0.0f, 200.0f, 0.0f), &stand_->Spot());
    }
    // Turns the model a little every frame, as the shop turns its model.
    void Turn(engine::Object& model, int frames) {
        for (int f = 0; f < frames; ++f) {
            model.transform.SetLocalRotation(model.transform.LocalRotation() * engine::Euler(0.0f, 1.5f, 0.0f));
            engine->RunFrames(1);
        }
    }
    engine::PixelBuffer Shoot(const std::string& name) {
        return rig_.Shoot(testing_support::SizedName(name, testing_support::ShotSizeFromEnv()));
    }
    // Pixels of the drawn frame inside an image's rectangle that pass a test.
    template <class Test>
    int CountIn(const engine::PixelBuffer& frame, const engine::Image& image, Test test) {
        const engine::UiRect r = image.GetObject().GetComponent<engine::RectTransform>()->ScreenRect();
        int n = 0;
        for (int y = std::max(0, int(r.y)); y < std::min(frame.height, int(r.y + r.height)); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(frame.width, int(r.x + r.width)); ++x) {
                const std::uint8_t* p = &frame.rgba[(std::size_t(frame.height - 1 - y) * std::size_t(frame.width) + std::size_t(x)) * 4u];
                n += test(p) ? 1 : 0;
            }
        return n;
    }
    int Queued(bool everyLayer) {
        engine::Camera* camera = engine::Camera::Main();
        const unsigned mask = camera->cullingMask;
        if (everyLayer) camera->cullingMask = ~0u;
        engine::RenderQueue queue;
        queue.Build(*camera, {&engine->PersistentScene(), &engine->ActiveScene()});
        camera->cullingMask = mask;
        return queue.renderedObjects;
    }

    static constexpr int kRow[4] = {0, 5, 12, 35};
    testing_support::ShotRig rig_;
    engine::Window* window_ = nullptr;
    engine::Renderer* renderer_ = nullptr;
    std::string error_;
    ModelStand* stand_ = nullptr;
    std::vector<engine::Image*> pictures_;
};

TEST_F(StandShots, TheTurningModelShowsOverThePanelAndNotInTheGameCamera) {
    engine::Object& model = PlaceModel(0);
    Turn(model, 12);
    const engine::PixelBuffer frame = Shoot("stand");
    EXPECT_GE(stand_->RenderedFrames(), 12);
    // The texture matches the stand's pixels at this window size: sharp at 540 and at 1080 wide.
    const engine::UiRect rect = stand_->View().GetObject().GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(stand_->Texture().width, rect.width, 1.0f);
    EXPECT_NEAR(stand_->Texture().height, rect.height, 1.0f);
    // His shirt, lit, fills a good part of the stand in the frame the window shows.
    const engine::Vector4 shirt = ShirtOf(Data().skins[0]);
    const int area = int(rect.width * rect.height);
    EXPECT_GT(CountIn(frame, stand_->View(), [&](const std::uint8_t* p) { return Wears(p, shirt); }), area / 40);
    // The game camera drew the level but not the model.
    EXPECT_EQ(renderer_->LastRenderedObjects(), Queued(false));
    int parts = 0;
    for (engine::MeshRenderer* r : model.GetComponentsInChildren<engine::MeshRenderer>()) parts += r->IsDrawn() ? 1 : 0;
    EXPECT_EQ(Queued(true) - Queued(false), parts);
    // Each button shows its character's picture: his shirt shows in it.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("button " + std::to_string(i));
        const engine::Vector4 colour = ShirtOf(Data().skins[std::size_t(kRow[i])]);
        EXPECT_GT(CountIn(frame, *pictures_[std::size_t(i)], [&](const std::uint8_t* p) { return Wears(p, colour, 12); }), 20);
    }
}

TEST_F(StandShots, ALockedModelShowsInTheHideMaterialOnly) {
    engine::Object& model = PlaceModel(12);
    const auto hide = std::make_shared<engine::Material>(engine::Vector4(0.16f, 0.18f, 0.3f, 1.0f), "Hide");
    for (engine::MeshRenderer* r : model.GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetSharedMaterial(hide);
    Turn(model, 10);
    const engine::PixelBuffer frame = Shoot("stand-locked");
    const engine::Vector4 shirt = ShirtOf(Data().skins[12]);
    const engine::UiTexture& t = stand_->Texture();
    int hidden = 0, shirtColoured = 0;
    for (std::size_t i = 0; i + 3 < t.pixels.size(); i += 4) {
        if (t.pixels[i + 3] < 255) continue;
        hidden += Wears(&t.pixels[i], hide->Color(), 3) ? 1 : 0;
        shirtColoured += Wears(&t.pixels[i], shirt, 3) ? 1 : 0;
    }
    EXPECT_GT(hidden, t.width * t.height / 20) << "a dark figure stands on the panel";
    EXPECT_EQ(shirtColoured, 0) << "nothing of his own colours shows";
    // In the frame, the stand's panel shows the figure over the backdrop colour.
    EXPECT_GT(CountIn(frame, stand_->View(), [&](const std::uint8_t* p) { return Wears(p, hide->Color(), 6); }),
              t.width * t.height / 20);
}

// The picture is what the game's own renderer draws of the same model from the same eye: the
// same pixels inside the figure (colours, light, faces, left and right, up and down).
TEST_F(StandShots, APictureMatchesWhatTheRendererDrawsFromTheSameEye) {
    // High above the level, with only the sky behind.
    engine::Object& root = engine->ActiveScene().CreateObject("Compare");
    root.transform.SetPosition(engine::Vector3(0.0f, 300.0f, 0.0f));
    engine->ActiveScene().Instantiate(Data().skins[5], root.transform.Position(), engine::Euler(0.0f, 200.0f, 0.0f), &root);
    // Nothing of the interface over the figure.
    for (engine::Canvas* canvas : engine->ActiveScene().FindObjectsOfType<engine::Canvas>()) canvas->GetObject().SetActive(false);
    engine->RunFrames(1);
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const engine::DirectionalLight* sun = engine::DirectionalLight::Main();
    ASSERT_NE(sun, nullptr);

    const engine::Vector2 size = window_->DrawableSize();
    engine::ModelPicture picture;
    picture.view.fieldOfView = camera->FieldOfView();
    picture.light.direction = sun->Direction();
    picture.light.color = engine::Vector3(sun->color) * sun->intensity;
    picture.light.ambient = engine::Vector3(engine::RenderSettings::ambientColor);
    picture.supersample = 1;  // the frame has one sample per pixel too
    engine::UiTexture mine;
    ASSERT_GT(picture.Render(root, mine, int(size.x), int(size.y)), 0);
    const engine::ModelPicture::Eye& eye = picture.LastEye();
    camera->GetTransform().SetPositionAndRotation(root.transform.Position() + eye.position, eye.rotation);
    // The game camera follows its target each frame: draw this one frame straight away.
    const engine::PixelBuffer frame = Shoot("same-eye");
    const engine::PixelBuffer picturePng = pictures_test::TopDown(mine);
    int inside = 0, same = 0;
    for (int y = 2; y < frame.height - 2; ++y)
        for (int x = 2; x < frame.width - 2; ++x) {
            const std::size_t i = (std::size_t(y) * std::size_t(frame.width) + std::size_t(x)) * 4u;
            if (picturePng.rgba[i + 3] < 255) continue;
            ++inside;
            bool near = true;
            for (int c = 0; c < 3; ++c) near = near && std::abs(int(picturePng.rgba[i + std::size_t(c)]) - int(frame.rgba[i + std::size_t(c)])) <= 8;
            same += near ? 1 : 0;
        }
    ASSERT_GT(inside, 2000);
    // Edges of faces may fall on a neighbouring pixel: all but a thin rim agree.
    EXPECT_GT(same, inside * 97 / 100) << same << " of " << inside;
    pictures_test::Keep(mine, "same-eye-picture");
}
