/*
 * Checks which content the loader takes, which it refuses and whether the refusal names the file
 * and the field. The loader tests write a small folder of JSON descriptions to a temporary
 * directory, pass LoadFrom an index, and then read either the record that Apply fills or the text
 * of the ContentError. A good folder is the common starting point, and the table cases replace its
 * files or its index to bring in one fault each. What LoadFrom reads is held by the loader for the
 * whole process, so every test ends by loading the shipped content again. The start test goes
 * through GameBoot instead, on a patched copy of the shipped folder.
 */
#include "game/data/ContentLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/data/GameData.h"
#include "game/data/TuningLoader.h"
#include "game/flow/GameBoot.h"
#include "tests/support/TempDir.h"

namespace {

// A small but complete content folder: one level with one zone and one target, a ball and a batter.
const std::map<std::string, std::string> kGood = {
    {"targets/boat", R"({"children": [{"name": "Hull", "shape": "box"}, {"name": "Cannon", "position": [0, 1, -1]}],
                         "components": [{"type": "Target", "ballSpawnPositions": ["Cannon"], "shotPositions": ["Hull"],
                                         "pushVector": [0.2, 0, 0], "pushPowerMin": 1, "pushPowerMax": 2}]})"},
    {"levels/bay", R"({"name": "bay", "components": [{"type": "Level", "zoneSprite": "bay", "playZones": ["Zone0"],
                                                       "playerPos": ["Pos0"], "finalZone": 1}],
                       "children": [{"name": "Pos0"},
                                    {"name": "Zone0", "components": [{"type": "PlayZone", "targets": ["T0"], "riseFromWater": false}],
                                     "children": [{"name": "T0", "template": "targets/boat"}]}]})"},
    {"balls/ball", R"({"tag": "Ball", "layer": 9, "body": {"gravity": false}, "colliders": [{"type": "sphere"}],
                       "components": [{"type": "Ball"}]})"},
    {"characters/batter", R"({"tag": "Boy", "body": {"kinematic": true}, "components": [{"type": "Boy", "myBall": "balls/ball"}]})"},
};

// A name such as levels/bay stands for the file levels/bay.json in the folder. The same level is
// named twice, as a list entry and as the onboarding level, so that the test can see whether both
// get one template. Layer 9 is the one the good ball is on.
const char* kGoodIndex = R"({"ignoreLayerCollisions": [[9, 14]],
  "templates": {"levels": ["levels/bay"], "onboardingLevel": "levels/bay", "ballTemplate": "balls/ball",
                "inGamePlayers": ["characters/batter"]}})";

// The base of all the suites here. It keeps the log quiet during loads that are meant to fail and
// puts the shipped content back afterwards.
class ContentLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetStderrEnabled(false); }
    void TearDown() override {
        ContentLoader::Load();  // the shipped content again for the other suites
        // Comes after the reload, so the reload stays quiet as well.
        engine::Log::SetStderrEnabled(true);
    }
    // Writes each text to its name plus .json under the temporary directory. A file written before
    // under the same name is replaced.
    void Write(const std::map<std::string, std::string>& files) {
        for (const auto& [name, text] : files) {
            const auto path = dir.Path() / (name + ".json");
            // Names hold a folder part, as in targets/boat, and an ofstream does not create
            // folders. Without this the open would fail silently and the loader would report a
            // missing description instead of the fault being tested.
            std::filesystem::create_directories(path.parent_path());
            // The stream is a temporary, so it is flushed and closed at the end of the statement
            // and the file is complete before LoadFrom reads it.
            std::ofstream(path) << text;
        }
    }
    // gtest makes a new fixture for each test, so files written by one case are not seen by the
    // next.
    testing_support::TempDir dir;
};

