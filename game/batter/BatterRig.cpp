#include "game/batter/BatterRig.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/batter/Boy.h"
#include "game/batter/Perfect.h"
#include "game/batter/PerfectPart.h"

namespace {
using engine::Vector3;
using engine::Vector4;

engine::MeshRenderer& Piece(engine::Object& parent, const std::string& name, std::shared_ptr<const engine::Mesh> mesh,
                            std::shared_ptr<engine::Material> material, const Vector3& at, const Vector3& scale) {
    engine::Object& piece = engine::CreateObject(name, &parent);
    piece.transform.SetLocalPosition(at);
    piece.transform.SetLocalScale(scale);
    return piece.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

std::shared_ptr<engine::Material> Paint(const Vector4& colour, const std::string& name) {
    return std::make_shared<engine::Material>(colour, name);
}
}  // namespace

Boy& BatterRig::Build(engine::Object& root, const BatterLook& look,
                      const std::function<Boy&(engine::Object&)>& addBatter) {
    using namespace engine;
    // --- the batter: kinematic while he plays, a free body once he falls ---
    Object& me = CreateObject("Boy", &root);
    me.SetTag("Boy");
    auto& body = me.AddComponent<Rigidbody>();
    body.mass = 70.0f;
    body.useGravity = false;
    // Frozen on every axis: once the walk makes him dynamic, only the game moves him (steps,
    // stagger, walk), never the bat's springs or a ball's push; death frees him.
    body.constraints = RigidbodyConstraints::FreezeAll;
    auto& capsule = me.AddComponent<CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 2.0f;
    capsule.center = Vector3(0.0f, 1.0f, 0.0f);
    MeshRenderer& torso = Piece(me, "Body", Mesh::Capsule(), Paint(look.shirt, "Shirt"), Vector3(0.0f, 0.8f, 0.0f),
                                Vector3(0.75f, 0.8f, 0.6f));
    MeshRenderer& head = Piece(me, "Head", Mesh::Sphere(), Paint(look.skin, "Skin"), Vector3(0.0f, 1.95f, 0.0f),
                               Vector3(0.6f));
    MeshRenderer& cap = Piece(me, "Cap", Mesh::Cylinder(), Paint(look.cap, "Cap"), Vector3(0.0f, 2.22f, 0.05f),
                              Vector3(0.62f, 0.14f, 0.66f));

    // --- the bat, under its own node at hand height ---
    Object& holder = CreateObject("BatHolder", &root);
    holder.transform.SetLocalPosition(Vector3(0.0f, kHandHeight, 0.0f));
    Object& bat = CreateObject("Bat", &holder);
    bat.SetTag("Bit");
    auto& batBody = bat.AddComponent<Rigidbody>();
    batBody.mass = 1.0f;
    batBody.useGravity = false;
    batBody.drag = 1.0f;
    batBody.angularDrag = 2.0f;
    batBody.collisionDetectionMode = CollisionDetectionMode::Continuous;  // balls are fast, the bat thin
    auto& blade = bat.AddComponent<BoxCollider>();
    blade.size = Vector3(0.2f, 0.2f, 2.0f);
    auto& fallen = bat.AddComponent<BoxCollider>();
    fallen.size = Vector3(0.2f, 0.2f, 2.0f);
    fallen.SetEnabled(false);
    const auto wood = Paint(look.bat, "Bat");
    MeshRenderer& bladeLook = Piece(bat, "Blade", Mesh::Box(), wood, Vector3(0.0f), Vector3(0.16f, 0.16f, 2.0f));
    // The tip spring keeps the bat pointing out of his hands; its rest point is where the tip
    // stands at creation. Spring and tolerance follow the bat-size rule; the damper is ours.
    auto& tip = bat.AddComponent<SpringJoint>();
    tip.connectedBody = &body;
    tip.anchor = Vector3(0.0f, 0.0f, 1.0f);
    tip.damper = 12.0f;

    // The streak display: the blade turns golden and sparks light up along it in stages.
    auto& display = bat.AddComponent<Perfect>();
    display.normal = wood;
    display.perfect = Paint(Vector4(1.0f, 0.82f, 0.2f, 1.0f), "BatPerfect");
    display.perfect->EnableEmission(Vector4(0.6f, 0.4f, 0.05f, 1.0f));
    display.perfectParts = {&bladeLook};
    const auto spark = Paint(Vector4(1.0f, 0.9f, 0.4f, 1.0f), "Spark");
    spark->EnableEmission(Vector4(1.0f, 0.8f, 0.3f, 1.0f));
    std::vector<Ref<Object>>* stages[] = {&display.stage1, &display.stage2, &display.stage3, &display.stage4};
    for (int s = 0; s < 4; ++s) {
        MeshRenderer& light = Piece(bat, "Stage" + std::to_string(s + 1), Mesh::Sphere(), spark,
                                    Vector3(0.0f, 0.14f, 0.9f - 0.45f * static_cast<float>(s)), Vector3(0.12f));
        stages[s]->emplace_back(&light.GetObject());
    }

    // The sweet spot: the outer third of the blade.
    Object& sweetSpot = CreateObject("SweetSpot", &bat);
    sweetSpot.transform.SetLocalPosition(Vector3(0.0f, 0.0f, 0.6f));
    auto& spot = sweetSpot.AddComponent<BoxCollider>();
    spot.size = Vector3(0.6f, 0.6f, 0.8f);
    spot.isTrigger = true;
    sweetSpot.AddComponent<PerfectPart>();

    // --- the hands: a ball joint at the handle, a little in front of him ---
    auto& hands = me.AddComponent<CharacterJoint>();
    hands.connectedBody = &batBody;
    hands.anchor = Vector3(0.0f, kHandHeight, 0.6f);
    hands.axis = Vector3(0.0f, 0.0f, 1.0f);
    hands.swing1Limit = 70.0f;
    hands.swing2Limit = 70.0f;

    Boy& boy = addBatter ? addBatter(me) : me.AddComponent<Boy>();
    boy.bit = &batBody;
    boy.bitColliders = {&blade};
    boy.bitDeathCollider = &fallen;
    boy.stackJoint = &hands;
    boy.allBoyParts = {&torso, &head, &cap};
    boy.perfect = &display;
    return boy;
}
