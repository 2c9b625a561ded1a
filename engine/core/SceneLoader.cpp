/*
 * Keeps scene builders by index and swaps the active scene at the end of a frame. Load and
 * LoadAsync only record a request; EndOfFrame carries it out through Activate, an immediate load
 * going before a background one.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace engine {

void SceneLoader::Register(int index, std::string name, std::function<void(Scene&)> build) {
    scenes_[index] = Entry{std::move(name), std::move(build)};
}

void SceneLoader::Load(int index) {
    if (!Has(index)) {
        Log::Error("Scene " + std::to_string(index) + " is not registered");
        return;
    }
    pendingIndex_ = index;
}

std::shared_ptr<AsyncSceneLoad> SceneLoader::LoadAsync(int index) {
    auto op = std::make_shared<AsyncSceneLoad>();
    op->index_ = index;
    if (!Has(index)) {
        Log::Error("Scene " + std::to_string(index) + " is not registered");
        return op;  // never completes, as a load of a missing scene would not
    }
    async_ = op;
    return op;
}

// The share of progress added per frame; at High, three frames reach the 0.9 limit.
float SceneLoader::StepPerFrame() const {
    switch (priority_) {
        case LoadPriority::High: return 0.3f;
        case LoadPriority::Normal: return 0.15f;
        case LoadPriority::BelowNormal: return 0.1f;
        case LoadPriority::Low: return 0.05f;
    }
    return 0.15f;
}

void SceneLoader::EndOfFrame() {
    if (pendingIndex_ >= 0) {
        int index = pendingIndex_;
        // Cleared before Activate, so a Load called while the new scene is being built is kept for
        // the next frame.
        pendingIndex_ = -1;
        Activate(index);
        return;
    }
    if (!async_) return;
    AsyncSceneLoad& op = *async_;
    op.progress_ = std::min(0.9f, op.progress_ + StepPerFrame());
    if (op.progress_ >= 0.9f && op.allowSceneActivation) {
        // Keeps the operation alive after async_ is released, so its result can be set once the
        // scene stands.
        auto keep = async_;
        async_.reset();
        Activate(keep->index_);
        keep->progress_ = 1.0f;
        keep->done_ = true;
    }
}

void SceneLoader::Activate(int index) {
    const Entry& entry = scenes_.at(index);
    auto scene = std::make_unique<Scene>(entry.name);
    Scene* raw = scene.get();
    engine_.ReplaceActiveScene(std::move(scene));
    activeIndex_ = index;
    // Closes when the function returns, so hooks run after build has finished and with the scene
    // already active.
    SceneBatch batch(*raw);
    if (entry.build) entry.build(*raw);
}

}  // namespace engine
