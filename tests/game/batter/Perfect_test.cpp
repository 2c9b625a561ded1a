// The sweet spot and the streak display on small fixtures in the real game scene.
#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/balls/Ball.h"
#include "game/batter/PerfectPart.h"
#include "tests/game/batter/BatterFixture.h"

namespace batter_test {
namespace {

// Counts direct children only, matched by exact name, so an effect nested deeper would not be
// counted. The stage test takes the count before and after an update and compares the difference.
int ChildrenNamed(const engine::Object& parent, const std::string& name) {
    int n = 0;
    for (const engine::Object* child : parent.transform.Children()) n += child->Name() == name ? 1 : 0;
    return n;
}

class PerfectTest : public BatterTest {
protected:
    // A display with two parts and one effect object per stage.
    Perfect& MakeDisplay() {
        // Each call builds a separate display but appends to the same stageObjects, so a test that
        // makes several must clear that list between them.
        engine::Object& o = engine::CreateObject("Display");
        Perfect& p = o.AddComponent<Perfect>();
        normal = std::make_shared<engine::Material>(Vector4(0.7f, 0.5f, 0.3f, 1.0f), "normal");
        glow = std::make_shared<engine::Material>(Vector4(1.0f, 0.8f, 0.1f, 1.0f), "perfect");
        p.normal = normal;
        p.perfect = glow;
        for (int i = 0; i < 2; ++i) {
            engine::Object& part = engine::CreateObject("Part", &o);
            p.perfectParts.emplace_back(&part.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), normal));
        }
        // The four stage lists are reached by index, so one loop fills them, and stageObjects gets
        // the same order: entry 0 is the stage1 effect, entry 3 the stage4 effect.
        std::vector<engine::Ref<engine::Object>>* stages[] = {&p.stage1, &p.stage2, &p.stage3, &p.stage4};
        for (int s = 0; s < 4; ++s) {
            engine::Object& effect = engine::CreateObject("Stage" + std::to_string(s + 1), &o);
            stages[s]->emplace_back(&effect);
            stageObjects.push_back(&effect);
        }
        // The templates are empty because the tests only count the spawned effects by name.
        p.perfectParticle = engine::MakeTemplate("PerfectBurst", [](engine::Object&) {});
        p.notPerfectParticle = engine::MakeTemplate("BrokenStreak", [](engine::Object&) {});
        engine->RunFrames(1);  // the first update shows the normal look
        return p;
    }

    // Which stage objects are on, as "1.3." style text.
    std::string StagesOn() const {
        std::string on;
        for (size_t i = 0; i < stageObjects.size(); ++i) on += stageObjects[i]->ActiveSelf() ? char('1' + i) : '.';
        return on;
    }

    // Kept by the fixture so that tests can compare a part's shared material with the very
    // instance handed to the display.
    std::shared_ptr<engine::Material> normal, glow;
    // Plain pointers that do not keep the objects alive; they must be dropped once their display
    // is destroyed.
    std::vector<engine::Object*> stageObjects;
};

// One row: the streak number shown first, the number that follows, and what the display must look
// like after the second. The two effect counts cover that second update alone.
struct StageCase {
    int before;
    int number;
    const char* stagesOn;
    bool glowing;
    int bursts;  // perfect effects spawned by this update
    int broken;  // broken-streak effects spawned by this update
};

