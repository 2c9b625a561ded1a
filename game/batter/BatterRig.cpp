/*
 * Builds the batter and his bat out of primitive meshes from a BatterLook, either as a physical
 * player (Build) or as a bare display model (BuildModel). Both run the same path: the look's
 * multipliers become lengths, Figure and BatPieces turn those into pieces, and a Sculptor creates
 * each piece and records its renderer in a list. Build then adds bodies, colliders, springs and
 * the streak display, and hands pointers to them to the Boy component. The name lists and
 * CheckLook serve callers that read a look from text; neither builder calls CheckLook, so a look
 * has to be checked before it is built.
 */
#include "game/batter/BatterRig.h"

#include <algorithm>
#include <cmath>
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
using engine::Mesh;
using engine::MeshRenderer;
using engine::Object;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

// Every call makes a separate material. Callers that want a shared one call once and pass the
// result around, as Build does for the sparks.
std::shared_ptr<engine::Material> Paint(const Vector4& colour, const std::string& name) {
    return std::make_shared<engine::Material>(colour, name);
}

// Lays the look's pieces under one node; every piece is kept in `parts` (the hit tint).
class Sculptor {
public:
    // Holds references only, so the parent node and the list must outlive the Sculptor. The list
    // grows in the order the pieces are laid.
    Sculptor(Object& parent, std::vector<MeshRenderer*>& parts) : parent_(parent), parts_(parts) {}

    // Position, rotation and scale are local to the parent, so the pieces follow it when it moves.
    // The recorded pointer is not owning: it is good only as long as the piece itself lives.
    MeshRenderer& Piece(const std::string& name, std::shared_ptr<const Mesh> mesh, const Vector4& colour,
                        const Vector3& at, const Vector3& scale, const Quaternion& rotation = Quaternion(1, 0, 0, 0)) {
        Object& piece = engine::CreateObject(name, &parent_);
        piece.transform.SetLocalPosition(at);
        piece.transform.SetLocalRotation(rotation);
        piece.transform.SetLocalScale(scale);
        MeshRenderer& r = piece.AddComponent<MeshRenderer>(std::move(mesh), Material(colour, name));
        parts_.push_back(&r);
        return r;
    }
    // A box from a to b (limbs), `thickness` across.
    MeshRenderer& Limb(const std::string& name, const Vector4& colour, const Vector3& a, const Vector3& b,
                       float thickness) {
        // The box's z axis is turned along b - a, so the two points must differ. LookRotation
        // needs an up vector that is not parallel to that direction, hence the switch to z for
        // nearly vertical limbs: for d = (0, -1, 0.1) the length is about 1.005 and 1 > 0.995, so
        // z is used.
        const Vector3 d = b - a;
        return Piece(name, Mesh::Box(), colour, (a + b) * 0.5f, Vector3(thickness, thickness, engine::Distance(a, b)),
                     engine::LookRotation(engine::Normalized(d), std::abs(d.y) > 0.99f * glm::length(d)
                                                                      ? Vector3(0, 0, 1)
                                                                      : Vector3(0, 1, 0)));
    }

private:
    // One material per colour and piece name, so the hit tint of a part never tints another.
    std::shared_ptr<engine::Material> Material(const Vector4& colour, const std::string& name) {
        return Paint(colour, name);
    }
    Object& parent_;
    std::vector<MeshRenderer*>& parts_;
};

// The look's width, height and head-size multipliers, with the head's centre height and radius
// worked out from them. The drawing function further down has the same name and hides this type
// from there on, so code below it has to write "struct Figure".
struct Figure {
    float w, h, hs;
    float headY;
    float headR;
};

// The head grows upwards from the neck: its lowest point is always a tenth of its radius below
// 1.62 h. With h = 1 and hs = 1 the radius is 0.3 and the centre 1.89, so the head spans 1.59 to
// 2.19; with hs = 1.5 it spans 1.575 to 2.475.
Figure Measure(const BatterLook& look) {
    Figure f{look.build, look.height, look.headSize, 0.0f, 0.0f};
    f.headR = 0.3f * f.hs;
    f.headY = 1.62f * f.h + 0.9f * f.headR;
    return f;
}

