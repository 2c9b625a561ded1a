/*
 * Gives cosmetic tests a fresh engine per test, painted objects to act on and a way to count
 * logged warnings. EngineTest seeds the random numbers before it builds the engine, so runs
 * repeat; a test then makes an object with Painted, runs frames and compares ColorOf with
 * ExpectColor. LogLines works apart from the fixture and hears only what is logged between its
 * construction and destruction, so create it before the step under test.
 */
#pragma once
// A bare engine for the cosmetic behaviours, and a log listener for their skip lines.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace cosmetic_test {

using engine::Vector3;
using engine::Vector4;

// Collects log lines at warning level and above while it lives.
class LogLines {
public:
    LogLines() {
        id_ = engine::Log::Subscribe([this](engine::LogLevel level, const std::string& line) {
            if (level < engine::LogLevel::Warning) return;
            // The lock lets lines arrive from another thread while a test is counting.
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
        });
    }
    // Unsubscribing comes before the members are destroyed, so the callback, which holds this,
    // cannot write to a dead list.
    ~LogLines() { engine::Log::Unsubscribe(id_); }
    int CountContaining(const std::string& part) const {
        std::lock_guard<std::mutex> lock(mutex_);
        int n = 0;
        // Counts lines, not occurrences: a line holding the text twice adds one.
        for (const auto& l : lines_) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    int id_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        engine::Random::Seed(1225);
        engine = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        // The engine goes first, while stderr is still off, so its shutdown lines stay out of the
        // test output.
        engine.reset();
        engine::Log::SetStderrEnabled(true);
    }

    // An object with `count` coloured parts: its own mesh first, then children.
    engine::Object& Painted(int count, const Vector4& color = Vector4(0.2f, 0.4f, 0.6f, 1.0f)) {
        engine::Object& root = engine::CreateObject("Painted");
        auto mesh = engine::Mesh::Box();
        for (int i = 0; i < count; ++i) {
            engine::Object& part = i == 0 ? root : engine::CreateObject("Part" + std::to_string(i), &root);
            // Each part is a tenth darker than the one before, so mixed-up parts show. The added
            // term keeps an alpha of 1 at 1: part 2 of the default colour is (0.16, 0.32, 0.48,
            // 0.8 + 0.2).
            auto material = std::make_shared<engine::Material>(color * (1.0f - 0.1f * static_cast<float>(i)) +
                                                                   Vector4(0, 0, 0, 0.1f * static_cast<float>(i)),
                                                               "Part");
            part.AddComponent<engine::MeshRenderer>(mesh, material);
        }
        return root;
    }
    static Vector4 ColorOf(engine::Object& root, int k) {
        std::vector<engine::MeshRenderer*> r = root.GetComponentsInChildren<engine::MeshRenderer>(true);
        return r.at(static_cast<size_t>(k))->GetMaterial().Color();
    }

    std::unique_ptr<engine::Engine> engine;
};

inline void ExpectColor(const Vector4& actual, const Vector4& expected, const char* what) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual[c], expected[c], 1e-4f) << what << " channel " << c;
}

}  // namespace cosmetic_test
