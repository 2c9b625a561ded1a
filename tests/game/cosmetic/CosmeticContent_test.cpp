// What content may say of the cosmetic behaviours, cages and roads, and what ships.
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/content/Description.h"
#include "engine/core/Engine.h"
#include "engine/render/AnimationController.h"
#include "game/effects/ChestInteractivityScript.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameData.h"
#include "game/data/TuningLoader.h"
#include "game/effects/CosmeticContent.h"
#include "game/effects/Water_waves.h"
#include "tests/game/cosmetic/CosmeticFixture.h"

namespace cosmetic_test {
namespace {

// Checks one inline description with the game's registry; returns the error ("" when accepted).
std::string Check(const std::string& text) {
    // The callback answers nullopt to whatever it is asked, so the library gets nothing from
    // outside and the text has to stand by itself.
    engine::DescriptionLibrary library(ContentLoader::Registry(), [](const std::string&) { return std::nullopt; });
    try {
        // Malformed JSON throws here too and comes back as an error text, just like a refused
        // description. The JSON in a case that expects a refusal must therefore stay well formed,
        // or the case passes for the wrong reason.
        library.Add("decor/test", nlohmann::json::parse(text));
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// Parts(2) gives {"name": "P0", "shape": "box"}, {"name": "P1", "shape": "box"}, with the comma
// put before each entry but the first. The caller writes the enclosing brackets, and Parts(0) is
// empty.
std::string Parts(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += std::string(i ? ", " : "") + "{\"name\": \"P" + std::to_string(i) + "\", \"shape\": \"box\"}";
    return out;
}

TEST(CosmeticContent, ColourBehavioursNeedTheMaterialsTheyNumber) {
    struct Row {
        const char* type;
        int parts;      // children with a mesh (the root has none)
        bool accepted;
    };
    // Each type is tried at its least accepted count and at one below: 5 and 4 for the two colour
    // changers, 3 and 2 for the water. The root carries no shape, so the children alone make up
    // the count.
    for (const Row& r : {Row{"ChangeMaterialsColor_Pulse", 5, true}, Row{"ChangeMaterialsColor_Pulse", 4, false},
                         Row{"ChangeMaterialsColor_Instant", 5, true}, Row{"ChangeMaterialsColor_Instant", 4, false},
                         Row{"Water_waves", 3, true}, Row{"Water_waves", 2, false}}) {
        SCOPED_TRACE(std::string(r.type) + " with " + std::to_string(r.parts));
        const std::string why = Check(std::string("{\"components\": [{\"type\": \"") + r.type + "\"}], \"children\": [" +
                                      Parts(r.parts) + "]}");
        EXPECT_EQ(why.empty(), r.accepted) << why;
        if (!r.accepted) {
            // The refusal must state the count it found, such as "has 4", which ties it to the
            // missing parts and not to some other error in the description.
            EXPECT_NE(why.find("has " + std::to_string(r.parts)), std::string::npos) << why;
        }
    }
}

TEST(CosmeticContent, FieldsAreReadByTheirOwnNames) {
    EXPECT_EQ(Check(R"({"components": [{"type": "Water_waves", "colorStart": "#123456", "colorEnd": [1, 1, 1],
                        "duration": 3}], "children": [)" + Parts(3) + "]}"),
              "");
    // The part count is right here, so the misspelt key alone must cause the refusal: an unknown
    // field is an error, not something to ignore.
    EXPECT_NE(Check(R"({"components": [{"type": "Water_waves", "colour": "#123456"}], "children": [)" + Parts(3) + "]}"),
              "");
    EXPECT_EQ(Check(R"({"components": [{"type": "Rotator", "rotationDirection": [0, 1, 0], "rotationSpeed": 30},
                                       {"type": "ArrowsAnim", "timer": 0.8}, {"type": "FarBackground"},
                                       {"type": "ObjectDisabler"}]})"),
              "");
    // The light is present, which leaves the range as the thing to refuse: RangeDown 9 lies above
    // RangeUp 3.
    EXPECT_NE(Check(R"({"light": {"intensity": 4},
                        "components": [{"type": "CampfireLightBounce", "RangeDown": 9, "RangeUp": 3}]})"),
              "");
    // Cage bars need bodies; road parts need meshes and paints.
    EXPECT_NE(Check(R"({"components": [{"type": "Cage", "cageParts": ["Bar"]}], "children": [{"name": "Bar"}]})"), "");
    // Lane has a mesh this time, but the road lists no materials to paint it with.
    EXPECT_NE(Check(R"({"components": [{"type": "CarRoad", "roadMainParts": ["Lane"]}],
                        "children": [{"name": "Lane", "shape": "box"}]})"),
              "");
}

