#pragma once
// A small scene with a physics world, plus builders for the bodies the tests drop into it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Logs every physics notification as "<kind>:<name of the other object>".
struct Recorder : Component {
    std::vector<std::string> log;
    Collision lastEnter;
    void OnContactEnter(const Collision& c) override {
        log.push_back("enter:" + c.object->Name());
        lastEnter = c;
    }
    void OnContactExit(const Collision& c) override { log.push_back("exit:" + c.object->Name()); }
    void OnTriggerEnter(Collider& other) override {
        log.push_back("trigger-enter:" + other.GetObject().Name());
    }
    void OnTriggerExit(Collider& other) override {
        log.push_back("trigger-exit:" + other.GetObject().Name());
    }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log) n += e == entry;
        return n;
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    Engine engine;
    PhysicsWorld& world = engine.AddSystem<PhysicsWorld>();

    Object& Make(const std::string& name, const Vector3& position) {
        Object& o = engine.ActiveScene().CreateObject(name);
        o.transform.SetPosition(position);
        return o;
    }
    // A static box collider (no body).
    Object& StaticBox(const std::string& name, const Vector3& position, const Vector3& size,
                      bool trigger = false) {
        Object& o = Make(name, position);
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return o;
    }
    // A dynamic sphere with a recorder.
    Object& Ball(const std::string& name, const Vector3& position, float radius = 0.25f, float mass = 1.0f) {
        Object& o = Make(name, position);
        o.AddComponent<SphereCollider>().radius = radius;
        o.AddComponent<Rigidbody>().mass = mass;
        o.AddComponent<Recorder>();
        return o;
    }
    // Runs physics steps (one per frame: the frame time is set to the step).
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(Time::PhysicsStep());
    }
};

}  // namespace physics_test
