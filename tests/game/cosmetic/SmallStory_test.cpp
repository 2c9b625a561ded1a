// Fifty attempts in the "SmallStory" cohort, in the real game scene with the shipped content: the
// final zone's targets carry cages, every level is passed (its targets sink, the cages break, the
// animals go free), and the next attempt's clearing leaves nothing behind: the scene holds as many
// objects after each attempt as after the first attempt on the same level.
#include <map>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "game/world/Animal.h"
#include "game/world/Cage.h"
#include "tests/game/flow/FlowTestScene.h"

namespace {

class SmallStoryTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        GameData::SetCohortOverride("SmallStory");
        engine->AddSystem<engine::PhysicsWorld>();
        WriteReturningPlayer(3);
        Build([](GameManager& gm) {
            // Every attempt builds a level of the same environment (the flow's testing switch).
            gm.GetGameCore()->cheatInLevel = true;
            gm.GetGameCore()->level = 3;
        });
        engine->RunFrames(2);
    }
    void TearDown() override {
        GameData::SetCohortOverride("");
        FlowTest::TearDown();
    }
    int Live() { return engine->ActiveScene().ObjectCount(); }
};

TEST_F(SmallStoryTest, FiftyAttemptsLeaveNoCageBarOrAnimalBehind) {
    ASSERT_EQ(Data().MyCohort(), "SmallStory");
    std::map<std::string, int> countByLevel;
    int freed = 0;
    for (int attempt = 0; attempt < 50; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        Core().PlayButton();
        ASSERT_TRUE(engine->RunUntil([&] { return Data().boyIsPlaying; }, 60 * 10));
        PassLevel();
        if (HasFatalFailure()) return;
        for (Animal* animal : engine::FindObjectsOfType<Animal>(true)) freed += animal->IsReleased() ? 1 : 0;
        Core().NextLevelButton();
        RunSeconds(4.0f);  // loose pieces fade away in 3 s
        EXPECT_TRUE(engine::FindObjectsOfType<Animal>(true).empty());  // the new level's cages come with its final zone
        EXPECT_TRUE(engine::FindObjectsOfType<Cage>(true).empty());
        // The next attempt's level is built: the scene holds it and the lasting objects only.
        const std::string levelName = CurrentLevel().GetObject().Name();
        const int live = Live();
        const auto [it, first] = countByLevel.emplace(levelName, live);
        if (!first) {
            EXPECT_EQ(live, it->second) << levelName;
        }
    }
    EXPECT_GT(freed, 50) << "the final zones' cages broke and their animals went free";
    EXPECT_GE(countByLevel.size(), 1u);
}

}  // namespace