TEST_F(ContentLoaderTest, AGoodFolderFillsTheRecordAndKeepsLevelsReadable) {
    Write(kGood);
    // The index is passed as text. The second argument is the name the messages use for it, and no
    // content.json is written to the folder.
    ContentLoader::LoadFrom(kGoodIndex, "content.json", dir.Str());
    GameData data;
    ContentLoader::Apply(data);
    ASSERT_EQ(data.levels.size(), 1u);
    EXPECT_EQ(data.levels[0]->name, "bay");
    // Compares the references and not the contents: two separate templates built from levels/bay
    // would fail here.
    EXPECT_EQ(data.onboardingLevel, data.levels[0]) << "one template per description";
    ASSERT_TRUE(data.ballTemplate);
    ASSERT_EQ(data.inGamePlayers.size(), 1u);
    EXPECT_TRUE(data.easyLevels.empty()) << "lists the index does not name stay as they were";

    // The facts come from the level's description, so no engine exists yet at this point.
    const ContentLoader::LevelInfo* info = ContentLoader::LevelInfoOf(data.levels[0]);
    ASSERT_NE(info, nullptr) << "a level is readable without building it";
    EXPECT_EQ(info->zoneSprite, "bay");
    EXPECT_EQ(info->zones, 1);
    EXPECT_EQ(info->finalZone, 1);
    // A ball has no Level at its root, so there is no level info to give, and callers must be
    // ready for null.
    EXPECT_EQ(ContentLoader::LevelInfoOf(data.ballTemplate), nullptr);
    ASSERT_TRUE(data.levels[0]->description);
    EXPECT_EQ((*data.levels[0]->description)["components"][0]["zoneSprite"], "bay");

    // The ignored layer pairs are not part of the record; they are handed to a physics world in a
    // separate call.
    engine::Engine engine;
    auto& world = engine.AddSystem<engine::PhysicsWorld>();
    ContentLoader::ApplyLayers(world);
    EXPECT_FALSE(world.GetLayerCollision(9, 14));
    // The index names the pair once, as 9 and 14, and it has to hold in both orders. Layers 9 and
    // 0 are not named as a pair, so they still collide.
    EXPECT_FALSE(world.GetLayerCollision(14, 9));
    EXPECT_TRUE(world.GetLayerCollision(9, 0));
}

// One faulty folder or index and a part of the message it must bring. PrintTo keeps gtest from
// dumping the maps and pointers as bytes when a case fails.
struct BadCase {
    const char* name;
    std::map<std::string, std::string> replace;  // files replaced in (or added to) the good folder
    const char* index;                           // nullptr: the good index
    const char* error;
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

// The parameter comes through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class BadContentTest : public ContentLoaderTest, public ::testing::WithParamInterface<BadCase> {};

// Each case must end in a ContentError whose text holds the expected part. Being refused is not
// enough: a message that points at the wrong file or field fails too.
TEST_P(BadContentTest, FailsNamingTheFileAndTheField) {
    // A copy, since the good folder is shared by all the cases. Assigning by name replaces a file
    // that is there and adds one that is not, such as skins/batter.
    auto files = kGood;
    for (const auto& [name, text] : GetParam().replace) files[name] = text;
    Write(files);
    try {
        ContentLoader::LoadFrom(GetParam().index ? GetParam().index : kGoodIndex, "content.json", dir.Str());
        // Does not throw, so it marks the test as failed and the handlers below are not entered.
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
        // An exception of any other standard kind goes to the second handler and fails the test,
        // for instance one from the JSON library that slipped through without the file and the
        // field.
        EXPECT_NE(std::string(e.what()).find(GetParam().error), std::string::npos) << e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "not a content error: " << e.what();
    }
}

// The empty targets list is the fault. The zone says outright that it does not rise, so the rule
// for first zones cannot be what refuses it.
const char* kLevelNoTargets = R"({"components": [{"type": "Level", "zoneSprite": "x", "playZones": ["Zone0"], "playerPos": ["P"]}],
  "children": [{"name": "P"}, {"name": "Zone0", "components": [{"type": "PlayZone", "targets": [], "riseFromWater": false}]}]})";
