// Cages, animals and car roads in the real game scene (its tuning record, its level).
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/Animal.h"
#include "game/world/Cage.h"
#include "game/world/CarRoad.h"
#include "tests/game/cosmetic/CosmeticFixture.h"
#include "tests/game/flow/FlowTestScene.h"

namespace cosmetic_test {
namespace {

// A cage of two bars (one left of the centre, one right on it) around an animal point.
engine::TemplateRef CageTemplate() {
    return engine::MakeTemplate("TestCage", [](engine::Object& root) {
        Cage& cage = root.AddComponent<Cage>();
        engine::Object& at = engine::CreateObject("AnimalPos", &root);
        at.transform.SetLocalPosition(Vector3(0.0f, 0.5f, 0.0f));
        cage.animalPos = &at;
        for (const float x : {-1.0f, 0.0f}) {
            engine::Object& bar = engine::CreateObject(x < 0 ? "BarLeft" : "BarCentre", &root);
            bar.transform.SetLocalPosition(Vector3(x, 0.0f, 0.0f));
            bar.AddComponent<engine::BoxCollider>();
            auto& body = bar.AddComponent<engine::Rigidbody>();
            body.isKinematic = true;
            body.useGravity = false;
            cage.cageParts.emplace_back(&body);
        }
    });
}

engine::TemplateRef AnimalTemplate() {
    return engine::MakeTemplate("TestAnimal", [](engine::Object& root) { root.AddComponent<Animal>(); });
}

class CageTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine->AddSystem<engine::PhysicsWorld>();
        WriteReturningPlayer(3);
        Build();
        engine->RunFrames(1);
        Data().cage = CageTemplate();
        Data().animals = {AnimalTemplate()};
        // The record's motions (the rules under test); content scales them to our models.
        Data().animalMoveUpDistance = 10.0f;
        Data().animalIdleMoveDistance = 2.0f;
        Data().cageBreakPower = 5.0f;
    }
    // A cage carried by a plain object standing in for its target, at a height.
    Cage& CageOn(engine::Object& carrier, const Vector3& local = Vector3(0.0f)) {
        engine::Object& o = engine::Instantiate(Data().cage, carrier.transform.Position(), engine::kIdentity, &carrier);
        o.transform.SetLocalPosition(local);
        return *o.GetComponent<Cage>();
    }
    float AnimalY(Cage& cage) { return cage.myAnimal->GetTransform().Position().y; }
};

TEST_F(CageTest, ABrokenCageLeavesItsTargetForTheLevelItsBarsFlyApartAndItBreaksOnce) {
    engine::Object& ship = engine::CreateObject("Ship");
    ship.transform.SetPosition(Vector3(3.0f, 0.0f, 24.0f));
    Cage& cage = CageOn(ship, Vector3(0.0f, 8.0f, 0.0f));
    ASSERT_TRUE(cage.myAnimal);
    EXPECT_TRUE(cage.myAnimal->GetTransform().IsChildOf(cage.GetObject()));
    // At animalPos (its bob has begun: within a frame of it).
    EXPECT_NEAR(engine::Distance(cage.myAnimal->GetTransform().Position(), Vector3(3.0f, 8.5f, 24.0f)), 0.0f, 0.05f);
    ship.transform.SetPosition(Vector3(3.0f, -2.0f, 24.0f));  // the target sinks a little first
    cage.ReleaseAnimal();
    EXPECT_TRUE(cage.IsBroken());
    EXPECT_EQ(cage.GetTransform().Parent(), &CurrentLevel().GetObject());
    EXPECT_EQ(cage.GetTransform().Position(), Vector3(3.0f, 6.0f, 24.0f));  // where it was, not re-placed
    engine::Rigidbody& left = *cage.cageParts[0];
    engine::Rigidbody& centre = *cage.cageParts[1];
    EXPECT_FALSE(left.isKinematic);
    // Away from the cage's centre at cageBreakPower (5); a bar on the centre gets no push.
    EXPECT_NEAR(left.Velocity().x, -5.0f, 1e-4f);
    EXPECT_NEAR(engine::Magnitude(centre.Velocity()), 0.0f, 1e-4f);
    EXPECT_TRUE(cage.myAnimal->IsReleased());
    EXPECT_EQ(cage.myAnimal->GetTransform().Parent(), nullptr);
    // A second break (a second KillTarget) does nothing: no new push, no second rise.
    left.SetVelocity(Vector3(0.0f));
    cage.ReleaseAnimal();
    EXPECT_EQ(left.Velocity(), Vector3(0.0f));
}

