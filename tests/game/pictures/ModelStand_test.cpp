// A model standing over an interface panel, in the real game scene without a window: the model is
// kept out of the game camera's render queue, and with nothing that could draw the stand skips its
// raster work while everything else happens as it would with a window.
#include "game/ui/ModelStand.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/flow/FlowTestScene.h"

namespace {

class ModelStandTest : public FlowTest {
protected:
    void BuildWithStand() {
        WriteReturningPlayer(3);
        Build();
        engine->RunFrames(1);
        engine::Object& canvas = engine->ActiveScene().CreateObject("Stand canvas");
        canvas.AddComponent<engine::Canvas>().sortOrder = 40;
        canvas.AddComponent<engine::RectTransform>().Stretch();
        stand = &ModelStand::Build(canvas, "Stand", {0.5f, 0.5f}, {700.0f, 800.0f}, {0.0f, 100.0f});
    }
    // Drawn renderers of the game camera's queue, with its own mask or one that takes every layer.
    int Queued(bool everyLayer) {
        engine::Camera* camera = engine::Camera::Main();
        EXPECT_NE(camera, nullptr);
        if (!camera) return -1;
        const unsigned mask = camera->cullingMask;
        if (everyLayer) camera->cullingMask = ~0u;
        engine::RenderQueue queue;
        queue.Build(*camera, {&engine->PersistentScene(), &engine->ActiveScene()});
        camera->cullingMask = mask;
        return queue.renderedObjects;
    }
    static int DrawnRenderers(const engine::Object& root) {
        int n = 0;
        for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>()) n += r->IsDrawn() ? 1 : 0;
        return n;
    }
    ModelStand* stand = nullptr;
};

TEST_F(ModelStandTest, TheStandsPartsAreInPlace) {
    BuildWithStand();
    EXPECT_EQ(&stand->Backdrop().GetObject(), &stand->GetObject());
    EXPECT_EQ(stand->View().GetObject().transform.Parent(), &stand->GetObject()) << "the models' image lies on the backdrop";
    EXPECT_EQ(stand->View().sprite.get(), &stand->Texture());
    EXPECT_FALSE(stand->View().raycastTarget);
    engine::Object& spot = stand->Spot();
    EXPECT_EQ(spot.transform.Parent(), nullptr) << "a root of the world, not a part of the canvas";
    EXPECT_EQ(spot.Layer(), engine::Camera::kHiddenLayer);
    EXPECT_EQ(&stand->Spot(), &spot) << "one spot per stand";
    // Far out of the game camera's sight as well.
    EXPECT_LT(spot.transform.Position().y, -100.0f);
}

TEST_F(ModelStandTest, AModelOnTheStandIsNotInTheGameCamerasRenderQueue) {
    BuildWithStand();
    engine::Object& model = engine->ActiveScene().Instantiate(Data().skins[0], stand->Spot().transform.Position(),
                                                               engine::Euler(0.0f, 200.0f, 0.0f), &stand->Spot());
    // Models placed on a stand later (deeper in the tree) are taken in too.
    engine::Object& second = engine->ActiveScene().Instantiate(Data().skins[1], stand->Spot().transform.Position(),
                                                                engine::kIdentity, &model);
    engine->RunFrames(1);
    const int parts = DrawnRenderers(model);
    ASSERT_GT(DrawnRenderers(second), 10);
    EXPECT_EQ(Queued(true) - Queued(false), parts) << "exactly the stand's models are left out";
    for (engine::MeshRenderer* r : model.GetComponentsInChildren<engine::MeshRenderer>(true))
        EXPECT_EQ(r->GetObject().Layer(), engine::Camera::kHiddenLayer);
}

TEST_F(ModelStandTest, WithoutARendererTheStandDrawsNothingAndChangesNothingElse) {
    BuildWithStand();
    engine::Object& model = engine->ActiveScene().Instantiate(Data().skins[2], stand->Spot().transform.Position(),
                                                               engine::Euler(0.0f, 200.0f, 0.0f), &stand->Spot());
    const std::uint64_t version = stand->Texture().version;
    for (int frame = 0; frame < 30; ++frame) {
        model.transform.SetLocalRotation(engine::Euler(0.0f, 200.0f + float(frame) * 3.0f, 0.0f));
        engine->RunFrames(1);
    }
    EXPECT_EQ(stand->RenderedFrames(), 0) << "headless: nothing can be seen";
    EXPECT_EQ(stand->Texture().version, version);
    EXPECT_TRUE(stand->Texture().pixels.empty());
    // The model itself is as the game left it: turned, active, on the hidden layer.
    EXPECT_NEAR(model.transform.LocalEulerAngles().y, 200.0f + 29.0f * 3.0f, 1e-3f);
    EXPECT_TRUE(model.ActiveInHierarchy());
    EXPECT_EQ(model.Layer(), engine::Camera::kHiddenLayer);
}

TEST_F(ModelStandTest, DestroyingTheStandTakesItsSpotAndModelsWithIt) {
    BuildWithStand();
    engine::Object& model = engine->ActiveScene().Instantiate(Data().skins[0], stand->Spot().transform.Position(),
                                                               engine::kIdentity, &stand->Spot());
    engine::Ref<engine::Object> spot(&stand->Spot()), modelRef(&model);
    engine::Destroy(&stand->GetObject());
    engine->RunFrames(2);
    EXPECT_FALSE(spot);
    EXPECT_FALSE(modelRef);
}

// The screens create their models before they show their panels: the models are kept out of the
// game camera all along, and a stand that was never shown still takes its spot when it goes.
TEST_F(ModelStandTest, AHiddenPanelsModelsStayHiddenAndGoWithTheirStand) {
    WriteReturningPlayer(3);
    Build();
    engine->RunFrames(1);
    engine::Object& canvas = engine->ActiveScene().CreateObject("Stand canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    engine::Object& panel = engine->ActiveScene().CreateObject("Panel", &canvas);
    panel.AddComponent<engine::RectTransform>().Stretch();
    panel.SetActive(false);
    ModelStand& hidden = ModelStand::Build(panel, "Stand", {0.5f, 0.5f}, {600.0f, 600.0f}, {0.0f, 0.0f});
    engine::Object& model = engine->ActiveScene().Instantiate(Data().skins[0], hidden.Spot().transform.Position(),
                                                               engine::kIdentity, &hidden.Spot());
    engine->RunFrames(1);
    EXPECT_EQ(Queued(true) - Queued(false), DrawnRenderers(model));
    EXPECT_TRUE(model.ActiveInHierarchy()) << "routines may start on it while the panel is hidden";
    engine::Ref<engine::Object> spot(&hidden.Spot());
    engine::Destroy(&panel);
    engine->RunFrames(3);
    EXPECT_FALSE(spot);
}

}  // namespace