TEST(CosmeticContent, AChestLidDescriptionBringsTheClipsItsStatesPlay) {
    // Check() only reads descriptions and does without an engine; this test instantiates the
    // template and runs frames, so the engine has to exist first and outlive the objects.
    engine::Engine engine;
    engine::DescriptionLibrary library(ContentLoader::Registry(), [](const std::string&) { return std::nullopt; });
    const engine::TemplateRef chest = library.Add("decor/chest", nlohmann::json::parse(R"({
        "children": [{"name": "Base", "shape": "box"},
                     {"name": "Top", "children": [{"name": "Lid", "shape": "box", "position": [0, 0.5, 0.4]}],
                      "components": [{"type": "ChestInteractivityScript", "UseAnimations": true,
                                      "UseSoundEffects": true, "lid": "Lid", "lidOpenAngle": -100,
                                      "clipSeconds": 0.5}]}]})"));
    engine::Object& root = engine::Instantiate(chest);
    engine::Object* top = root.transform.Find("Top");
    ASSERT_NE(top, nullptr);
    auto* script = top->GetComponent<ChestInteractivityScript>();
    auto* animator = top->GetComponent<engine::AnimationController>();
    ASSERT_TRUE(script && animator);
    engine.RunFrames(1);
    EXPECT_EQ(animator->CurrentState(), "Closed");
    script->Open();
    EXPECT_EQ(animator->CurrentState(), "OpenAnimation_Top");
    // Forty frames are about 0.67 s at 60 frames a second, enough for the 0.5 s clip to finish
    // before the lid is measured.
    for (int i = 0; i < 40; ++i) engine.RunFrames(1);
    engine::Object* lid = top->transform.Find("Lid");
    ASSERT_NE(lid, nullptr);
    // Compared through where the lid's up points (Euler angles past 90 degrees of pitch read back flipped).
    auto up = [](const engine::Quaternion& q) { return q * engine::axis::up; };
    // At -100 degrees of pitch the lid's up dips just below the horizontal (y is about -0.17).
    // Comparing the up vectors would not notice a turn about the lid's own up axis.
    EXPECT_LT(engine::Distance(up(lid->transform.LocalRotation()), up(engine::Euler(-100.0f, 0.0f, 0.0f))), 0.01f);
    script->Close();
    EXPECT_EQ(animator->CurrentState(), "CloseAnimation_Top");
    for (int i = 0; i < 40; ++i) engine.RunFrames(1);
    EXPECT_LT(engine::Distance(up(lid->transform.LocalRotation()), engine::axis::up), 0.01f);
}

TEST(CosmeticContent, RoadsMustPaintEveryReachableLevelIndexAndCagesNeedAnimals) {
    ContentLoader::Load();
    GameData data;
    TuningLoader::Load(data);
    ContentLoader::Apply(data);
    EXPECT_NO_THROW(CosmeticContent::Check(data, "content.json"));
    // The reach is taken from the shipped data, not written as a number, so the test still holds
    // when levels are added. Growing a list to reach + 1 entries makes index reach valid, one past
    // what was reachable.
    const int reach = CosmeticContent::ReachableLevelIndices(data);
    EXPECT_GE(reach, static_cast<int>(data.levels.size()));
    // One more template in a list the rotation indexes makes every shipped road one paint short.
    data.balloonLevels.resize(static_cast<size_t>(reach + 1), data.balloonLevels.front());
    // A try block is used because the message matters as well: it must name the road's list.
    // Acceptance is reported by ADD_FAILURE, and an exception of another type escapes and fails
    // the test.
    try {
        CosmeticContent::Check(data, "content.json");
        ADD_FAILURE() << "a road short of a reachable index was accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("roadMainMaterials"), std::string::npos) << e.what();
    }
    // Back to one entry, so the roads cover the reachable indices again and the emptied animals
    // list is what remains to be refused.
    data.balloonLevels.resize(1);
    data.animals.clear();
    EXPECT_THROW(CosmeticContent::Check(data, "content.json"), ContentError);
}

}  // namespace
}  // namespace cosmetic_test
