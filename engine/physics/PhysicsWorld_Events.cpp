// Contact and trigger notifications: found after each step, collected, then dispatched.
#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {
namespace {

// Solid shapes count as touching up to this gap (resting bodies hover around zero), or whenever the
// step pushed them apart (a fast body stopped by a swept contact before it reached the surface).
constexpr float kContactSlop = 0.01f;

// One notification for one side of a pair.
struct Notice {
    bool trigger = false;
    bool enter = false;
    Ref<Collider> self;
    Ref<Collider> other;
    Ref<Object> targets[2];  // the collider's object and, if different, its body's object
    Collision collision;     // contacts only
};

Vector3 VelocityOf(const ColliderRecord& c) {
    if (!c.owner) return Vector3(0.0f);
    return c.owner->kinematic ? ToVec(c.owner->body->getLinearVelocity()) : c.owner->preStepVelocity;
}

// The notices of a step. Entries past size keep their buffers (contact lists), so steady steps
// allocate nothing; a nested step (a hook that steps the world) gets a list of its own.
struct NoticeList {
    std::vector<Notice> items;
    std::size_t size = 0;
    Notice& Add() {
        if (size == items.size()) items.emplace_back();
        Notice& n = items[size++];
        n.targets[1].Reset();
        n.collision.contacts.clear();
        n.collision.impulse = Vector3(0.0f);
        return n;
    }
};
NoticeList g_spareNotices;
std::vector<Ref<Component>> g_spareReceivers;

void AddNotices(NoticeList& out, const TouchingPair& p, bool enter) {
    const ColliderRecord* sides[2] = {p.a, p.b};
    for (int s = 0; s < 2; ++s) {
        const ColliderRecord& self = *sides[s];
        const ColliderRecord& other = *sides[1 - s];
        Notice& n = out.Add();
        n.trigger = p.trigger;
        n.enter = enter;
        n.self = self.component;
        n.other = other.component;
        Object& selfObject = self.component->GetObject();
        n.targets[0] = &selfObject;
        if (self.owner && &self.owner->component->GetObject() != &selfObject)
            n.targets[1] = &self.owner->component->GetObject();
        if (!p.trigger) {
            Collision& c = n.collision;
            c.collider = other.component;
            c.rigidbody = other.owner ? other.owner->component : nullptr;
            c.object = c.rigidbody ? &c.rigidbody->GetObject() : &other.component->GetObject();
            c.relativeVelocity = VelocityOf(other) - VelocityOf(self);
            if (enter) {
                const float sign = s == 0 ? 1.0f : -1.0f;
                Vector3 mean(0.0f);
                for (const ContactPoint& cp : p.points) {
                    c.contacts.push_back({cp.point, cp.normal * sign, cp.separation});
                    mean += cp.normal * sign;
                }
                c.impulse = Normalized(mean) * p.impulse;
            }
        }
    }
}

void Deliver(const Notice& n) {
    for (const Ref<Object>& target : n.targets) {
        Object* object = target.Get();
        if (!object || !object->ActiveInHierarchy()) continue;
        // Hooks may add or destroy components: take handles first and check each before the call.
        std::vector<Ref<Component>> receivers;
        receivers.swap(g_spareReceivers);
        receivers.clear();
        for (const auto& c : object->Components()) receivers.emplace_back(c.get());
        for (const Ref<Component>& r : receivers) {
            Component* c = r.Get();
            Collider* other = n.other.Get();
            if (!c || !other || !target.Get() || !object->ActiveInHierarchy()) continue;
            if (n.trigger) {
                if (n.enter)
                    c->OnTriggerEnter(*other);
                else
                    c->OnTriggerExit(*other);
            } else {
                if (n.enter)
                    c->OnContactEnter(n.collision);
                else
                    c->OnContactExit(n.collision);
            }
        }
        receivers.clear();  // drops the handles; the buffer is kept for the next delivery
        receivers.swap(g_spareReceivers);
    }
}

}  // namespace

void WorldState::PurgePairs(const ColliderRecord& c) {
    // Keeps the order of the rest and every entry's buffers.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < touching.size; ++i) {
        TouchingPair& p = touching.items[i];
        if (p.a == &c || p.b == &c) continue;
        if (kept != i) std::swap(touching.items[kept], p);
        ++kept;
    }
    touching.size = kept;
}

