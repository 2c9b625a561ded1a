// Every shipped description loads and builds, each kind of template has what the game reads from it,
// and each environment of the rotation builds its kind of level in the real game scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/balls/Ball.h"
#include "game/batter/Boy.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameData.h"
#include "game/data/TuningLoader.h"
#include "game/flow/GameBoot.h"
#include "game/flow/GameManager.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"
#include "tests/support/TempDir.h"

namespace {

// Description names of every shipped template file (everything but the index, the tuning, the
// scene settings and the kit's files).
std::vector<std::string> ShippedDescriptions() {
    const std::filesystem::path root = engine::Paths::ContentFolder();
    std::vector<std::string> out;
    // The folders are listed by hand and read without recursion, so a description in another
    // folder or a subfolder is not covered, and a missing folder throws. A file "balls/x.json"
    // becomes the name "balls/x", the form the library is asked for and the test splits at its
    // slash.
    for (const auto& folder : {"levels", "targets", "balls", "effects", "characters", "skins", "coins"})
        for (const auto& entry : std::filesystem::directory_iterator(root / folder))
            if (entry.path().extension() == ".json")
                out.push_back(std::string(folder) + "/" + entry.path().stem().string());
    // Directory iteration has no guaranteed order; sorting makes each run visit the templates in
    // the same sequence.
    std::sort(out.begin(), out.end());
    return out;
}

// Collects error lines logged while it lives.
class ErrorLog {
public:
    ErrorLog() {
        // The callback holds this object's address, so the collector has to stay where it was
        // built until its destructor ends the subscription.
        id_ = engine::Log::Subscribe([this](engine::LogLevel level, const std::string& line) {
            // The remote-settings hook logs this fixed text at error level on every scene build.
            if (level < engine::LogLevel::Error || line == "trying to get remote values") return;
            // The lock covers a line logged from another thread while Lines() is copying the list.
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~ErrorLog() { engine::Log::Unsubscribe(id_); }
    // Returns a copy made under the lock, so the caller can read it while more lines come in.
    std::vector<std::string> Lines() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

private:
    int id_ = 0;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Searches depth first for one object that has both the tag and a collider. A tagged parent whose
// collider sits on a child does not count.
bool HasTaggedCollider(const engine::Object& o, const std::string& tag) {
    if (o.CompareTag(tag) && o.GetComponent<engine::Collider>()) return true;
    for (const engine::Object* c : o.transform.Children())
        if (HasTaggedCollider(*c, tag)) return true;
    return false;
}

class ShippedContentTest : public ::testing::Test {
protected:
    // The data folder is pointed at the temporary one before any content loads, so a test's save
    // file stays out of the real data. The fixed date keeps date-dependent behaviour equal from
    // run to run.
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        engine::Paths::SetDataFolder(dir.Path());
        engine::Device::SetDateOverride(2026, 3, 10);
        ContentLoader::Load();
    }
    // These settings are global to the process, so they are put back here for the tests that
    // follow. This runs before the dir member is destroyed, so the data folder never points at a
    // folder that has gone.
    void TearDown() override {
        engine::Paths::SetDataFolder({});
        engine::Device::ResetForTests();
        engine::Log::SetStderrEnabled(true);
    }
    testing_support::TempDir dir;
};

TEST_F(ShippedContentTest, EveryDescriptionLoadsAndBuildsWhatItsKindNeeds) {
    const auto names = ShippedDescriptions();
    // Without this floor, an empty or badly shortened list would let the loop below pass having
    // checked little or nothing.
    ASSERT_GT(names.size(), 40u);
    engine::Engine engine;
    engine.AddSystem<engine::PhysicsWorld>();
    engine::DescriptionLibrary& library = ContentLoader::Library();
    int levels = 0, targets = 0, balls = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        engine::TemplateRef t;
        // A fatal assertion leaves the whole test, so the first template that fails to load also
        // hides the results of those sorted after it.
        ASSERT_NO_THROW(t = library.Template(name));
        ASSERT_TRUE(t && t->description);
        const std::string folder = name.substr(0, name.find('/'));
        if (folder == "levels") {
            // A level is read, not built, here: it needs the game scene (see below).
            const ContentLoader::LevelInfo* info = ContentLoader::LevelInfoOf(t);
            ASSERT_NE(info, nullptr);
            EXPECT_FALSE(info->zoneSprite.empty());
            EXPECT_GE(info->zones, 1);
            EXPECT_LE(info->zones, 3);
            ++levels;
            // Skips the build and both frames below, which apply only to templates instantiated in
            // this plain scene.
            continue;
        }
        engine::Object& built = engine.ActiveScene().Instantiate(t, engine::Vector3(0, 0, 30));
        if (folder == "targets") {
            Target* target = built.GetComponent<Target>();
            ASSERT_NE(target, nullptr);
            EXPECT_FALSE(target->ballSpawnPositions.empty());
            for (const auto& cannon : target->ballSpawnPositions) EXPECT_TRUE(cannon) << "every cannon is a node";
            EXPECT_FALSE(target->shotPositions.empty());
            EXPECT_TRUE(target->burnFire1 && target->burnFire2 && target->burnFire3);
            EXPECT_NE(built.GetComponent<engine::Rigidbody>(), nullptr) << "the drift needs a body";
            // The pieces an explosion blows off carry bodies of their own.
            const auto bodies = built.GetComponentsInChildren<engine::Rigidbody>(true);
            EXPECT_GE(bodies.size(), 5u);
            if (target->isBalloon) {
                EXPECT_TRUE(target->balloonSphere);
            }
            if (target->isCar) {
                EXPECT_FALSE(target->carPaints.empty());
            }
            if (target->isCastle) {
                EXPECT_TRUE(target->wallsMaterial);
            }
            ++targets;
        } else if (folder == "balls") {
            Ball* ball = built.GetComponent<Ball>();
            ASSERT_NE(ball, nullptr);
            EXPECT_TRUE(built.CompareTag("Ball"));
            EXPECT_EQ(built.Layer(), Ball::kLayerInPlay);
            // Fatal, because the next line dereferences the body.
            ASSERT_NE(built.GetComponent<engine::Rigidbody>(), nullptr);
            EXPECT_FALSE(built.GetComponent<engine::Rigidbody>()->useGravity);
            EXPECT_NE(built.GetComponent<engine::SphereCollider>(), nullptr);
            EXPECT_TRUE(ball->body && ball->_trail);
            ++balls;
        } else if (folder == "characters") {
            // The Boy may sit below the template's root, so he is searched for in the tree, while
            // the bat further down is looked for from the root.
            Boy* boy = built.GetComponentInChildren<Boy>(true);
            ASSERT_NE(boy, nullptr);
            EXPECT_TRUE(boy->GetObject().CompareTag("Boy"));
            EXPECT_NE(boy->GetObject().GetComponent<engine::Rigidbody>(), nullptr);
            ASSERT_TRUE(boy->myBall) << "his own ball";
            // Reads the ball template's raw JSON rather than a built object, so "Ball" has to be
            // the first entry in its component list; a Ball listed second would fail here.
            EXPECT_TRUE(boy->myBall->description && (*boy->myBall->description)["components"][0]["type"] == "Ball");
            EXPECT_TRUE(HasTaggedCollider(built, "Bit")) << "the bat";
        }
        // One frame runs with the object in the scene and one after its Destroy, so trouble in a
        // first update or on removal is reported under this template's name and not the next
        // one's.
        engine.Frame(1.0f / 60.0f);
        engine::Destroy(&built);
        engine.Frame(1.0f / 60.0f);
    }
    // Lower bounds, so adding a template does not break the test. Characters, effects, skins and
    // coins have no count of their own here.
    EXPECT_GE(levels, 12);
    EXPECT_GE(targets, 15);
    EXPECT_GE(balls, 6);
}

TEST_F(ShippedContentTest, TheRotationReachesEveryEnemyKind) {
    GameData data;
    TuningLoader::Load(data);
    ContentLoader::Apply(data);
    ASSERT_FALSE(data.environmentsOrder.empty()) << "the enemy-kind rotation alone never reaches spaceships";
    std::set<std::string> kinds;
    // Walks one full rotation. With 5 levels to a block and 5 environments, for example, it would
    // run levels 1 to 25.
    for (int level = 1; level <= data.levelTypeChangeEveryXLevel * static_cast<int>(data.environmentsOrder.size()); ++level) {
        data.userData.level = level;
        data.CalculateCurrentEnemies(-1, -1);
        kinds.insert(data.levelType);
        // Integer division gives the zone index: at 5 levels to a block, levels 1 to 4 give 0 and
        // level 5 gives 1. The last level of the loop gives an index equal to the number of
        // environments, one past the end, and that too must yield a level template.
        const engine::TemplateRef chosen = data.GetLevelByZoneIdx(level / data.levelTypeChangeEveryXLevel);
        ASSERT_NE(ContentLoader::LevelInfoOf(chosen), nullptr) << "level " << level;
    }
    // Comparing whole sets fails on an unexpected kind as well as on a missing one.
    EXPECT_EQ(kinds, (std::set<std::string>{GameData::LevelTypeShips, GameData::LevelTypeBalloons, GameData::LevelTypeCars,
                                            GameData::LevelTypeSpaceships}));
    EXPECT_FALSE(data.bossCastles.empty());
    EXPECT_NO_THROW(ContentLoader::CheckRotation(data, "tuning.json"));
}

// Each environment block builds its own kind of level in the real game scene, the targets arrive and
// nothing logs an error.
TEST_F(ShippedContentTest, EachEnvironmentPlaysItsKindInTheGameScene) {
    struct Case {
        int level;
        const char* listField;  // the list the built level comes from
        int currentEnemies;
    };
    // The levels are five apart so that each falls in a different environment block. The last
    // three share IsFlying, so only the list name tells desert, space and forest apart.
    const Case cases[] = {{2, "seaLevels", GameData::IsShips},     {7, "cityLevels", GameData::IsCars},
                          {12, "desertLevels", GameData::IsFlying}, {17, "spaceLevels", GameData::IsFlying},
                          {22, "forestLevels", GameData::IsFlying}};
    for (const Case& k : cases) {
        SCOPED_TRACE("level " + std::to_string(k.level));
        std::filesystem::create_directories(dir.Path() / "data");
        // Written before the scene is built, because the scene starts from the saved level. The
        // unnamed stream closes at the end of the statement, so the file is complete by then, and
        // each case overwrites the one before.
        std::ofstream(dir.Path() / "data" / "USER_DATA.json")
            << "{\"dataVersion\": 8, \"level\": " << k.level << ", \"onBoardingPassed\": true}";
        // Declared outside the inner block, so it catches errors from building, playing and
        // tearing down the engine.
        ErrorLog errors;
        {
            engine::Engine engine;
            engine::PhysicsWorld& world = engine.AddSystem<engine::PhysicsWorld>();
            GameBoot::BuildGameScene(engine.ActiveScene());
            GameData& data = *GameManager::instance()->GetGameData();
            EXPECT_FALSE(world.GetLayerCollision(Ball::kLayerInPlay, Ball::kLayerHit)) << "the layers' rows are applied";
            // 300 frames of 1/60 s are five seconds of play, the time the level and its targets
            // get to appear.
            for (int i = 0; i < 300; ++i) engine.Frame(1.0f / 60.0f);
            Level* level = data.CurrentLevel.Get();
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(data.currentEnemies, k.currentEnemies);
            const ContentLoader::LevelInfo* info = nullptr;
            // Wrapping the literal in std::string compares the text; two plain char pointers would
            // compare addresses. Any name not matched falls through to the forest list.
            const auto& list = k.listField == std::string("seaLevels")      ? data.seaLevels
                               : k.listField == std::string("cityLevels")   ? data.cityLevels
                               : k.listField == std::string("desertLevels") ? data.desertLevels
                               : k.listField == std::string("spaceLevels")  ? data.spaceLevels
                                                                            : data.forestLevels;
            // The built level is traced back to its template by name. If no template in the
            // expected list matches, info stays null and the assertion below names the level.
            for (const auto& t : list)
                if (t->name == level->GetObject().Name()) info = ContentLoader::LevelInfoOf(t);
            ASSERT_NE(info, nullptr) << level->GetObject().Name() << " is not one of " << k.listField;
            EXPECT_EQ(level->zoneSprite, info->zoneSprite);
            PlayZone* zone = level->CurrentPlayZone();
            ASSERT_NE(zone, nullptr);
            ASSERT_GT(zone->AliveTargetsCount(), 0);
            // Either sign is enough: the game has declared the targets ready, or the zone has none
            // left to spawn.
            EXPECT_TRUE(data.targetsReadyToShot || zone->notSpawnedTargets.empty()) << "every target has arrived";
            ASSERT_TRUE(data.boy);
            EXPECT_TRUE(data.boy->GetObject().CompareTag("Boy"));
            ASSERT_NE(data.boy->GetObject().GetComponent<engine::Rigidbody>(), nullptr);
            EXPECT_TRUE(data.boy->GetObject().GetComponent<engine::Rigidbody>()->isKinematic) << "while he plays";
            // The search starts at the boy's parent because the bat need not be below the boy
            // himself.
            EXPECT_TRUE(HasTaggedCollider(*data.boy->GetObject().transform.Parent(), "Bit"));
            // The level brought its own sky.
            EXPECT_EQ(engine::RenderSettings::skyMode, engine::SkyMode::Gradient);
        }
        // The streamed message is evaluated only when the check fails, which means the list has a
        // line, so front() is never called on an empty one.
        EXPECT_TRUE(errors.Lines().empty()) << errors.Lines().front();
    }
}

}  // namespace
