// The character catalogue: every character index the tuning and the challenge goals name is in
// it, and every shipped character builds as a playable batter (with his bat and his ball) and as
// the shop's model of him, each in a look of his own.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/Ball.h"
#include "game/batter/Boy.h"
#include "game/batter/PerfectPart.h"
#include "game/characters/ChallengesManager.h"
#include "game/characters/CharacterName.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameData.h"
#include "game/data/TuningLoader.h"

namespace {

// Builds nothing: the index checks need entries to count, not characters to play.
engine::TemplateRef Dummy(int i) {
    return engine::MakeTemplate("c" + std::to_string(i), [](engine::Object&) {});
}

// Fills a record's catalogue with `count` characters and as many models.
void Catalogue(GameData& data, int count) {
    // Both lists grow together because the check also refuses a catalogue whose models and
    // characters differ in number.
    for (int i = 0; i < count; ++i) {
        data.inGamePlayers.push_back(Dummy(i));
        data.skins.push_back(Dummy(i));
    }
}

// One way to break a sound record and the message it must bring. The spoiler is a plain function
// pointer, so the lambdas in the table cannot capture anything. PrintTo makes gtest show the case
// by its name instead of its raw bytes.
struct BadIndex {
    const char* name;
    void (*spoil)(GameData&, ChallengesManager&);
    const char* error;  // what the message must say (file and field)
    friend void PrintTo(const BadIndex& c, std::ostream* os) { *os << c.name; }
};

class BadCharacterIndexTest : public ::testing::TestWithParam<BadIndex> {};

// The check runs twice on the same record, first sound and then spoilt. Since the first run must
// pass, a refusal in the second can only come from the change the case made.
TEST_P(BadCharacterIndexTest, IsRefusedNamingTheField) {
    GameData data;
    // Forty entries make 0 to 39 the valid indices, so 40 in the table is the first one past the
    // end.
    Catalogue(data, 40);
    data.whichSkinUnlockOnLevel = {1, 2, 3};
    data.unlockableCharactersIDs = {9, 10};
    data.girlsSkinIndexes = {2, 5};
    ChallengesManager challenges;
    ASSERT_NO_THROW(ContentLoader::CheckCharacters(data, challenges, "tuning.json")) << "the fixture itself is sound";
    GetParam().spoil(data, challenges);
    try {
        ContentLoader::CheckCharacters(data, challenges, "tuning.json");
        // Reached only if the check did not throw. An exception of another type is not caught
        // here, and gtest reports it as a failure of the test.
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
        // The expected text is searched for inside the message, so a table entry may hold just the
        // part that names the file, the field and the index.
        EXPECT_NE(std::string(e.what()).find(GetParam().error), std::string::npos) << e.what();
    }
}

// The last argument turns each case's name into the test's suffix, so the names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCharacterIndexTest,
    ::testing::Values(
        BadIndex{"LevelUnlockPastTheEnd", [](GameData& d, ChallengesManager&) { d.whichSkinUnlockOnLevel[2] = 40; },
                 "tuning.json: whichSkinUnlockOnLevel[2]: character 40 is not in the catalogue"},
        BadIndex{"LevelUnlockNegative", [](GameData& d, ChallengesManager&) { d.whichSkinUnlockOnLevel[0] = -1; },
                 "tuning.json: whichSkinUnlockOnLevel[0]: character -1"},
        BadIndex{"AdOfferPastTheEnd", [](GameData& d, ChallengesManager&) { d.unlockableCharactersIDs.push_back(57); },
                 "tuning.json: unlockableCharactersIDs[2]: character 57"},
        BadIndex{"GirlPastTheEnd", [](GameData& d, ChallengesManager&) { d.girlsSkinIndexes[1] = 99; },
                 "tuning.json: girlsSkinIndexes[1]: character 99"},
        BadIndex{"ChallengeGoalPastTheEnd", [](GameData&, ChallengesManager& c) { c.skinIndexScore10000 = 40; },
                 "ChallengesManager: skinIndexScore10000: character 40"},
        BadIndex{"LaunchGiftPastTheEnd", [](GameData&, ChallengesManager& c) { c.skinIndexGiftAtLaunch2 = 41; },
                 "ChallengesManager: skinIndexGiftAtLaunch2: character 41"},
        // The defaults name characters up to 36: a catalogue of 36 misses the second launch gift.
        BadIndex{"CatalogueTooSmallForTheDefaults",
                 [](GameData& d, ChallengesManager&) {
                     // Leaves indices 0 to 35, so 36 is the first one missing. The fixture's own
                     // lists go no higher than 10 and still fit, which leaves the goals as the
                     // only thing to refuse. The models shrink too, or the two counts would differ
                     // as well.
                     d.inGamePlayers.resize(36);
                     d.skins.resize(36);
                 },
                 "ChallengesManager: skinIndexGiftAtLaunch2: character 36 is not in the catalogue"},
        BadIndex{"ModelsDoNotMatchTheCharacters", [](GameData& d, ChallengesManager&) { d.skins.pop_back(); },
                 "content.json: templates.skins: holds 39 models for 40 characters"},
        BadIndex{"NoCharacters",
                 [](GameData& d, ChallengesManager&) {
                     // Both lists are emptied, so their sizes still agree and the refusal has to
                     // come from the catalogue being empty.
                     d.inGamePlayers.clear();
                     d.skins.clear();
                 },
                 "content.json: templates.inGamePlayers: the catalogue holds no character"}),
    [](const auto& info) { return std::string(info.param.name); });