TEST_F(CageTest, ACagedAnimalBobsRelativeToItsCageAndAFreedOneRisesTenAndBobsThere) {
    engine::Object& ship = engine::CreateObject("Ship");
    Cage& cage = CageOn(ship, Vector3(0.0f, 8.0f, 0.0f));
    Animal& animal = *cage.myAnimal;
    const float centre = 0.5f;  // local height of animalPos
    EXPECT_NEAR(animal.BobCentre(), centre, 1e-5f);
    float low = 100.0f, high = -100.0f;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        // The target drifts up and down; the animal keeps its bob inside the cage.
        ship.transform.SetPosition(Vector3(0.0f, std::sin(static_cast<float>(frame) * 0.05f) * 3.0f, 0.0f));
        engine->RunFrames(1);
        const float local = animal.GetTransform().LocalPosition().y;
        if (frame > 100) {
            low = std::min(low, local);
            high = std::max(high, local);
        }
    }
    // After the first half swing it swings between centre - 2 and centre + 2.
    EXPECT_NEAR(low, centre - 2.0f, 0.05f);
    EXPECT_NEAR(high, centre + 2.0f, 0.05f);

    const float freedAt = animal.GetTransform().Position().y;
    cage.ReleaseAnimal();
    engine->RunFrames(22);  // 0.37 s: about half way up
    EXPECT_NEAR(animal.GetTransform().Position().y, freedAt + 5.0f, 0.4f);
    engine->RunFrames(30);
    EXPECT_NEAR(animal.BobCentre(), freedAt + 10.0f, 1e-4f);
    // Further breaks (a ball still homing on the sunk target) leave it where it hovers.
    cage.ReleaseAnimal();
    animal.ReleaseAnim();
    low = 100.0f, high = -100.0f;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        engine->RunFrames(1);
        low = std::min(low, animal.GetTransform().Position().y);
        high = std::max(high, animal.GetTransform().Position().y);
    }
    EXPECT_NEAR(animal.BobCentre(), freedAt + 10.0f, 1e-4f);
    EXPECT_GE(low, freedAt + 8.0f - 0.05f);
    EXPECT_LE(high, freedAt + 12.0f + 0.05f);
}

TEST_F(CageTest, ATargetKilledTwiceBreaksItsCageOnce) {
    Target& target = *CurrentLevel().playZones[0]->targets[0];
    ASSERT_TRUE(target.GetObject().ActiveInHierarchy());
    Cage& cage = CageOn(target.GetObject(), target.cageSpawnPositionLeft);
    target.myCage = &cage;
    target.KillTarget();
    ASSERT_TRUE(cage.IsBroken());
    engine->RunFrames(50);  // the rise is over
    const float centre = cage.myAnimal->BobCentre();
    target.KillTarget();
    engine->RunFrames(50);
    EXPECT_NEAR(cage.myAnimal->BobCentre(), centre, 1e-4f);
}

TEST_F(CageTest, ClearingTheSceneRemovesFreedAnimalsAndTheBarsOfBrokenCages) {
    Target& target = *CurrentLevel().playZones[0]->targets[0];
    Cage& cage = CageOn(target.GetObject(), target.cageSpawnPositionRight);
    engine::Ref<Animal> animal = cage.myAnimal;
    engine::Ref<engine::Rigidbody> bar = cage.cageParts[0];
    cage.ReleaseAnimal();
    engine->RunFrames(5);
    ASSERT_TRUE(animal);
    Core().ClearScene();
    engine->RunFrames(1);
    EXPECT_FALSE(animal);
    EXPECT_FALSE(bar);
    EXPECT_TRUE(engine::FindObjectsOfType<Animal>(true).empty());
}

TEST_F(CageTest, AnEmptyAnimalsListLeavesTheCageEmptyWithALogLine) {
    LogLines log;
    Data().animals.clear();
    engine::Object& ship = engine::CreateObject("Ship");
    Cage& cage = CageOn(ship);
    EXPECT_FALSE(cage.myAnimal);
    EXPECT_EQ(log.CountContaining("the animals list is empty"), 1);
    cage.ReleaseAnimal();  // breaks without an animal
    EXPECT_TRUE(cage.IsBroken());
}

TEST_F(CageTest, ARoadTakesTheMaterialsOfTheLevelIndexAndSkipsAnIndexPastItsLists) {
    LogLines log;
    auto paint = [](float g) { return std::make_shared<engine::Material>(Vector4(g, g, g, 1.0f), "Road"); };
    engine::Object& road = engine::CreateObject("Road");
    road.SetActive(false);
    CarRoad& carRoad = road.AddComponent<CarRoad>();
    auto mesh = engine::Mesh::Box();
    auto& lane = engine::CreateObject("Lane", &road).AddComponent<engine::MeshRenderer>(mesh, paint(0.5f));
    auto& curb = engine::CreateObject("Curb", &road).AddComponent<engine::MeshRenderer>(mesh, paint(0.5f));
    carRoad.roadMainParts = {&lane};
    carRoad.roadSecondaryParts = {&curb};
    carRoad.roadMainMaterials = {paint(0.1f), paint(0.2f), paint(0.3f)};
    carRoad.roadSecondaryMaterials = {paint(0.7f), paint(0.8f)};
    Data().currentLevelIndex = 1;
    road.SetActive(true);  // first enabled: painted for index 1
    EXPECT_EQ(lane.SharedMaterial(), carRoad.roadMainMaterials[1]);
    EXPECT_EQ(curb.SharedMaterial(), carRoad.roadSecondaryMaterials[1]);
    // The debug console's environment index can move past a list: that list is skipped.
    carRoad.Paint(2);
    EXPECT_EQ(lane.SharedMaterial(), carRoad.roadMainMaterials[2]);
    EXPECT_EQ(curb.SharedMaterial(), carRoad.roadSecondaryMaterials[1]);
    EXPECT_EQ(log.CountContaining("no roadSecondaryMaterials entry for level index 2"), 1);
    carRoad.Paint(-1);
    EXPECT_EQ(log.CountContaining("no roadMainMaterials entry for level index -1"), 1);
}

}  // namespace
}  // namespace cosmetic_test