// Every offset and size is a multiple of the head radius measured from the head's centre, so a
// style keeps its proportions on any head. The face looks along +z; negative z is the back of the
// head.
void Hair(Sculptor& s, const BatterLook& look, const Figure& f) {
    const Vector4& c = look.hair;
    const float y = f.headY, r = f.headR;
    // The base layer of most styles. It is a little larger than the head (2.12 r against 2 r
    // across) and shifted up and back, so it covers the top, sides and back. Its front reaches
    // only -0.08 r + 1.06 r = 0.98 r, which leaves the eyes, reaching 1.01 r, uncovered.
    auto shortCut = [&] {
        s.Piece("Hair", Mesh::Sphere(), c, Vector3(0, y + 0.2f * r, -0.08f * r), Vector3(2.12f * r, 1.7f * r, 2.12f * r));
    };
    switch (look.hairStyle) {
        case HairStyle::None: break;
        case HairStyle::Short: shortCut(); break;
        case HairStyle::Spiky:
            shortCut();
            for (int i = 0; i < 5; ++i) {
                // Runs over -0.9, -0.45, 0, 0.45 and 0.9. The value is used as radians for the
                // place and times 40 as degrees for the tilt, so the outer spikes stand about 0.43
                // r to the side and lean 36 degrees outwards, while the middle one leans only
                // backwards.
                const float a = -0.9f + 0.45f * static_cast<float>(i);
                s.Piece("Spike" + std::to_string(i + 1), Mesh::Cone(), c,
                        Vector3(std::sin(a) * 0.55f * r, y + 0.85f * r, -0.15f * r + std::cos(a) * 0.1f * r),
                        Vector3(0.45f * r, 0.8f * r, 0.45f * r), engine::Euler(-15.0f, 0.0f, -a * 40.0f));
            }
            break;
        case HairStyle::Mohawk:
            s.Piece("Mohawk", Mesh::Box(), c, Vector3(0, y + 0.95f * r, -0.1f * r), Vector3(0.3f * r, 0.8f * r, 1.9f * r));
            break;
        case HairStyle::Afro:
            // Round and full, but set back far enough to leave the face free.
            s.Piece("Afro", Mesh::Sphere(), c, Vector3(0, y + 0.55f * r, -0.55f * r), Vector3(3.0f * r, 2.6f * r, 2.6f * r));
            break;
        case HairStyle::Long:
            shortCut();
            s.Piece("HairBack", Mesh::Box(), c, Vector3(0, y - 0.75f * r, -0.65f * r), Vector3(1.9f * r, 2.3f * r, 0.5f * r));
            break;
        case HairStyle::Ponytail:
            shortCut();
            s.Piece("Ponytail", Mesh::Capsule(), c, Vector3(0, y - 0.35f * r, -1.25f * r), Vector3(0.55f * r, 0.8f * r, 0.55f * r),
                    engine::Euler(-25.0f, 0.0f, 0.0f));
            break;
        case HairStyle::Pigtails:
            shortCut();
            // Visits -1 and then +1, the left and the right side. Multiplying x and the z tilt by
            // it mirrors the piece; the other paired pieces below use the same scheme.
            for (int side = -1; side <= 1; side += 2)
                s.Piece(side < 0 ? "PigtailL" : "PigtailR", Mesh::Capsule(), c,
                        Vector3(1.15f * r * static_cast<float>(side), y - 0.3f * r, -0.25f * r),
                        Vector3(0.55f * r, 0.65f * r, 0.55f * r), engine::Euler(0.0f, 0.0f, 25.0f * static_cast<float>(side)));
            break;
        case HairStyle::Bun:
            shortCut();
            s.Piece("Bun", Mesh::Sphere(), c, Vector3(0, y + 0.95f * r, -0.45f * r), Vector3(0.95f * r));
            break;
    }
}