TEST_F(PerfectTest, EachStageShowsItsMaterialEffectsAndBursts) {
    // A stage effect lights one number after its own index: 2 lights stage 1, 3 swaps it for stage
    // 2, then 4 and 5 add stages 3 and 4 on top. The glowing material comes in at 3.
    const std::vector<StageCase> cases = {
        {1, 1, "....", false, 0, 0},  // 1 after 1: no broken-streak effect
        {1, 2, "1...", false, 1, 0},
        {1, 3, ".2..", true, 1, 0},
        {1, 4, ".23.", true, 1, 0},
        {1, 5, ".234", true, 1, 0},
        {2, 1, "....", false, 0, 1},  // a streak breaks after 2 and after 5
        {5, 1, "....", false, 0, 1},
        {1, 7, "....", false, 1, 0},  // any other number only bursts
    };
    for (const StageCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " then " + std::to_string(c.number));
        Perfect& p = MakeDisplay();
        // A fresh display already stands for a streak of 1, so that starting point needs no
        // update.
        if (c.before != 1) p.UpdatePerfect(c.before);
        // Counted after the lead-in update, which can spawn effects of its own: going to 5 bursts
        // once, and the row 5 then 1 must still report 0 new bursts.
        const int bursts = ChildrenNamed(p.GetObject(), "PerfectBurst");
        const int broken = ChildrenNamed(p.GetObject(), "BrokenStreak");
        p.UpdatePerfect(c.number);
        EXPECT_EQ(StagesOn(), c.stagesOn);
        EXPECT_EQ(p.perfectParts[0]->SharedMaterial(), c.glowing ? glow : normal);
        EXPECT_EQ(p.perfectParts[1]->SharedMaterial(), c.glowing ? glow : normal);
        EXPECT_EQ(ChildrenNamed(p.GetObject(), "PerfectBurst") - bursts, c.bursts);
        EXPECT_EQ(ChildrenNamed(p.GetObject(), "BrokenStreak") - broken, c.broken);
        EXPECT_EQ(p.PerfectStage(), c.number);
        engine::Destroy(&p.GetObject());
        stageObjects.clear();
        engine->RunFrames(1);
    }
}

// After the restart the checks fall at about 0.3 s (sparks still playing, before 0.4), 0.45 s
// (sparks stopped, the rest still there) and 0.8 s (past 0.7, all gone). Had the first schedule
// run on, its 0.4 s would have passed before the first of these checks.
TEST_F(PerfectTest, TheCounterHitFlameFadesOnAFixedScheduleAndARestartReplacesIt) {
    Data().counterHitFlame = engine::MakeTemplate("Flame", [](engine::Object& root) {
        engine::Object& sparks = engine::CreateObject("Sparks", &root);
        sparks.AddComponent<engine::ParticleSystem>().Play();
        engine::CreateObject("Glow", &root);
    });
    Perfect& p = MakeDisplay();
    p.StartCounterHit();
    // This reference turns false once its object is destroyed, which is how the test sees that the
    // old flame is gone.
    engine::Ref<engine::Object> first = p.CurrentCounterHitFlame();
    ASSERT_TRUE(first);
    RunSeconds(0.3f);
    p.StartCounterHit();  // replaces the flame and restarts the 0.4 s + 0.3 s schedule
    engine->RunFrames(1);
    EXPECT_FALSE(first);
    engine::Ref<engine::Object> flame = p.CurrentCounterHitFlame();
    ASSERT_TRUE(flame);
    // A plain pointer into the flame, so it is read only while the flame still exists; the last
    // check goes through the reference instead.
    engine::ParticleSystem* sparks = flame->transform.Find("Sparks")->GetComponent<engine::ParticleSystem>();
    RunSeconds(0.3f);
    EXPECT_TRUE(sparks->IsPlaying());
    RunSeconds(0.15f);
    EXPECT_FALSE(sparks->IsPlaying());
    // Glow has no particle system, so it stays active after the sparks stop and goes only with the
    // whole flame.
    EXPECT_TRUE(flame->transform.Find("Glow")->ActiveSelf());
    RunSeconds(0.35f);
    EXPECT_FALSE(flame);
}

class PerfectPartTest : public BatterTest {
protected:
    static constexpr float kAside = 30.0f;

    void SetUp() override {
        BatterTest::SetUp();
        engine::Object& spot = engine::CreateObject("SweetSpot");
        // Well beside the level's own batter, so the thrown balls meet nothing but the spot.
        spot.transform.SetPosition(Vector3(kAside, 1.0f, 0.0f));
        spot.AddComponent<engine::Rigidbody>().isKinematic = true;
        auto& box = spot.AddComponent<engine::BoxCollider>();
        box.size = Vector3(1.0f, 1.0f, 1.0f);
        box.isTrigger = true;
        part = &spot.AddComponent<PerfectPart>();
    }