void WorldState::CollectAndDispatch() {
    runs.clear();
    hitPoints.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // The points of a manifold nearly always name the same two parts: look them up once.
        int index0 = -1, index1 = -1;
        ColliderRecord* part0 = nullptr;
        ColliderRecord* part1 = nullptr;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (k == 0 || pt.m_index0 != index0 || pt.m_index1 != index1) {
                index0 = pt.m_index0;
                index1 = pt.m_index1;
                part0 = ColliderAt(m->getBody0(), index0);
                part1 = ColliderAt(m->getBody1(), index1);
            }
            ColliderRecord* c0 = part0;
            ColliderRecord* c1 = part1;
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->trigger || c1->trigger;
            const bool touchingNow = trigger
                                         ? pt.getDistance() < 0.0f
                                         : (pt.getDistance() < kContactSlop || pt.getAppliedImpulse() > 0.0f);
            if (!touchingNow) continue;
            // Bullet's normal points from body 1 into body 0; pairs are kept as (lower, higher) serial.
            Vector3 normal = ToVec(pt.m_normalWorldOnB);
            if (c0->serial > c1->serial) {
                std::swap(c0, c1);
                normal = -normal;
            }
            const PairKey key(c0->serial, c1->serial, trigger);
            if (runs.empty() || runs.back().manifold != i || runs.back().key != key ||
                runs.back().first + runs.back().count != hitPoints.size()) {
                PointRun& r = runs.emplace_back();
                r.key = key;
                r.order = runs.size();
                r.a = c0;
                r.b = c1;
                r.trigger = trigger;
                r.first = hitPoints.size();
                r.count = 0;
                r.manifold = i;
            }
            ++runs.back().count;
            PointHit& h = hitPoints.emplace_back();
            const Vector3 point = (ToVec(pt.getPositionWorldOnA()) + ToVec(pt.getPositionWorldOnB())) * 0.5f;
            h.point = {point, normal, pt.getDistance()};
            h.impulse = pt.getAppliedImpulse();
        }
    }
    // Touches the sweep stopped at a kinematic body count as touching in this step, unless the
    // contact pass found the pair already. They are rare, so a scan of the runs is enough.
    for (const SweptTouch& t : sweptTouches) {
        ColliderRecord* a = t.self;
        ColliderRecord* b = t.other;
        Vector3 normal = t.normal;  // from b into a
        if (a->serial > b->serial) {
            std::swap(a, b);
            normal = -normal;
        }
        const PairKey key(a->serial, b->serial, false);
        bool known = false;
        for (const PointRun& r : runs) known = known || r.key == key;
        if (known) continue;
        PointRun& r = runs.emplace_back();
        r.key = key;
        r.order = runs.size();
        r.a = a;
        r.b = b;
        r.trigger = false;
        r.first = hitPoints.size();
        r.count = 1;
        r.manifold = -2;
        PointHit& h = hitPoints.emplace_back();
        h.point = {t.point, normal, 0.0f};
        h.impulse = 0.0f;
    }
    // Pairs in key order, each with its points in manifold order (as a map of pairs would hold them).
    std::sort(runs.begin(), runs.end(), [](const PointRun& x, const PointRun& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    found.size = 0;
    for (const PointRun& r : runs) {
        if (found.size == 0 || found.items[found.size - 1].key != r.key) {
            TouchingPair& p = found.Add();
            p.key = r.key;
            p.a = r.a;
            p.b = r.b;
            p.trigger = r.trigger;
        }
        TouchingPair& p = found.items[found.size - 1];
        for (std::size_t k = r.first; k < r.first + r.count; ++k) {
            p.points.push_back(hitPoints[k].point);
            p.impulse += hitPoints[k].impulse;
        }
    }

    NoticeList notices;
    std::swap(notices, g_spareNotices);
    notices.size = 0;
    // Both lists are in key order: one merge walk finds the vanished pairs, one the new ones.
    auto missingFrom = [](PairList& from, PairList& in, auto&& emit) {
        std::size_t j = 0;
        for (TouchingPair& p : from) {
            while (j < in.size && in.items[j].key < p.key) ++j;
            if (j == in.size || in.items[j].key != p.key) emit(p);
        }
    };
    missingFrom(touching, found, [&](const TouchingPair& p) { AddNotices(notices, p, false); });
    missingFrom(found, touching, [&](const TouchingPair& p) { AddNotices(notices, p, true); });
    std::swap(touching, found);
    sweptTouches.clear();
    // Exits first, then enters, each in pair order: the order is the same in every run.
    for (std::size_t i = 0; i < notices.size; ++i) Deliver(notices.items[i]);
    for (std::size_t i = 0; i < notices.size; ++i) {  // no handles outlive the step
        Notice& n = notices.items[i];
        n.self.Reset();
        n.other.Reset();
        n.targets[0].Reset();
        n.targets[1].Reset();
    }
    std::swap(notices, g_spareNotices);
}

}  // namespace engine::detail