// The fault is what is left out: with no riseFromWater the zone counts as rising, which the first
// zone may not do. Its target is in order.
const char* kLevelRisingFirst = R"({"components": [{"type": "Level", "zoneSprite": "x", "playZones": ["Zone0"], "playerPos": ["P"]}],
  "children": [{"name": "P"}, {"name": "Zone0", "components": [{"type": "PlayZone", "targets": ["T"]}],
                "children": [{"name": "T", "template": "targets/boat"}]}]})";
// The same level as a good one but with no zoneSprite, so the missing picture is what gets
// reported.
const char* kLevelNoSprite = R"({"components": [{"type": "Level", "playZones": ["Zone0"], "playerPos": ["P"]}],
  "children": [{"name": "P"}, {"name": "Zone0", "components": [{"type": "PlayZone", "targets": ["T"], "riseFromWater": false}],
                "children": [{"name": "T", "template": "targets/boat"}]}]})";
// Both zones have targets, and only the first has to say that it does not rise. What is missing is
// the bridge between them, hence 0 bridges for 2 zones in the message.
const char* kLevelTwoZonesNoBridge = R"({"components": [{"type": "Level", "zoneSprite": "x", "playZones": ["Z0", "Z1"], "playerPos": ["P", "P"]}],
  "children": [{"name": "P"},
               {"name": "Z0", "components": [{"type": "PlayZone", "targets": ["T"], "riseFromWater": false}], "children": [{"name": "T", "template": "targets/boat"}]},
               {"name": "Z1", "components": [{"type": "PlayZone", "targets": ["T"]}], "children": [{"name": "T", "template": "targets/boat"}]}]})";
// P2 exists as a child of the zone, so the name is found. It is refused because the object carries
// no Target, which is a different mistake from a name that leads nowhere.
const char* kZoneTargetNotATarget = R"({"components": [{"type": "Level", "zoneSprite": "x", "playZones": ["Zone0"], "playerPos": ["P"]}],
  "children": [{"name": "P"}, {"name": "Zone0", "components": [{"type": "PlayZone", "targets": ["P2"], "riseFromWater": false}],
                "children": [{"name": "P2"}]}]})";