// The hat is laid over the hair, not in place of it. That is why the close-fitting hats are
// slightly larger than the short cut: the cap is 2.15 r wide against 2.12 r and its top reaches
// 1.1 r against 1.05 r. Shrinking one lets the hair show through.
void Hat(Sculptor& s, const BatterLook& look, const Figure& f) {
    const Vector4& c = look.cap;
    const float y = f.headY, r = f.headR;
    switch (look.hatStyle) {
        case HatStyle::None: break;
        case HatStyle::Cap:
        case HatStyle::BackwardCap: {
            // Only the brim depends on the direction. It covers 0.65 r to 1.65 r from the head's
            // centre, in front for the cap and behind for the backward one.
            const float dir = look.hatStyle == HatStyle::Cap ? 1.0f : -1.0f;
            s.Piece("Cap", Mesh::Sphere(), c, Vector3(0, y + 0.35f * r, 0), Vector3(2.15f * r, 1.5f * r, 2.15f * r));
            s.Piece("Brim", Mesh::Box(), c, Vector3(0, y + 0.3f * r, dir * 1.15f * r), Vector3(1.6f * r, 0.12f * r, 1.0f * r));
            break;
        }
        case HatStyle::Helmet:
            // A batting helmet: over the top, the back and the ears; the face stays free.
            s.Piece("Helmet", Mesh::Sphere(), c, Vector3(0, y + 0.35f * r, -0.35f * r), Vector3(2.35f * r, 2.0f * r, 2.4f * r));
            s.Piece("EarFlap", Mesh::Cylinder(), c, Vector3(1.05f * r, y - 0.05f * r, 0), Vector3(0.8f * r, 0.2f * r, 0.8f * r),
                    engine::Euler(0.0f, 0.0f, 90.0f));
            s.Piece("Visor", Mesh::Box(), c, Vector3(0, y + 0.35f * r, 1.05f * r), Vector3(1.5f * r, 0.1f * r, 0.6f * r));
            break;
        case HatStyle::Beanie:
            s.Piece("Beanie", Mesh::Sphere(), c, Vector3(0, y + 0.4f * r, 0), Vector3(2.2f * r, 1.75f * r, 2.2f * r));
            s.Piece("Pompom", Mesh::Sphere(), look.trim, Vector3(0, y + 1.3f * r, 0), Vector3(0.6f * r));
            break;
        case HatStyle::TopHat:
            s.Piece("HatBrim", Mesh::Cylinder(), c, Vector3(0, y + 0.75f * r, 0), Vector3(2.6f * r, 0.12f * r, 2.6f * r));
            s.Piece("TopHat", Mesh::Cylinder(), c, Vector3(0, y + 1.5f * r, 0), Vector3(1.6f * r, 1.5f * r, 1.6f * r));
            s.Piece("HatBand", Mesh::Cylinder(), look.trim, Vector3(0, y + 0.95f * r, 0), Vector3(1.65f * r, 0.25f * r, 1.65f * r));
            break;
        case HatStyle::Cowboy:
            s.Piece("HatBrim", Mesh::Cylinder(), c, Vector3(0, y + 0.6f * r, 0), Vector3(3.6f * r, 0.12f * r, 3.4f * r));
            s.Piece("HatCrown", Mesh::Cylinder(), c, Vector3(0, y + 1.0f * r, 0), Vector3(1.8f * r, 0.9f * r, 1.7f * r));
            s.Piece("HatBand", Mesh::Cylinder(), look.trim, Vector3(0, y + 0.72f * r, 0), Vector3(1.85f * r, 0.2f * r, 1.75f * r));
            break;
        case HatStyle::Crown:
            s.Piece("Crown", Mesh::Cylinder(), c, Vector3(0, y + 0.95f * r, 0), Vector3(1.7f * r, 0.5f * r, 1.7f * r));
            for (int i = 0; i < 6; ++i) {
                // 1.0472 radians is 60 degrees, so six points close the ring, the first one at the
                // front. A different number of points needs a different step.
                const float a = static_cast<float>(i) * 1.0472f;
                s.Piece("CrownPoint" + std::to_string(i + 1), Mesh::Cone(), c,
                        Vector3(std::sin(a) * 0.72f * r, y + 1.45f * r, std::cos(a) * 0.72f * r), Vector3(0.45f * r, 0.55f * r, 0.45f * r));
            }
            s.Piece("Jewel", Mesh::Sphere(), look.trim, Vector3(0, y + 0.95f * r, 0.85f * r), Vector3(0.35f * r));
            break;
        case HatStyle::Headband:
            s.Piece("Headband", Mesh::Cylinder(), c, Vector3(0, y + 0.35f * r, 0), Vector3(2.12f * r, 0.35f * r, 2.12f * r));
            s.Piece("BandTail", Mesh::Box(), c, Vector3(0.25f * r, y + 0.1f * r, -1.25f * r), Vector3(0.3f * r, 0.9f * r, 0.12f * r),
                    engine::Euler(20.0f, 0.0f, -20.0f));
            break;
        case HatStyle::Bow:
            s.Piece("BowL", Mesh::Sphere(), c, Vector3(-0.45f * r, y + 1.0f * r, -0.2f * r), Vector3(0.8f * r, 0.55f * r, 0.35f * r),
                    engine::Euler(0.0f, 0.0f, 20.0f));
            s.Piece("BowR", Mesh::Sphere(), c, Vector3(0.45f * r, y + 1.0f * r, -0.2f * r), Vector3(0.8f * r, 0.55f * r, 0.35f * r),
                    engine::Euler(0.0f, 0.0f, -20.0f));
            s.Piece("BowKnot", Mesh::Sphere(), look.trim, Vector3(0, y + 1.0f * r, -0.2f * r), Vector3(0.3f * r));
            break;
        case HatStyle::Horns:
            s.Piece("Helmet", Mesh::Sphere(), c, Vector3(0, y + 0.3f * r, 0), Vector3(2.2f * r, 1.7f * r, 2.2f * r));
            // The tilt has the opposite sign to the side, which makes both horns lean outwards,
            // away from the head.
            for (int side = -1; side <= 1; side += 2)
                s.Piece(side < 0 ? "HornL" : "HornR", Mesh::Cone(), look.trim,
                        Vector3(1.15f * r * static_cast<float>(side), y + 0.85f * r, 0), Vector3(0.45f * r, 1.1f * r, 0.45f * r),
                        engine::Euler(0.0f, 0.0f, -40.0f * static_cast<float>(side)));
            break;
        case HatStyle::Hood:
            s.Piece("Hood", Mesh::Sphere(), c, Vector3(0, y + 0.1f * r, -0.3f * r), Vector3(2.5f * r, 2.4f * r, 2.4f * r));
            s.Piece("HoodTip", Mesh::Cone(), c, Vector3(0, y + 0.6f * r, -1.35f * r), Vector3(0.8f * r, 1.0f * r, 0.8f * r),
                    engine::Euler(-70.0f, 0.0f, 0.0f));
            break;
    }
}