// Works on the real content and tuning files, read into a record of its own for each test.
class ShippedCharactersTest : public ::testing::Test {
protected:
    // Load has to come before Apply, which fills the record from what the loader holds. The tuning
    // goes into the same record, so its indices and the catalogue can be compared.
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        ContentLoader::Load();
        TuningLoader::Load(data);
        ContentLoader::Apply(data);
    }
    // The switch belongs to the whole process: left off, it would silence the suites that run
    // after this one.
    void TearDown() override { engine::Log::SetStderrEnabled(true); }
    GameData data;
};

TEST_F(ShippedCharactersTest, TheCatalogueHoldsEveryIndexTheTuningAndTheGoalsName) {
    EXPECT_GE(data.inGamePlayers.size(), 40u);
    EXPECT_EQ(data.skins.size(), data.inGamePlayers.size());
    // The goals are taken with their default indices, the same ones the table above relies on.
    EXPECT_NO_THROW(ContentLoader::CheckCharacters(data, ChallengesManager(), TuningLoader::kTuningFile));
    // An empty list has no index to refuse, so it would pass the check above. These three lines
    // make sure there was something to check.
    EXPECT_FALSE(data.whichSkinUnlockOnLevel.empty());
    EXPECT_FALSE(data.unlockableCharactersIDs.empty());
    EXPECT_FALSE(data.girlsSkinIndexes.empty());
    // The goals' characters and the level and ad characters are different people.
    std::set<int> named;
    // Counts each index named, while the set keeps each just once. If one list held 3 and 5 and
    // another 5, the total would be 3 and the set 2, and the comparison below would fail.
    size_t total = 0;
    for (const auto& [field, index] : ChallengesManager().CharacterIndices()) named.insert(index), ++total;
    for (int i : data.whichSkinUnlockOnLevel) named.insert(i), ++total;
    for (int i : data.unlockableCharactersIDs) named.insert(i), ++total;
    EXPECT_EQ(named.size(), total) << "one character is won one way";
    // Character 0 needs no winning, so a goal, a level or an ad that names him would hand out
    // something the player already has.
    EXPECT_EQ(named.count(0), 0u) << "character 0 is everyone's from the start";
}