    // A ball flying through the sweet spot along -z at 6 units a second.
    engine::Object& Throw(const std::string& tag, bool trigger = false) {
        engine::Object& ball = engine::CreateObject("Ball");
        ball.SetTag(tag);
        ball.transform.SetPosition(Vector3(kAside, 1.0f, 1.5f));
        auto& shape = ball.AddComponent<engine::SphereCollider>();
        shape.radius = 0.2f;
        shape.isTrigger = trigger;
        auto& body = ball.AddComponent<engine::Rigidbody>();
        // With no gravity the flight is straight and level, so z is 1.5 - 6t and Flight can sample
        // it at fixed times.
        body.useGravity = false;
        body.SetVelocity(Vector3(0.0f, 0.0f, -6.0f));
        ball.AddComponent<Ball>();
        return ball;
    }

    // Marks seen while the ball flies through: before, inside, after.
    std::string Flight(engine::Object& ball) {
        // The box reaches 0.5 from its centre and the ball's radius is 0.2, so they touch while
        // the ball's centre is within 0.7. At 6 units a second from 1.5 that is about 0.13 s to
        // 0.37 s; the samples at 0.05, 0.25 and 0.55 s fall clearly before, inside and after.
        std::string seen;
        RunSeconds(0.05f);
        seen += part->Marks(ball) ? 'M' : '-';
        RunSeconds(0.2f);  // z = 0.0: in the middle of the volume
        seen += part->Marks(ball) ? 'M' : '-';
        RunSeconds(0.3f);  // z = -1.8: out again
        seen += part->Marks(ball) ? 'M' : '-';
        return seen;
    }

    // The sweet spot that Flight asks. SetUp points it at the free-standing box, and the rig test
    // redirects it to the batter's own.
    PerfectPart* part = nullptr;
};

TEST_F(PerfectPartTest, ABallIsMarkedOnlyWhileInsideTheSweetSpot) {
    EXPECT_EQ(Flight(Throw("Ball")), "-M-");
    // The first ball is still flying ahead at the same speed, so the second never catches up with
    // it.
    EXPECT_EQ(Flight(Throw("Ball", true)), "-M-") << "a ball whose collider is a trigger";
}

TEST_F(PerfectPartTest, NothingIsMarkedOnAFestiveLevelForANonBallOrOnceTheBatterIsDead) {
    // This object carries a Ball component too, so only its tag sets it apart from a marked ball.
    EXPECT_EQ(Flight(Throw("Untagged")), "---");
    Data().boyIsAlive = false;
    EXPECT_EQ(Flight(Throw("Ball")), "---");
    // Alive again, so that the festive level alone has to account for the missing mark in the next
    // flight.
    Data().boyIsAlive = true;
    CurrentLevel().IsXMasLevel = true;
    EXPECT_EQ(Flight(Throw("Ball")), "---");
}

TEST_F(PerfectPartTest, TheRigsSweetSpotIsTheOuterPartOfTheBlade) {
    Boy& boy = PlaceBatter();
    RunSeconds(0.2f);
    engine::Object* spotObject = boy.bit->GetTransform().Find("SweetSpot");
    ASSERT_NE(spotObject, nullptr);
    part = spotObject->GetComponent<PerfectPart>();
    ASSERT_NE(part, nullptr);
    // Trigger balls cross the bat sideways: near its tip (z 3.75) and near the hands (z 1.6).
    for (const auto& [z, expected] : {std::pair{3.75f, "-M-"}, std::pair{1.6f, "---"}}) {
        SCOPED_TRACE("across at z " + std::to_string(z));
        engine::Object& ball = Throw("Ball", true);
        // Moved before any frame runs, so the ball never flies from its usual start. Going from x
        // 1.5 at -6 it follows the same timetable as the other throws, and Flight's samples fall
        // at x 1.2, 0 and -1.8.
        ball.transform.SetPosition(Vector3(1.5f, BatterRig::kHandHeight, z));
        ball.GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(-6.0f, 0.0f, 0.0f));
        EXPECT_EQ(Flight(ball), expected);
    }
}

}  // namespace
}  // namespace batter_test