// The figure, facing +z with his feet at the node's origin: legs, shoes, torso, arms reaching for
// the handle in front of him, head, hair, hat and the extras.
void Figure(Sculptor& s, const BatterLook& look, bool armsToHandle) {
    // The "struct" keyword is required here, because inside this function the plain name means the
    // function.
    const struct Figure f = Measure(look);
    const float w = f.w, h = f.h;
    const float r = f.headR;
    // Shirt and head first: the hit tint's tests and tools read them as the first two parts.
    s.Piece("Body", Mesh::Capsule(), look.shirt, Vector3(0, 1.16f * h, 0), Vector3(0.74f * w, 0.46f * h, 0.54f * w));
    s.Piece("Head", Mesh::Sphere(), look.skin, Vector3(0, f.headY, 0), Vector3(2.0f * r));
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.17f * w * static_cast<float>(side);
        const std::string tag = side < 0 ? "L" : "R";
        s.Piece("Leg" + tag, Mesh::Capsule(), look.pants, Vector3(x, 0.42f * h, 0), Vector3(0.26f * w, 0.38f * h, 0.26f * w));
        s.Piece("Shoe" + tag, Mesh::Box(), look.shoes, Vector3(x, 0.07f, 0.06f), Vector3(0.26f * w, 0.14f, 0.4f));
    }
    // Each extra is tested on its own, so they combine freely and their order in the look does not
    // matter. Pieces worn on the body are sized just beyond the shirt to stay visible: the stripe
    // is 0.76 w wide against the shirt's 0.74 w, and the number sits at -0.27 w, half the shirt's
    // depth.
    if (look.Has("skirt"))
        s.Piece("Skirt", Mesh::Cone(), look.pants, Vector3(0, 0.72f * h, 0), Vector3(0.95f * w, 0.62f * h, 0.85f * w));
    s.Piece("Collar", Mesh::Cylinder(), look.trim, Vector3(0, 1.56f * h, 0), Vector3(0.36f * w, 0.08f, 0.32f * w));
    if (look.Has("stripe"))
        s.Piece("Stripe", Mesh::Cylinder(), look.trim, Vector3(0, 1.2f * h, 0), Vector3(0.76f * w, 0.14f * h, 0.56f * w));
    if (look.Has("number"))
        s.Piece("Number", Mesh::Box(), look.trim, Vector3(0, 1.25f * h, -0.27f * w), Vector3(0.26f * w, 0.3f * h, 0.03f));
    if (look.Has("cape"))
        // Narrower than his back, so from behind (the game camera) the shirt still frames it.
        s.Piece("Cape", Mesh::Box(), look.trim, Vector3(0, 1.02f * h, -0.31f * w), Vector3(0.5f * w, 0.92f * h, 0.05f),
                engine::Euler(8.0f, 0.0f, 0.0f));
    if (look.Has("backpack"))
        s.Piece("Backpack", Mesh::Box(), look.trim, Vector3(0, 1.2f * h, -0.36f * w), Vector3(0.5f * w, 0.55f * h, 0.25f));
    if (look.Has("scarf")) {
        s.Piece("Scarf", Mesh::Cylinder(), look.trim, Vector3(0, 1.58f * h, 0), Vector3(0.5f * w, 0.14f, 0.46f * w));
        s.Piece("ScarfTail", Mesh::Box(), look.trim, Vector3(0.12f, 1.35f * h, -0.25f * w), Vector3(0.14f, 0.45f, 0.05f),
                engine::Euler(10.0f, 0.0f, 8.0f));
    }
    // Arms: sleeves from the shoulders to the elbows, skin to the hands.
    for (int side = -1; side <= 1; side += 2) {
        const float sx = static_cast<float>(side);
        const std::string tag = side < 0 ? "L" : "R";
        const Vector3 shoulder(0.4f * w * sx, 1.45f * h, 0.0f);
        // Hands reaching for the handle use the fixed kHandHeight instead of scaling with h,
        // because Build puts the bat's holder and the joint's anchor at that same height. The
        // hanging position is repeated in BuildModel, which places the bat in the right hand, so
        // the two must change together.
        const Vector3 hand = armsToHandle ? Vector3(0.07f * sx, BatterRig::kHandHeight, 0.55f)
                                          : Vector3(0.48f * w * sx, 0.92f * h, 0.1f);
        // The midpoint of the arm, pushed outwards, down and back so that the arm looks bent. For
        // w = h = 1 and a hanging right arm, the shoulder (0.4, 1.45, 0) and hand (0.48, 0.92,
        // 0.1) give the elbow (0.52, 1.135, 0).
        const Vector3 elbow = shoulder + (hand - shoulder) * 0.5f + Vector3(0.08f * sx, -0.05f, -0.05f);
        s.Limb("Sleeve" + tag, look.trim, shoulder, elbow, 0.2f * w);
        s.Limb("Arm" + tag, look.skin, elbow, hand, 0.16f * w);
        s.Piece("Hand" + tag, Mesh::Sphere(), look.skin, hand, Vector3(0.17f));
    }
    // The face.
    const Vector4 dark(0.08f, 0.08f, 0.1f, 1.0f);
    for (int side = -1; side <= 1; side += 2)
        s.Piece(side < 0 ? "EyeL" : "EyeR", Mesh::Sphere(), dark, Vector3(0.33f * r * static_cast<float>(side), f.headY + 0.1f * r, 0.9f * r),
                Vector3(0.22f * r));
    if (look.Has("glasses")) {
        // The lenses are flat cylinders, turned 90 degrees about x so that their round faces look
        // forward.
        for (int side = -1; side <= 1; side += 2)
            s.Piece(side < 0 ? "LensL" : "LensR", Mesh::Cylinder(), dark,
                    Vector3(0.36f * r * static_cast<float>(side), f.headY + 0.1f * r, 0.97f * r), Vector3(0.5f * r, 0.08f * r, 0.5f * r),
                    engine::Euler(90.0f, 0.0f, 0.0f));
        s.Piece("GlassesBridge", Mesh::Box(), dark, Vector3(0, f.headY + 0.15f * r, 1.0f * r), Vector3(0.3f * r, 0.06f * r, 0.06f * r));
    }
    if (look.Has("beard"))
        s.Piece("Beard", Mesh::Sphere(), look.hair, Vector3(0, f.headY - 0.55f * r, 0.45f * r), Vector3(1.6f * r, 1.2f * r, 1.3f * r));
    Hair(s, look, f);
    Hat(s, look, f);
}