// Cases about the index leave the folder good, and cases about a level, a target or a ball keep
// the good index, which reaches those files through levels/bay or balls/ball. Cases about a batter
// bring an index that names just the character, so the message cannot come from a level. Range
// cases go clearly past a limit: a build of 2.0 against 1.25, a bat of 1.5 against 1.10. When a
// message in the loader changes, the text here has to change with it.
INSTANTIATE_TEST_SUITE_P(
    Table, BadContentTest,
    ::testing::Values(
        BadCase{"IndexNotAnObject", {}, "[]", "content.json: must hold one JSON object"},
        BadCase{"IndexUnknownKey", {}, R"({"templates": {}, "layers": {}})", "content.json: layers: unknown key"},
        BadCase{"UnknownTemplateField", {}, R"({"templates": {"ballTemplat": "balls/ball"}})",
                "templates.ballTemplat: is not a template field"},
        BadCase{"ListGivenOneName", {}, R"({"templates": {"levels": "levels/bay"}})", "templates.levels: must be an array"},
        BadCase{"MissingDescription", {}, R"({"templates": {"levels": ["levels/gone"]}})",
                "templates.levels[0]: no description named \"levels/gone\""},
        BadCase{"NotALevel", {}, R"({"templates": {"levels": ["targets/boat"]}})",
                "templates.levels[0]: \"targets/boat\" has no Level at its root"},
        BadCase{"NotABall", {}, R"({"templates": {"ballTemplate": "characters/batter"}})", "has no Ball at its root"},
        BadCase{"BadLayerPair", {}, R"({"templates": {}, "ignoreLayerCollisions": [[9, 40]]})",
                "ignoreLayerCollisions[0]: must be a pair of layers from 0 to 31"},
        BadCase{"ZoneWithoutTargets", {{"levels/bay", kLevelNoTargets}}, nullptr,
                "levels/bay.json: components[0].playZones: level \"levels/bay\" zone 0 has no target"},
        BadCase{"FirstZoneRises", {{"levels/bay", kLevelRisingFirst}}, nullptr, "zone 0 must not rise from the water"},
        BadCase{"TwoZonesNoBridge", {{"levels/bay", kLevelTwoZonesNoBridge}}, nullptr, "has 0 bridges for 2 zones"},
        BadCase{"LevelWithoutPicture", {{"levels/bay", kLevelNoSprite}}, nullptr,
                "components[0].zoneSprite: every level names its environment picture"},
        BadCase{"ZoneTargetIsNotATarget", {{"levels/bay", kZoneTargetNotATarget}}, nullptr,
                "components[0].targets: entry 0 (\"P2\") carries no Target"},
        BadCase{"TargetWithoutCannon",
                {{"targets/boat", R"({"components": [{"type": "Target"}]})"}}, nullptr,
                "targets/boat.json: components[0].ballSpawnPositions: a target needs at least one cannon"},
        BadCase{"TargetFieldTypo",
                {{"targets/boat", R"({"children": [{"name": "C"}], "components": [{"type": "Target", "ballSpawnPositions": ["C"],
                                                                                  "pushVektor": [1, 0, 0]}]})"}},
                nullptr, "targets/boat.json: components[0].pushVektor: unknown field of Target"},
        BadCase{"TargetDriftRange",
                {{"targets/boat", R"({"children": [{"name": "C"}], "components": [{"type": "Target", "ballSpawnPositions": ["C"],
                                                                                  "pushPowerMin": 3, "pushPowerMax": 1}]})"}},
                nullptr, "components[0].pushPowerMax: must not be below pushPowerMin"},
        BadCase{"BatterWithoutBall", {{"characters/batter", R"({"tag": "Boy", "components": [{"type": "Boy"}]})"}},
                R"({"templates": {"inGamePlayers": ["characters/batter"]}})", "components[0].myBall: the batter needs his ball"},
        BadCase{"RigWithoutBall", {{"characters/batter", R"({"components": [{"type": "BatterRig", "shirt": "#FF0000"}]})"}},
                R"({"templates": {"inGamePlayers": ["characters/batter"]}})", "components[0].myBall: the batter needs his ball"},
        BadCase{"RigBadColour",
                {{"characters/batter", R"({"components": [{"type": "BatterRig", "cap": "red", "myBall": "balls/ball"}]})"}},
                R"({"templates": {"inGamePlayers": ["characters/batter"]}})", "components[0].cap: must be"},
        BadCase{"RigUnknownHairStyle",
                {{"characters/batter", R"({"components": [{"type": "BatterRig", "hairStyle": "dreads", "myBall": "balls/ball"}]})"}},
                R"({"templates": {"inGamePlayers": ["characters/batter"]}})",
                "components[0].hairStyle: \"dreads\" is not one of none, short"},
        BadCase{"RigUnknownHat",
                {{"characters/batter", R"({"components": [{"type": "BatterRig", "hatStyle": "fez", "myBall": "balls/ball"}]})"}},
                R"({"templates": {"inGamePlayers": ["characters/batter"]}})", "components[0].hatStyle: \"fez\" is not one of"},
        BadCase{"RigTooWide",
                {{"characters/batter", R"({"components": [{"type": "BatterRig", "build": 2.0, "myBall": "balls/ball"}]})"}},
                R"({"templates": {"inGamePlayers": ["characters/batter"]}})", "components[0].build: must lie in [0.80, 1.25]"},
        BadCase{"RigBatTooLong",
                {{"characters/batter", R"({"components": [{"type": "BatterRig", "batLength": 1.5, "myBall": "balls/ball"}]})"}},
                R"({"templates": {"inGamePlayers": ["characters/batter"]}})", "components[0].batLength: must lie in [0.90, 1.10]"},
        BadCase{"RigUnknownExtra",
                {{"characters/batter", R"({"components": [{"type": "BatterRig", "extras": ["monocle"], "myBall": "balls/ball"}]})"}},
                R"({"templates": {"inGamePlayers": ["characters/batter"]}})", "components[0].extras: unknown extra \"monocle\""},
        BadCase{"RigBallIsNotABall",
                {{"characters/batter", R"({"components": [{"type": "BatterRig", "myBall": "targets/boat"}]})"}},
                R"({"templates": {"inGamePlayers": ["characters/batter"]}})", "components[0].myBall: \"boat\" is not a ball"},
        BadCase{"ModelIsABatter", {},
                R"({"templates": {"skins": ["characters/batter"]}})", "templates.skins[0]: \"characters/batter\" has no CharacterModel"},
        BadCase{"CharacterWithoutName",
                {{"skins/batter", R"({"components": [{"type": "CharacterModel"}, {"type": "CharacterName", "name": ""}]})"}},
                R"({"templates": {"skins": ["skins/batter"]}})", "skins/batter.json: components[1].name: every character has a display name"},
        BadCase{"MeshCollider",
                {{"balls/ball", R"({"colliders": [{"type": "mesh"}], "components": [{"type": "Ball"}]})"}}, nullptr,
                "balls/ball.json: colliders[0].type: mesh colliders are not supported"}),
    [](const auto& info) { return std::string(info.param.name); });

