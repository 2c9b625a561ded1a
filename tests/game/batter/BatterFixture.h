#pragma once
// The real game scene with a physics world, plus the batter rig built in code: a kinematic body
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
#include "game/batter/BatterRig.h"
#include "game/batter/Perfect.h"
#include "tests/game/flow/FlowTestScene.h"

namespace batter_test {

using engine::Vector3;
using engine::Vector4;

inline const BatterLook kLook;
inline const Vector4 kShirt = kLook.shirt;
inline const Vector4 kSkin = kLook.skin;

// The game's batter rig with batter type B (a Boy or a test double derived from it).
template <class B>
engine::TemplateRef BatterRigOf() {
    return engine::MakeTemplate("TestBatter", [](engine::Object& root) {
        BatterRig::Build(root, kLook, [](engine::Object& o) -> Boy& { return o.AddComponent<B>(); });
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
        // The level's own batter makes way at once, so two bats never share a place.
        if (Boy* old = Data().boy.Get()) {
            engine::Object* character = old->GetTransform().Parent();
            if (!character) character = &old->GetObject();
            character->SetActive(false);
            engine::Destroy(character);
        }
        rig = BatterRigOf<B>();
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