struct BatShape {
    float length, thickness;
};

// A look with both bat multipliers at 1 gives a blade 2.0 long and 0.16 thick. The colliders in
// Build share this length but are made 0.2 across, a little thicker than the drawn blade.
BatShape Shape(const BatterLook& look) { return {2.0f * look.batLength, 0.16f * look.batThickness}; }

// Where the hands hold the bat, in the bat's own units: the size rule joins the hands to the bat at
// (0, 0, -1.5) of the bat node for the normal size (-1.575 big, -1.2 for a clone).
constexpr float kHandleEnd = -1.5f;

// The bat's look along its own z, centred on the node: the blade (what the collider covers), and a
// thinner handle from the blade down to the hands with grip tape and a knob, so the bat reads as
// held rather than floating ahead of him; a band near the tip. Returns the blade (the streak
// display turns it golden).
MeshRenderer& BatPieces(Sculptor& s, const BatterLook& look) {
    const BatShape b = Shape(look);
    MeshRenderer& blade = s.Piece("Blade", Mesh::Box(), look.bat, Vector3(0.0f), Vector3(b.thickness, b.thickness, b.length));
    const float bladeEnd = -0.5f * b.length;
    // The handle fills the gap between the blade and the hands and overlaps the blade by 0.05, so
    // no seam shows. For a length of 2.0 the blade ends at -1.0 and the handle is 0.55 long, from
    // -1.5 to -0.95. When batLength exceeds 1.45 the blade itself nearly reaches the hands, and
    // the floor of 0.1 keeps the handle's size from shrinking to nothing or turning negative.
    const float handle = std::max(0.1f, bladeEnd - kHandleEnd + 0.05f);
    s.Piece("Handle", Mesh::Box(), look.bat, Vector3(0, 0, bladeEnd - 0.5f * handle + 0.05f),
            Vector3(b.thickness * 0.6f, b.thickness * 0.6f, handle));
    s.Piece("Grip", Mesh::Box(), look.batGrip, Vector3(0, 0, kHandleEnd + 0.2f), Vector3(b.thickness * 0.7f, b.thickness * 0.7f, 0.4f));
    s.Piece("Knob", Mesh::Cylinder(), look.batGrip, Vector3(0, 0, kHandleEnd), Vector3(b.thickness * 1.2f, 0.06f, b.thickness * 1.2f),
            engine::Euler(90.0f, 0.0f, 0.0f));
    // Slightly thicker than the blade, so the band stands out from its surface instead of being
    // hidden inside it.
    s.Piece("Band", Mesh::Box(), look.batGrip, Vector3(0, 0, 0.5f * b.length - 0.3f),
            Vector3(b.thickness * 1.08f, b.thickness * 1.08f, 0.1f));
    return blade;
}

}  // namespace