// A load either replaces the content or leaves it as it was. Here the good folder is loaded first,
// and then an index that names a missing level is refused.
TEST_F(ContentLoaderTest, ABrokenFolderKeepsTheContentLoadedBefore) {
    Write(kGood);
    ContentLoader::LoadFrom(kGoodIndex, "content.json", dir.Str());
    EXPECT_THROW(ContentLoader::LoadFrom(R"({"templates": {"levels": ["levels/gone"]}})", "content.json", dir.Str()),
                 ContentError);
    // The record is new and is filled after the failed load, so the one level found in it can only
    // come from what the loader still holds.
    GameData data;
    ContentLoader::Apply(data);
    EXPECT_EQ(data.levels.size(), 1u);
}

// The start refuses shipped tuning whose level modifier would leave a zone without targets, and a
// rotation entry whose environment has no level.
class ContentStartTest : public ContentLoaderTest {
protected:
    // Overwriting matters because the test copies once per case into the same directory. It puts
    // the shipped tuning back over the one the last case patched; without the option the second
    // copy would throw on the first file that exists.
    void CopyShipped() {
        std::filesystem::copy(shipped, content.Path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    // Adds a key to tuning.json as text: the file is cut at its last closing brace, the pair is
    // added after a comma, and the brace is put back. The file must therefore hold an object with
    // at least one key. A key it already has then stands there twice, with the patched value last.
    void Patch(const std::string& key, const std::string& value) {
        const auto path = content.Path() / "tuning.json";
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto at = text.rfind('}');
        text = text.substr(0, at) + ", \"" + key + "\": " + value + "\n}";
        std::ofstream(path) << text;
    }
    void TearDown() override {
        // Must come before the base TearDown, which loads the shipped content again. In the other
        // order that load would read the patched copy and leave it to the suites that follow.
        engine::Paths::SetContentFolder({});
        ContentLoaderTest::TearDown();
    }
    testing_support::TempDir content;
    // Read when the fixture is built, before the test points the content folder at the copy. Asked
    // for later, in the second pass of the loop, it would give the copy itself.
    const std::filesystem::path shipped = engine::Paths::ContentFolder();
};

TEST_F(ContentStartTest, RefusesAModifierWithAnEmptyZoneAndAnEnvironmentWithoutLevels) {
    struct Case {
        const char* key;
        const char* value;
        const char* error;
    };
    // In the first case the zero stands in the middle, so the message must point at index 1 and
    // not just at the list.
    const Case cases[] = {
        {"levelModifiers", R"([{"levelCap": 10, "enemiesPerZoneOverriden": [2, 0, 3]}])",
         "levelModifiers[0].enemiesPerZoneOverriden[1] is 0"},
        {"environmentsOrder", R"(["sea", "moon_base"])", ""},  // no word: a sea level, which exists
    };
    for (const Case& k : cases) {
        CopyShipped();
        Patch(k.key, k.value);
        // The copy is patched before the folder is switched and loaded, so the load sees the whole
        // file with this case's change and no other.
        engine::Paths::SetContentFolder(content.Path());
        std::string error;
        // The start reports a refusal through its result and the error text, so there is no
        // exception to catch here, unlike with LoadFrom.
        const bool ok = GameBoot::LoadContent(&error);
        if (*k.error) {
            EXPECT_FALSE(ok) << k.key;
            EXPECT_NE(error.find(k.error), std::string::npos) << error;
            // The message must name the tuning file too, since the start reads several files and
            // the field alone would not say which one to open.
            EXPECT_NE(error.find("tuning.json"), std::string::npos) << error;
        } else {
            EXPECT_TRUE(ok) << k.key << ": " << error;
        }
    }
}

// Checks the order of environments against the level lists. The lists are filled by hand in the
// record, so no folder with a level for each environment is needed.
TEST_F(ContentLoaderTest, TheRotationNeedsATemplateForEveryEnvironmentItReaches) {
    Write(kGood);
    ContentLoader::LoadFrom(kGoodIndex, "content.json", dir.Str());
    GameData data;
    ContentLoader::Apply(data);
    // The one good level stands in each list that the accepted cases use. spaceLevels stays empty,
    // and that is what the order with space in it must be refused for.
    data.seaLevels = data.levels;
    data.cityLevels = data.desertLevels = data.forestLevels = data.levels;
    // These lists serve the last part of the test, where the order is empty and the rotation goes
    // by the kind of enemy.
    data.easyLevels = data.balloonLevels = data.carLevels = data.levels;
    data.bombTemplate = data.dragonBallTemplate = data.ballTemplate;
    struct Case {
        std::vector<std::string> order;
        const char* error;  // empty: accepted
    };
    const Case cases[] = {
        {{"sea", "city_1"}, ""},
        {{"sea", "space"}, "environmentsOrder[1]: needs at least one template in spaceLevels"},
        {{"bay_at_night"}, ""},  // names a template of allUsedLevels directly... or falls back to the sea
    };
    // Only the order changes from case to case; the lists stay as filled above, so a different
    // result comes from the order alone.
    for (const Case& k : cases) {
        data.environmentsOrder = k.order;
        if (*k.error) {
            try {
                ContentLoader::CheckRotation(data, "tuning.json");
                // The last entry of the order is the one each case is about, so it is enough to
                // tell the cases apart.
                ADD_FAILURE() << "accepted " << k.order.back();
            } catch (const ContentError& e) {
                // The index in the message counts from 0: sea is entry 0 and passes, space is
                // entry 1.
                EXPECT_NE(std::string(e.what()).find(k.error), std::string::npos) << e.what();
            }
        } else {
            EXPECT_NO_THROW(ContentLoader::CheckRotation(data, "tuning.json")) << k.order.back();
        }
    }
    // With no order given the check turns to the lists by enemy kind, so an empty order is valid
    // as long as those lists are filled.
    data.environmentsOrder.clear();
    EXPECT_NO_THROW(ContentLoader::CheckRotation(data, "tuning.json")) << "the enemy-kind rotation finds its lists";
    // Done last because it spoils the record for the other checks. The order is still empty and
    // was accepted a moment ago, so the missing character is the only reason left to refuse.
    data.inGamePlayers.clear();
    try {
        ContentLoader::CheckRotation(data, "tuning.json");
        ADD_FAILURE() << "a record without a character was accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("inGamePlayers"), std::string::npos) << e.what();
    }
}

}  // namespace
