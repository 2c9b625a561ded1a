#pragma once
// Scenes by index, loaded at the end of a frame, or asynchronously with activation held back.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Scene;
class Engine;

enum class LoadPriority { Low, BelowNormal, Normal, High };

// Progress of a background load: it climbs to 0.9 while loading and reaches 1 once activated.
class AsyncSceneLoad {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    // While false, the load stops at 0.9 and the old scene stays.
    bool allowSceneActivation = true;

private:
    friend class SceneLoader;
    int index_ = 0;
    float progress_ = 0.0f;
    bool done_ = false;
};

class SceneLoader {
public:
    explicit SceneLoader(Engine& engine) : engine_(engine) {}

    // Registers the builder of scene `index`; it runs inside a batch when the scene activates.
    void Register(int index, std::string name, std::function<void(Scene&)> build);
    bool Has(int index) const { return scenes_.count(index) > 0; }
    // Replaces the active scene at the end of the current frame.
    void Load(int index);
    // Starts a background load; the scene replaces the active one once allowed and ready.
    std::shared_ptr<AsyncSceneLoad> LoadAsync(int index);
    // Index of the active scene (-1 before any scene loaded).
    int ActiveIndex() const { return activeIndex_; }
    // A higher priority finishes background loads in fewer frames.
    void SetBackgroundLoadingPriority(LoadPriority p) { priority_ = p; }
    LoadPriority BackgroundLoadingPriority() const { return priority_; }

    // Called by the engine at the end of each frame.
    void EndOfFrame();

private:
    void Activate(int index);
    float StepPerFrame() const;

    Engine& engine_;
    struct Entry {
        std::string name;
        std::function<void(Scene&)> build;
    };
    std::map<int, Entry> scenes_;
    int activeIndex_ = -1;
    int pendingIndex_ = -1;
    std::shared_ptr<AsyncSceneLoad> async_;
    LoadPriority priority_ = LoadPriority::Normal;
};

}  // namespace engine