// The match is exact, including case. A name listed twice has the same effect as one listed once.
bool BatterLook::Has(const std::string& extra) const {
    return std::find(extras.begin(), extras.end(), extra) != extras.end();
}

// The order is part of the contract: HairStyleNamed casts a name's position straight to HairStyle,
// so this list must follow the enum's order. "spiky" stands at position 2 and becomes the
// enumerator with the value 2.
const std::vector<std::string>& BatterRig::HairStyleNames() {
    static const std::vector<std::string> names = {"none", "short", "spiky", "mohawk", "afro",
                                                   "long", "ponytail", "pigtails", "bun"};
    return names;
}

// Follows the same rule as the hair list: the position of a name is the value of its HatStyle, so
// a new style goes to the same place in both.
const std::vector<std::string>& BatterRig::HatStyleNames() {
    static const std::vector<std::string> names = {"none",  "cap",     "backwardCap", "helmet", "beanie", "topHat",
                                                   "cowboy", "crown", "headband",    "bow",    "horns",  "hood"};
    return names;
}

// The names CheckLook accepts. They must equal the strings Figure asks for through Has: an extra
// added only here passes the check but draws nothing, and one added only there is rejected by the
// check.
const std::vector<std::string>& BatterRig::ExtraNames() {
    static const std::vector<std::string> names = {"beard", "glasses", "cape", "backpack", "scarf", "skirt", "stripe", "number"};
    return names;
}

