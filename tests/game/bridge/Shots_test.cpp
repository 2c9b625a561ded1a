// The bridge with its coins and a zone in fever, rendered in a real (offscreen) window as a
// player sees them at 540x960. The pictures go to a temporary folder, or to BACKSWING_SHOTS_DIR
// when it is set. Each is checked for what must be seen: gold coins over the deck, the fever sky.
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/world/Bridge.h"
#include "tests/game/flow/FlowTestScene.h"
#include "tests/support/ShotRig.h"

namespace {

struct Rgb {
    int r, g, b;
};
Rgb At(const engine::PixelBuffer& image, int x, int y) {
    const std::uint32_t p = image.At(x, y);
    return {int(p >> 24) & 255, int(p >> 16) & 255, int(p >> 8) & 255};
}

class BridgeShots : public FlowTest {
protected:
    void SetUp() override {
        window_ = testing_support::ShotRig::SharedWindow({540, 960}, error_);
        if (!window_) GTEST_SKIP() << "no GL context under this video driver: " << error_;
        FlowTest::SetUp();
        engine->AddSystem<engine::PhysicsWorld>();
        engine::UiSystem& ui = engine->AddSystem<engine::UiSystem>();
        ASSERT_TRUE(rig_.Attach(*engine, ui, *window_, dir.Path()));
    }
    engine::PixelBuffer Shoot(const std::string& name) { return rig_.Shoot(name + "-540x960"); }
    // Pixels of a region that look like the coins' gold.
    static int Gold(const engine::PixelBuffer& image, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < image.width; ++x) {
                const Rgb c = At(image, x, y);
                n += c.r > 200 && c.g > 140 && c.g < 235 && c.b < 110 ? 1 : 0;
            }
        return n;
    }

    engine::Window* window_ = nullptr;
    testing_support::ShotRig rig_;
    std::string error_;
};

}  // namespace

TEST_F(BridgeShots, ABridgeWithItsCoinsThenFever) {
    WriteReturningPlayer(12);  // the desert: coins read well on its wooden deck
    Build();
    engine->RunFrames(2);
    Core().PlayButton();
    Spawner().StopBallSpawning();
    RunSeconds(1.0f);
    ClearCurrentZone();
    Bridge& bridge = *CurrentLevel().bridges[0];
    ASSERT_TRUE(engine->RunUntil([&] { return std::count(bridge.calls.begin(), bridge.calls.end(), "PartTwoDown") > 0; },
                                 60 * 6));
    RunSeconds(0.4f);  // the far half's coins have popped up; the batter is on the bridge
    ASSERT_TRUE(TheBoy().IsMovingToNextZone());
    const engine::PixelBuffer bridgeShot = Shoot("bridge-coins");
    EXPECT_GT(Gold(bridgeShot, bridgeShot.height / 4, bridgeShot.height * 3 / 4), 200) << "coins on the bridge";

    // Over the bridge; the next zone plays and a return starts fever.
    ASSERT_TRUE(CrossBridge());
    Spawner().StopBallSpawning();
    RunSeconds(1.5f);
    Data().maxEnergyCounter = 1;
    Data().feverTimer = 30.0f;
    Core().PerfectHit(TheBoy().GetTransform().Position() + engine::Vector3(0.0f, 1.0f, 3.0f));
    ASSERT_TRUE(Data().FeverMode);
    ASSERT_TRUE(engine->RunUntil([&] { return !Core().slowMotionRoutine.Running() && !Camera().IsZooming(); }, 3000));
    const engine::PixelBuffer feverShot = Shoot("fever");
    // The sky's top rows take the fever colours (a violet sky).
    const Rgb sky = At(feverShot, feverShot.width / 2, feverShot.height / 20);
    EXPECT_GT(sky.b, sky.g + 40) << sky.r << " " << sky.g << " " << sky.b;
    EXPECT_GT(sky.r, sky.g) << sky.r << " " << sky.g << " " << sky.b;
    EXPECT_FLOAT_EQ(Camera().FieldOfView(), 67.0f);
}

// Every place's bridge, down, with its coins: sea (a wooden pier), city (an overpass, built at
// once), space (a lit walkway from the sky), forest.
TEST_F(BridgeShots, EveryPlacesBridgeWithItsCoins) {
    struct Place {
        const char* name;
        int level;
    };
    const Place places[] = {{"sea", 3}, {"city", 6}, {"space", 17}, {"forest", 22}};
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        WriteReturningPlayer(place.level);
        if (gm) {
            Data().SetLevel(place.level);
            Core().ResetGame(false, false, false);
        } else {
            Build();
        }
        engine->RunFrames(2);
        Core().PlayButton();
        Spawner().StopBallSpawning();
        ClearCurrentZone();
        Bridge& bridge = *CurrentLevel().bridges[0];
        ASSERT_TRUE(engine->RunUntil([&] { return TheBoy().IsMovingToNextZone(); }, 60 * 6));
        RunSeconds(1.3f);
        const engine::PixelBuffer shot = Shoot(std::string("bridge-") + place.name);
        EXPECT_GT(Gold(shot, shot.height / 4, shot.height * 3 / 4), 100) << "coins on the bridge";
        EXPECT_TRUE(bridge.GetObject().ActiveSelf());
    }
}
