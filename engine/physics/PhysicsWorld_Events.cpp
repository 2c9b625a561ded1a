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

void AddNotices(std::vector<Notice>& out, const TouchingPair& p, bool enter) {
    const ColliderRecord* sides[2] = {p.a, p.b};
    for (int s = 0; s < 2; ++s) {
        const ColliderRecord& self = *sides[s];
        const ColliderRecord& other = *sides[1 - s];
        Notice n;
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
        out.push_back(std::move(n));
    }
}

void Deliver(const Notice& n) {
    for (const Ref<Object>& target : n.targets) {
        Object* object = target.Get();
        if (!object || !object->ActiveInHierarchy()) continue;
        // Hooks may add or destroy components: take handles first and check each before the call.
        std::vector<Ref<Component>> receivers;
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
    }
}

}  // namespace

void WorldState::PurgePairs(const ColliderRecord& c) {
    for (auto it = touching.begin(); it != touching.end();)
        it = (it->second.a == &c || it->second.b == &c) ? touching.erase(it) : std::next(it);
}

void WorldState::CollectAndDispatch() {
    std::map<PairKey, TouchingPair> now;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            ColliderRecord* c0 = ColliderAt(m->getBody0(), pt.m_index0);
            ColliderRecord* c1 = ColliderAt(m->getBody1(), pt.m_index1);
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
            TouchingPair& p = now[PairKey(c0->serial, c1->serial, trigger)];
            p.a = c0;
            p.b = c1;
            p.trigger = trigger;
            const Vector3 point = (ToVec(pt.getPositionWorldOnA()) + ToVec(pt.getPositionWorldOnB())) * 0.5f;
            p.points.push_back({point, normal, pt.getDistance()});
            p.impulse += pt.getAppliedImpulse();
        }
    }

    // Touches the sweep stopped at a kinematic body count as touching in this step.
    for (const SweptTouch& t : sweptTouches) {
        ColliderRecord* a = t.self;
        ColliderRecord* b = t.other;
        Vector3 normal = t.normal;  // from b into a
        if (a->serial > b->serial) {
            std::swap(a, b);
            normal = -normal;
        }
        TouchingPair& p = now[PairKey(a->serial, b->serial, false)];
        if (p.a) continue;  // the contact pass has it already
        p.a = a;
        p.b = b;
        p.points.push_back({t.point, normal, 0.0f});
    }

    std::vector<Notice> notices;
    for (const auto& [key, pair] : touching)
        if (!now.count(key)) AddNotices(notices, pair, false);
    for (const auto& [key, pair] : now)
        if (!touching.count(key)) AddNotices(notices, pair, true);
    touching = std::move(now);
    sweptTouches.clear();
    // Exits first, then enters, each in pair order: the order is the same in every run.
    for (const Notice& n : notices) Deliver(n);
}

}  // namespace engine::detail