// An unknown name gives nullopt, which differs from "none": that is a known name and returns a
// real value, the style without hair.
std::optional<HairStyle> BatterRig::HairStyleNamed(const std::string& name) {
    const auto& names = HairStyleNames();
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return std::nullopt;
    return static_cast<HairStyle>(it - names.begin());
}

std::optional<HatStyle> BatterRig::HatStyleNamed(const std::string& name) {
    const auto& names = HatStyleNames();
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return std::nullopt;
    return static_cast<HatStyle>(it - names.begin());
}

// Returns an empty string for a valid look, otherwise a message about the first problem found;
// later ones show up only after that one is corrected.
std::string BatterRig::CheckLook(const BatterLook& look) {
    // Written as a negated "inside" test so that NaN, which fails every comparison, counts as
    // outside. Both ends of a range are allowed.
    auto outside = [](float v, const float (&range)[2]) { return !(v >= range[0] && v <= range[1]); };
    auto bounds = [](const float (&range)[2]) {
        // std::to_string prints six decimals, so keeping four characters turns 0.500000 into 0.50.
        return " must lie in [" + std::to_string(range[0]).substr(0, 4) + ", " + std::to_string(range[1]).substr(0, 4) + "]";
    };
    if (outside(look.build, kBuildRange)) return "build" + bounds(kBuildRange);
    if (outside(look.height, kHeightRange)) return "height" + bounds(kHeightRange);
    if (outside(look.headSize, kHeadRange)) return "headSize" + bounds(kHeadRange);
    if (outside(look.batLength, kBatLengthRange)) return "batLength" + bounds(kBatLengthRange);
    if (outside(look.batThickness, kBatThicknessRange)) return "batThickness" + bounds(kBatThicknessRange);
    const auto& known = ExtraNames();
    for (const std::string& e : look.extras)
        if (std::find(known.begin(), known.end(), e) == known.end()) return "extras: unknown extra \"" + e + "\"";
    return {};
}

// Creates everything under root and returns the Boy component with its links set. The batter
// component is added after the bodies, colliders and joint exist, and its fields are filled only
// after addBatter returns, so addBatter cannot count on them yet. An empty addBatter means a plain
// Boy.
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
    // The capsule spans y 0 to 2 from his feet whatever the look says, so build, height and head
    // size change only how he is drawn. The bat multipliers, in contrast, do change the bat's
    // colliders.
    auto& capsule = me.AddComponent<CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 2.0f;
    capsule.center = Vector3(0.0f, 1.0f, 0.0f);
    std::vector<MeshRenderer*> parts;
    Sculptor figure(me, parts);
    Figure(figure, look, true);

    // --- the bat, under its own node at hand height ---
    const BatShape shape = Shape(look);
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
    const float across = 0.2f * look.batThickness;
    auto& blade = bat.AddComponent<BoxCollider>();
    blade.size = Vector3(across, across, shape.length);
    // A second box of the same size that starts disabled. The batter gets it separately as
    // bitDeathCollider, apart from the blade in bitColliders, so each can be switched without
    // touching the other.
    auto& fallen = bat.AddComponent<BoxCollider>();
    fallen.size = Vector3(across, across, shape.length);
    fallen.SetEnabled(false);
    // Filled because the Sculptor needs a list, then dropped: the bat's pieces do not go into
    // allBoyParts, which holds the figure's pieces only.
    std::vector<MeshRenderer*> batParts;
    Sculptor batLook(bat, batParts);
    MeshRenderer& bladeLook = BatPieces(batLook, look);
    // The tip spring keeps the bat pointing out of his hands; its rest point is where the tip
    // stands at creation. Spring and tolerance follow the bat-size rule; the damper is ours.
    auto& tip = bat.AddComponent<SpringJoint>();
    tip.connectedBody = &body;
    // The anchor is in the bat's own space, half a length along z, so it stays at the tip for any
    // batLength.
    tip.anchor = Vector3(0.0f, 0.0f, 0.5f * shape.length);
    tip.damper = 12.0f;

    // The streak display: the blade turns golden and sparks light up along it in stages.
    auto& display = bat.AddComponent<Perfect>();
    // The blade's material belongs to the blade alone, since Piece makes one per piece. Keeping it
    // here lets the display hold both the normal and the golden look of the blade.
    display.normal = bladeLook.SharedMaterial();
    display.perfect = Paint(Vector4(1.0f, 0.82f, 0.2f, 1.0f), "BatPerfect");
    display.perfect->EnableEmission(Vector4(0.6f, 0.4f, 0.05f, 1.0f));
    display.perfectParts = {&bladeLook};
    const auto spark = Paint(Vector4(1.0f, 0.9f, 0.4f, 1.0f), "Spark");
    spark->EnableEmission(Vector4(1.0f, 0.8f, 0.3f, 1.0f));
    // The array lets one loop fill the four stage fields. Stage 1 sits nearest the tip and each
    // later one 0.225 of the length closer to the hands: on a bat 2.0 long, at z 0.9, 0.45, 0 and
    // -0.45. The y offset lifts them just above the blade's surface.
    std::vector<Ref<Object>>* stages[] = {&display.stage1, &display.stage2, &display.stage3, &display.stage4};
    for (int s = 0; s < 4; ++s) {
        Object& light = CreateObject("Stage" + std::to_string(s + 1), &bat);
        light.transform.SetLocalPosition(
            Vector3(0.0f, 0.5f * shape.thickness + 0.06f, (0.45f - 0.225f * static_cast<float>(s)) * shape.length));
        light.transform.SetLocalScale(Vector3(0.12f));
        light.AddComponent<MeshRenderer>(Mesh::Sphere(), spark);
        stages[s]->emplace_back(&light);
    }

    // The sweet spot: the outer third of the blade.
    Object& sweetSpot = CreateObject("SweetSpot", &bat);
    // Centred at 0.3 of the length and 0.4 of it long, the zone runs from 0.1 to 0.5, so on a bat
    // 2.0 long from z 0.2 to the tip at 1.0. It is 0.6 across, wider than the blade, and as a
    // trigger it detects balls without deflecting them.
    sweetSpot.transform.SetLocalPosition(Vector3(0.0f, 0.0f, 0.3f * shape.length));
    auto& spot = sweetSpot.AddComponent<BoxCollider>();
    spot.size = Vector3(0.6f, 0.6f, 0.4f * shape.length);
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
    // Drops whatever addBatter may have put in, so the list holds exactly this figure's pieces,
    // shirt and head first.
    boy.allBoyParts.clear();
    for (MeshRenderer* r : parts) boy.allBoyParts.emplace_back(r);
    boy.perfect = &display;
    return boy;
}

