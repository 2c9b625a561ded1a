#pragma once
// The game's entry for the app shell: registers the loading scene (0) and the game scene (1),
// validates the shipped content and starts the kit and the loading scene.
#include <functional>
#include <string>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

class GameManager;

class GameBoot {
public:
    static constexpr int kLoadingSceneIndex = 0;
    static constexpr int kGameSceneIndex = 1;
    // The flow's scene settings.
    static constexpr const char* kSceneSettingsFile = "scenes/game.json";

    // Registers scene 0 (the loading scene with LoadCore) and scene 1 (the game scene).
    static void RegisterScenes(engine::Engine& engine);
    // Loads and validates the shipped content, starts the kit and loads scene 0. False with a
    // message naming the file and field when shipped content is missing or malformed.
    static bool Start(engine::Engine& engine, std::string* error);

    // --- parts, for tests and tools ---
    // Loads and validates every shipped content file the game scene needs.
    static bool LoadContent(std::string* error);
    // Parses the flow's scene settings text (file name for messages).
    static bool LoadSceneSettings(const std::string& text, const std::string& fileName, std::string* error);
    // Builds the loading scene's objects.
    static void BuildLoadingScene(engine::Scene& scene);
    // Builds the game scene's objects inside a batch, so the wiring runs when they are all
    // there; beforeWiring may adjust fields first (tests).
    static void BuildGameScene(engine::Scene& scene, const std::function<void(GameManager&)>& beforeWiring = {});
};