// Every character and his model, by catalogue index.
TEST_F(ShippedCharactersTest, EveryCharacterBuildsABatterWithHisBatAndBallAndAModelOfHim) {
    // The physics world is added before anything is built, because the batter brings bodies,
    // colliders and joints.
    engine::Engine engine;
    engine.AddSystem<engine::PhysicsWorld>();
    // Lives outside the loop, so a name is compared with those of all the characters before it.
    std::set<std::string> names;
    for (size_t i = 0; i < data.inGamePlayers.size(); ++i) {
        const engine::TemplateRef& character = data.inGamePlayers[i];
        SCOPED_TRACE("character " + std::to_string(i) + " " + character->name);
        engine::Object& built = engine.ActiveScene().Instantiate(character, engine::Vector3(0.0f, 0.0f, 0.0f));
        // One frame of 1/60 s runs first, so the checks see the character as he stands in a
        // running scene and not just as he was instantiated.
        engine.Frame(1.0f / 60.0f);
        Boy* boy = built.GetComponentInChildren<Boy>(true);
        ASSERT_NE(boy, nullptr);
        EXPECT_TRUE(boy->GetObject().CompareTag("Boy"));
        // ASSERT is needed here because the next line goes through the pointer.
        ASSERT_NE(boy->GetObject().GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_TRUE(boy->GetObject().GetComponent<engine::Rigidbody>()->isKinematic) << "kinematic while he plays";
        // The bat: tagged "Bit", a dynamic body on the hands joint, a tip spring, the sweet spot.
        ASSERT_TRUE(boy->bit);
        engine::Object& bat = boy->bit->GetObject();
        EXPECT_TRUE(bat.CompareTag("Bit"));
        EXPECT_FALSE(boy->bit->isKinematic);
        // There must be exactly one collider: the blade is read from index 0 just below.
        ASSERT_EQ(boy->bitColliders.size(), 1u);
        auto* blade = dynamic_cast<engine::BoxCollider*>(boy->bitColliders[0].Get());
        ASSERT_NE(blade, nullptr);
        // The limits are 2.0 times 0.90 and 2.0 times 1.10, the ends of the batLength range the
        // loader accepts for a rig. The 1e-4 leaves room for float rounding.
        EXPECT_GE(blade->size.z, 1.8f - 1e-4f);
        EXPECT_LE(blade->size.z, 2.2f + 1e-4f) << "the bat stays within the reach the batter plays with";
        ASSERT_TRUE(boy->stackJoint);
        // Compares the bodies themselves: the joint must hold this batter's own bat.
        EXPECT_EQ(boy->stackJoint->connectedBody.Get(), boy->bit.Get());
        EXPECT_FALSE(boy->bitJoints.empty()) << "the springy joint";
        EXPECT_NE(bat.GetComponentInChildren<PerfectPart>(true), nullptr);
        EXPECT_TRUE(boy->perfect);
        EXPECT_GE(boy->allBoyParts.size(), 10u) << "a figure, not a capsule";
        // His own ball: a real ball template.
        ASSERT_TRUE(boy->myBall);
        ASSERT_TRUE(boy->BallTemplate());
        // The ball goes 30 units in front and the model 5 to the side, so that the three stand
        // apart while the next frame runs.
        engine::Object& ball = engine.ActiveScene().Instantiate(boy->myBall, engine::Vector3(0.0f, 0.0f, 30.0f));
        EXPECT_NE(ball.GetComponent<Ball>(), nullptr);
        EXPECT_TRUE(ball.CompareTag("Ball"));
        // Looked up on the root itself and not in its children, so a name placed deeper in the
        // character does not count.
        const CharacterName* name = built.GetComponent<CharacterName>();
        ASSERT_NE(name, nullptr);
        EXPECT_FALSE(name->name.empty());
        // Inserting a name that is already in the set gives false, which is how a repeat is
        // noticed.
        EXPECT_TRUE(names.insert(name->name).second) << "names are unique: " << name->name;

        // The shop's model at the same index: the same character, no bodies, no batter.
        const engine::TemplateRef& skin = data.skins[i];
        engine::Object& model = engine.ActiveScene().Instantiate(skin, engine::Vector3(5.0f, 0.0f, 0.0f));
        engine.Frame(1.0f / 60.0f);
        EXPECT_EQ(model.GetComponentInChildren<Boy>(true), nullptr);
        EXPECT_TRUE(model.GetComponentsInChildren<engine::Rigidbody>(true).empty()) << "a model does not play";
        // The model may have more meshes than the batter has parts but not fewer, or the shop
        // would show a poorer figure than the one that plays.
        EXPECT_GE(model.GetComponentsInChildren<engine::MeshRenderer>(true).size(), boy->allBoyParts.size());
        const CharacterName* modelName = model.GetComponent<CharacterName>();
        ASSERT_NE(modelName, nullptr);
        EXPECT_EQ(modelName->name, name->name);

        // All three go before the next character is built at the same spot, and the frame after
        // them lets the engine finish the removal. The pointers taken above must not be used past
        // this point.
        engine::Destroy(&built);
        engine::Destroy(&ball);
        engine::Destroy(&model);
        engine.Frame(1.0f / 60.0f);
    }
}

// No two characters share a look (colours, styles, proportions and bat): each reads as himself.
TEST_F(ShippedCharactersTest, EveryCharacterHasALookOfHisOwn) {
    // Holds one entry per character in catalogue order. A character without a rig ends the test,
    // so positions here and in inGamePlayers stay the same, and the message at the end can name
    // both characters of a pair.
    std::vector<nlohmann::json> looks;
    for (const engine::TemplateRef& character : data.inGamePlayers) {
        ASSERT_TRUE(character->description);
        nlohmann::json rig;
        // The rig is found by its type, since it need not be the first component. If none is
        // there, rig stays null and the next line fails with the character's name.
        for (const auto& c : (*character->description)["components"])
            if (c["type"] == "BatterRig") rig = c;
        ASSERT_FALSE(rig.is_null()) << character->name;
        rig.erase("myBall");
        looks.push_back(rig);
    }
    // Starting b at a + 1 compares each pair once and no character with himself; 40 characters
    // make 780 pairs.
    for (size_t a = 0; a < looks.size(); ++a)
        for (size_t b = a + 1; b < looks.size(); ++b) {
            // At least two of the things seen first differ: the shirt, the hat, the hair.
            int differ = 0;
            // Seven keys are compared and each difference counts one. A key missing on both sides
            // reads as null twice and counts as equal; missing on one side only, it counts as
            // different, even if the other side spells out the default.
            for (const char* key : {"shirt", "cap", "hatStyle", "hair", "hairStyle", "skin", "pants"})
                differ += looks[a].value(key, nlohmann::json()) != looks[b].value(key, nlohmann::json()) ? 1 : 0;
            // Two characters who differ in shirt and cap reach 2 and pass, while a change of shirt
            // alone gives 1 and fails.
            EXPECT_GE(differ, 2) << data.inGamePlayers[a]->name << " and " << data.inGamePlayers[b]->name;
        }
}

}  // namespace
