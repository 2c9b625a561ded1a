// The multiplier animation's flying coin: out along its push, a pause, then to wherever the coin
// counter is, with a coin-collect sound after each flight, and gone.
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/world/SpawnedMultCoin.h"
#include "tests/game/chest/ChestScene.h"

namespace {

class SpawnedMultCoinTest : public ChestScene {};

TEST_F(SpawnedMultCoinTest, FliesOutThenFollowsTheCounterHomeWithTwoSounds) {
    WriteReturningPlayer(3);
    Build();
    engine->RunFrames(1);
    engine::Object& canvas = engine::CreateObject("TestCanvas");
    canvas.AddComponent<engine::RectTransform>().Stretch();
    canvas.AddComponent<engine::Canvas>();
    engine::Object& counter = engine::CreateObject("Counter", &canvas);
    counter.AddComponent<engine::RectTransform>().Place({0.0f, 0.0f}, {100.0f, 100.0f}, {900.0f, 1700.0f});
    engine::Object& coin = engine::CreateObject("Coin", &canvas);
    auto& rect = coin.AddComponent<engine::RectTransform>();
    rect.Place({0.0f, 0.0f}, {90.0f, 90.0f}, {540.0f, 960.0f});
    rect.pivot = engine::Vector2(0.5f, 0.5f);
    SpawnedMultCoin& flight = coin.AddComponent<SpawnedMultCoin>();
    flight.InitCoin(&counter, engine::Vector2(0.0f), engine::Vector2(-200.0f, 100.0f));
    const engine::Ref<engine::Object> coinRef(&coin);
    const int soundsBefore = SoundsPlayed("PlayCoinCollect");

    // The first flight ends at start + push within 0.3 s, then the coin waits.
    RunSeconds(0.32f);
    ASSERT_TRUE(coinRef);
    EXPECT_NEAR(rect.anchoredPosition.x, 340.0f, 0.01f);
    EXPECT_NEAR(rect.anchoredPosition.y, 1060.0f, 0.01f);
    EXPECT_EQ(SoundsPlayed("PlayCoinCollect"), soundsBefore + 1);
    // The counter moves while the coin is on its way: the coin ends where the counter is now.
    counter.GetComponent<engine::RectTransform>()->anchoredPosition = engine::Vector2(300.0f, 1800.0f);
    const engine::Vector2 finish = flight.FinishNow();
    engine::Vector2 last = rect.anchoredPosition;
    for (int frame = 0; frame < 120 && coinRef; ++frame) {
        last = rect.anchoredPosition;
        engine->RunFrames(1);
    }
    EXPECT_FALSE(coinRef) << "gone on arrival";
    // Its last frame before arriving is one step (at most a twelfth of the way) from the moved counter.
    EXPECT_LT(glm::length(last - finish), 0.1f * glm::length(engine::Vector2(340.0f, 1060.0f) - finish));
    EXPECT_EQ(SoundsPlayed("PlayCoinCollect"), soundsBefore + 2);
}

}  // namespace
