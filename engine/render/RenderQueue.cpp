/*
 * Turns the live components of some scenes into flat lists ready to draw for one camera. Build
 * makes one pass over the components, sending opaque meshes straight into batches and setting the
 * rest aside in local lists. Those lists are then sorted or shaped: transparent meshes and
 * particles by depth, trails into ribbons, point lights by nearness. Results stay in the public
 * members until the next Build or Clear.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <map>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

// mesh points at the shared_ptr that GetMesh returns by reference, which saves copying it during
// the sort. The renderer must therefore keep it in place until the batches are made at the end of
// Build.
struct TransparentItem {
    float depth;
    const std::shared_ptr<const Mesh>* mesh;
    bool mirrored;
    MeshInstance instance;
};

struct QueuedParticle {
    float depth;
    Vector3 position;
    float size;
    Vector4 color;
};

// Writes two triangles, a-b-c and a-c-d, so six vertices a quad. u0 and u1 let a trail spread one
// texture over many quads.
void PushQuad(std::vector<EffectVertex>& out, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
              const Vector4& ca, const Vector4& cb, const Vector4& cc, const Vector4& cd, float u0 = 0.0f, float u1 = 1.0f) {
    // a-b-c-d around the quad; uv (0,0) at a, (1,1) at c.
    const EffectVertex va{a, {u0, 0.0f}, ca}, vb{b, {u0, 1.0f}, cb}, vc{c, {u1, 1.0f}, cc}, vd{d, {u1, 0.0f}, cd};
    out.insert(out.end(), {va, vb, vc, va, vc, vd});
}

}  // namespace

// lightDirection keeps its last value, so hasDirectionalLight has to be checked before relying on
// it.
void RenderQueue::Clear() {
    opaque.clear();
    transparent.clear();
    particles.clear();
    trails.clear();
    pointLights.clear();
    hasDirectionalLight = false;
    lightColor = Vector4(0.0f);
    renderedObjects = 0;
}

// Three opaque batches, one transparent batch and some particles without trails make 3 + 1 + 1 =
// 5.
int RenderQueue::SceneDrawCalls() const {
    return static_cast<int>(opaque.size() + transparent.size()) + (particles.empty() ? 0 : 1) + (trails.empty() ? 0 : 1);
}

void RenderQueue::Build(const Camera& camera, const std::vector<Scene*>& scenes) {
    Clear();
    const Transform& ct = camera.GetTransform();
    const Vector3 camPos = ct.Position();
    const Vector3 camForward = ct.Forward(), camRight = ct.Right(), camUp = ct.Up();
    // Distance along the view direction, not straight-line distance; it is negative behind the
    // camera.
    auto depthOf = [&](const Vector3& p) { return Dot(p - camPos, camForward); };

    // Maps mesh and mirroring to a position in opaque. Positions stay right when opaque grows and
    // moves its batches, where pointers to them would not.
    std::map<std::pair<const Mesh*, bool>, size_t> opaqueIndex;
    std::vector<TransparentItem> transparentItems;
    std::vector<QueuedParticle> queuedParticles;
    std::vector<const PointLight*> lights;
    std::vector<const TrailRenderer*> trailList;

    for (Scene* scene : scenes) {
        if (!scene) continue;
        scene->ForEachLiveComponent([&](Component& c) {
            if (!camera.DrawsLayer(c.GetObject().Layer())) return;
            if (auto* r = dynamic_cast<MeshRenderer*>(&c)) {
                if (!r->IsDrawn()) return;
                ++renderedObjects;
                const Matrix4& model = r->GetTransform().LocalToWorldMatrix();
                // The determinant is negative when an odd number of axes is flipped: scale (-1, 1,
                // 1) is mirrored, (-1, -1, 1) is not.
                const bool mirrored = glm::determinant(Matrix4(model)) < 0.0f;
                const Material* m = r->DrawnMaterial();
                // Without a material the object is drawn white with no emission.
                MeshInstance inst{model, m ? m->Color() : Vector4(1.0f),
                                  m ? m->Emission() : Vector4(0.0f, 0.0f, 0.0f, 1.0f)};
                // Colour alpha alone decides the path: anything below 1 has to be sorted by depth.
                if (inst.color.a < 1.0f) {
                    // Column 3 of the model matrix is its translation, so a mesh is sorted by its
                    // origin, not by its triangles.
                    transparentItems.push_back({depthOf(Vector3(model[3])), &r->GetMesh(), mirrored, inst});
                } else {
                    auto key = std::make_pair(r->GetMesh().get(), mirrored);
                    auto it = opaqueIndex.find(key);
                    if (it == opaqueIndex.end()) {
                        it = opaqueIndex.emplace(key, opaque.size()).first;
                        opaque.push_back(MeshBatch{r->GetMesh(), mirrored, {}});
                    }
                    opaque[it->second].instances.push_back(inst);
                }
            } else if (auto* ps = dynamic_cast<ParticleSystem*>(&c)) {
                for (const Particle& p : ps->Particles()) {
                    const Vector3 w = ps->WorldPosition(p);
                    const float d = depthOf(w);
                    // Drops particles whose centre is behind the camera or not past the near
                    // plane.
                    if (d <= camera.nearClipPlane) continue;
                    queuedParticles.push_back({d, w, ps->CurrentSize(p), ps->CurrentColor(p)});
                }
            } else if (auto* tr = dynamic_cast<TrailRenderer*>(&c)) {
                trailList.push_back(tr);
            } else if (auto* pl = dynamic_cast<PointLight*>(&c)) {
                lights.push_back(pl);
            } else if (auto* dl = dynamic_cast<DirectionalLight*>(&c)) {
                // The first directional light met wins, so the order of scenes matters.
                if (!hasDirectionalLight) {
                    hasDirectionalLight = true;
                    lightDirection = Normalized(dl->Direction());
                    lightColor = dl->color * dl->intensity;
                }
            }
        });
    }

    // Farthest first, so nearer surfaces blend over those behind. Equal depths keep the order in
    // which they were gathered.
    std::stable_sort(transparentItems.begin(), transparentItems.end(),
                     [](const TransparentItem& a, const TransparentItem& b) { return a.depth > b.depth; });
    for (const TransparentItem& item : transparentItems) {
        // Only the last batch may grow. Sorted meshes A, A, B, A give three batches; adding the
        // last A to the first would draw it before B.
        if (transparent.empty() || transparent.back().mesh != *item.mesh || transparent.back().mirrored != item.mirrored)
            transparent.push_back(MeshBatch{*item.mesh, item.mirrored, {}});
        transparent.back().instances.push_back(item.instance);
    }

    std::stable_sort(queuedParticles.begin(), queuedParticles.end(),
                     [](const QueuedParticle& a, const QueuedParticle& b) { return a.depth > b.depth; });
    particles.reserve(queuedParticles.size() * 6);
    for (const QueuedParticle& p : queuedParticles) {
        // size is the full width, so each corner lies half of it along the camera's right and up
        // axes.
        const Vector3 r = camRight * (p.size * 0.5f), u = camUp * (p.size * 0.5f);
        PushQuad(particles, p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u, p.color,
                 p.color, p.color, p.color);
    }

    for (const TrailRenderer* tr : trailList) {
        const auto line = tr->Line();
        if (line.size() < 2) continue;
        std::vector<Vector3> side(line.size());
        for (size_t i = 0; i < line.size(); ++i) {
            // The direction at a point runs from its previous to its next neighbour. The indices
            // are clamped, so the first and last points use their single neighbour.
            const Vector3 tangent = line[std::min(i + 1, line.size() - 1)].position - line[i > 0 ? i - 1 : 0].position;
            // Perpendicular to both the line and the direction to the camera, which turns the
            // ribbon's flat side towards the viewer.
            Vector3 s = Normalized(Cross(tangent, camPos - line[i].position));
            // No side direction exists where neighbours coincide or the line runs straight at the
            // camera; camRight still gives the ribbon width there.
            if (s == Vector3(0.0f)) s = camRight;
            side[i] = s * (line[i].width * 0.5f);
        }
        // Adjoining quads share the offset at their common point, so the ribbon has no gaps at
        // bends.
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const auto& a = line[i];
            const auto& b = line[i + 1];
            // u goes from 0 at the first point to 1 at the last: with five points, the second quad
            // covers 0.25 to 0.5.
            const float u0 = float(i) / float(line.size() - 1), u1 = float(i + 1) / float(line.size() - 1);
            PushQuad(trails, a.position - side[i], a.position + side[i], b.position + side[i + 1],
                     b.position - side[i + 1], a.color, a.color, b.color, b.color, u0, u1);
        }
    }

    // Squared distances sort the same as real ones and need no square root.
    std::sort(lights.begin(), lights.end(), [&](const PointLight* a, const PointLight* b) {
        return SqrMagnitude(a->GetTransform().Position() - camPos) < SqrMagnitude(b->GetTransform().Position() - camPos);
    });
    for (const PointLight* l : lights) {
        if (static_cast<int>(pointLights.size()) == kMaxPointLights) break;
        // Lights that give nothing are passed over before they take one of the limited places.
        if (l->range <= 0.0f || l->intensity <= 0.0f) continue;
        pointLights.push_back({l->GetTransform().Position(), l->range, l->color * l->intensity});
    }
}

}  // namespace engine