// Builds the look alone: no bodies, colliders, joints or Boy component, so nothing here moves by
// physics. The returned list holds the figure's pieces followed by the bat's, and its pointers
// last only as long as the nodes under root.
std::vector<engine::MeshRenderer*> BatterRig::BuildModel(engine::Object& root, const BatterLook& look) {
    using namespace engine;
    std::vector<MeshRenderer*> parts;
    Object& me = CreateObject("Boy", &root);
    Sculptor figure(me, parts);
    Figure(figure, look, false);
    // The bat stands up beside his right shoulder, handle in his right hand.
    Object& holder = CreateObject("BatHolder", &root);
    holder.transform.SetLocalPosition(Vector3(0.0f, kHandHeight, 0.0f));
    Object& bat = CreateObject("Bat", &holder);
    // The right hand's hanging position from Figure, with kHandHeight subtracted because the bat's
    // parent node already stands at that height.
    const Vector3 hand(0.48f * look.build, 0.92f * look.height - kHandHeight, 0.1f);
    const Vector3 along = Normalized(Vector3(0.06f, 0.95f, -0.22f));  // up past his right shoulder
    constexpr float kModelScale = 0.75f;  // a bat of the play's length would tower over him on the stand
    // Moves the bat's centre up from the hand by (1.5 - 0.1) * 0.75 = 1.05, so the hand closes on
    // the grip slightly above the knob. The factor kModelScale is needed because the bat's own
    // scale shrinks that distance as well.
    bat.transform.SetLocalPosition(hand + along * (-kHandleEnd - 0.1f) * kModelScale);
    // The bat stands almost upright, so z serves as the up vector; y would be nearly parallel to
    // its direction and leave the roll poorly defined.
    bat.transform.SetLocalRotation(LookRotation(along, Vector3(0.0f, 0.0f, 1.0f)));
    bat.transform.SetLocalScale(Vector3(kModelScale));
    Sculptor batLook(bat, parts);
    BatPieces(batLook, look);
    return parts;
}
