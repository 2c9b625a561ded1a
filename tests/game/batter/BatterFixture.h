#pragma once
// The real game scene with a physics world, plus a small batter built in code: a kinematic body
// at the character root's origin, and a dynamic bat under its own node, held at the hands by a
// character joint (stackJoint) and kept pointing forward by a spring at its tip.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/batter/Perfect.h"
#include "tests/game/flow/FlowTestScene.h"

namespace batter_test {

using engine::Vector3;
using engine::Vector4;

inline const Vector4 kShirt{0.2f, 0.45f, 0.85f, 1.0f};
inline const Vector4 kSkin{0.98f, 0.8f, 0.65f, 1.0f};

// Builds the test character with batter type B (a Boy or a test double derived from it).
template <class B>
engine::TemplateRef BatterRig() {
    return engine::MakeTemplate("TestBatter", [](engine::Object& root) {
        using namespace engine;
        Object& me = CreateObject("Boy", &root);
        me.SetTag("Boy");
        auto& body = me.AddComponent<Rigidbody>();
        body.mass = 70.0f;
        body.useGravity = false;
        body.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                           RigidbodyConstraints::FreezeRotationZ;
        auto& capsule = me.AddComponent<CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        capsule.center = Vector3(0.0f, 0.9f, 0.0f);
        Object& torso = CreateObject("Torso", &me);
        torso.transform.SetLocalPosition(Vector3(0.0f, 0.8f, 0.0f));
        auto& shirt = torso.AddComponent<MeshRenderer>(Mesh::Capsule(), std::make_shared<Material>(kShirt));
        Object& head = CreateObject("Head", &me);
        head.transform.SetLocalPosition(Vector3(0.0f, 1.95f, 0.0f));
        auto& face = head.AddComponent<MeshRenderer>(Mesh::Sphere(), std::make_shared<Material>(kSkin));

        Object& holder = CreateObject("BatHolder", &root);
        holder.transform.SetLocalPosition(Vector3(0.0f, 1.2f, 0.0f));
        Object& bat = CreateObject("Bat", &holder);
        bat.SetTag("Bit");
        auto& batBody = bat.AddComponent<Rigidbody>();
        batBody.mass = 1.0f;
        batBody.useGravity = false;
        batBody.drag = 1.0f;
        batBody.angularDrag = 2.0f;
        batBody.collisionDetectionMode = CollisionDetectionMode::Continuous;
        auto& blade = bat.AddComponent<BoxCollider>();
        blade.size = Vector3(0.2f, 0.2f, 2.0f);
        auto& deathBlade = bat.AddComponent<BoxCollider>();
        deathBlade.size = Vector3(0.2f, 0.2f, 2.0f);
        deathBlade.SetEnabled(false);
        bat.AddComponent<MeshRenderer>(Mesh::Box(), std::make_shared<Material>(Vector4(0.72f, 0.5f, 0.28f, 1.0f)));
        auto& tip = bat.AddComponent<SpringJoint>();
        tip.connectedBody = &body;
        tip.anchor = Vector3(0.0f, 0.0f, 1.0f);
        tip.damper = 12.0f;
        auto& perfect = bat.AddComponent<Perfect>();

        auto& hands = me.AddComponent<CharacterJoint>();
        hands.connectedBody = &batBody;
        hands.anchor = Vector3(0.0f, 1.2f, 0.6f);
        hands.axis = Vector3(0.0f, 0.0f, 1.0f);
        hands.swing1Limit = 70.0f;
        hands.swing2Limit = 70.0f;

        B& boy = me.AddComponent<B>();
        boy.bit = &batBody;
        boy.bitColliders = {&blade};
        boy.bitDeathCollider = &deathBlade;
        boy.stackJoint = &hands;
        boy.allBoyParts = {&shirt, &face};
        boy.perfect = &perfect;
    });
}

// A batter whose power-up offer can be reported shown.
class OfferBoy : public Boy {
public:
    bool offerShown = false;

protected:
    bool IsPowerUpOfferShown() const override { return offerShown; }
};

class BatterTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine->AddSystem<engine::PhysicsWorld>();
        engine::InputControl::Reset();
        engine::InputControl::SetScreenSize({540.0f, 960.0f});
        WriteReturningPlayer(3);
        Build();
        engine->RunFrames(1);
        // Known tuning: the shipped overrides may change, the rules under test do not.
        Data().boyMoveSpeed = 6.0f;
        Data().boyMoveSpeedPerfectMax = 6.0f;
        Data().boyRotationSpeed = 240.0f;
        Data().boyRotationSpeedPerfectMax = 240.0f;
        Data().myCohortChecked = true;
        Data().myCohort = GameData::CohortControl;
    }
    void TearDown() override {
        FlowTest::TearDown();
        engine::InputControl::Reset();
    }

    // Places a test batter at `position` and makes him the game's batter.
    template <class B = Boy>
    B& PlaceBatter(const Vector3& position = Vector3(0.0f)) {
        rig = BatterRig<B>();
        engine::Object& root = engine::Instantiate(rig, position);
        B* boy = root.GetComponentInChildren<B>(true);
        EXPECT_NE(boy, nullptr);
        Data().boy = boy;
        Data().inGamePlayers = {rig};
        return *boy;
    }

    int AudioCount(const std::string& call) const {
        int n = 0;
        for (const auto& c : gm->audioManager->calls) n += c == call ? 1 : 0;
        return n;
    }

    engine::TemplateRef rig;
};

}  // namespace batter_test
