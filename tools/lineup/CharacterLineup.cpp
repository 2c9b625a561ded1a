// A tester's tool, not part of the game: renders the character catalogue so its looks can be
// compared side by side. It writes, into the folder given,
//   lineup_front.png   the shop's models (GameData.skins) in catalogue order, rows of seven, facing the camera
//   lineup_row_N.png   row N of the shop's models close up (characters 7N to 7N + 6, left to right)
//   lineup_back_row_N.png  row N of the playable characters from behind, at the game camera's angle
//   lineup_back.png    the playable characters (GameData.inGamePlayers) in the same order, seen from
//                      behind and above the way the game's camera frames the batter
//   character_NN.png   with --each: every playable character alone, from the game's camera
// Run under SDL_VIDEODRIVER=offscreen for a window nobody sees:
//   SDL_VIDEODRIVER=offscreen build/<dir>/tools/lineup/character_lineup --out shots/ [--each]
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/batter/Boy.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameData.h"
#include "game/data/TuningLoader.h"

using namespace engine;

namespace {

constexpr int kPerRow = 7;
constexpr float kSpacingX = 2.2f;
constexpr float kSpacingZ = 3.2f;

void Stage(Scene& scene) {
    RenderSettings::Reset();
    RenderSettings::skyMode = SkyMode::Gradient;
    RenderSettings::skyTopColor = Vector4(0.32f, 0.55f, 0.9f, 1.0f);
    RenderSettings::skyHorizonColor = Vector4(0.86f, 0.92f, 1.0f, 1.0f);
    RenderSettings::skyBottomColor = Vector4(0.6f, 0.7f, 0.8f, 1.0f);
    Object& sun = scene.CreateObject("Sun");
    sun.AddComponent<DirectionalLight>();
    sun.transform.SetRotation(Euler(50.0f, 20.0f, 0.0f));  // from over the camera's shoulder
    Object& ground = scene.CreateObject("Ground");
    ground.AddComponent<MeshRenderer>(Mesh::Plane(), std::make_shared<Material>(Vector4(0.55f, 0.7f, 0.5f, 1.0f), "Ground"));
    ground.transform.SetLocalScale(Vector3(200.0f, 1.0f, 200.0f));
}

Camera& AddCamera(Scene& scene, const Vector3& at, const Vector3& lookAt, float fov) {
    Object& o = scene.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    Camera& camera = o.AddComponent<Camera>();
    camera.SetFieldOfView(fov);
    o.transform.SetPosition(at);
    o.transform.LookAt(lookAt);
    return camera;
}

Vector3 Slot(size_t i) {
    const float col = static_cast<float>(i % kPerRow) - 0.5f * (kPerRow - 1);
    const float row = static_cast<float>(i / kPerRow);
    return Vector3(col * kSpacingX, 0.0f, row * kSpacingZ);
}

// Outside the game scene the batter finds no tuning record; given one, he holds his bat at the
// normal size as he does in a level.
void Pose(Object& character, GameData& data) {
    if (Boy* boy = character.GetComponentInChildren<Boy>(true)) {
        boy->gameData = &data;
        boy->EnlargeBitMiddleSize();
    }
}

bool Shoot(Engine& engine, Renderer& renderer, const std::string& path, int frames) {
    for (int f = 0; f < frames; ++f) engine.Frame(1.0f / 60.0f);
    std::string error;
    if (!renderer.SaveScreenshot(path, &error)) {
        std::fprintf(stderr, "character_lineup: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = ".";
    bool each = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--each") each = true;
        else {
            std::fprintf(stderr, "usage: character_lineup [--out DIR] [--each]\n");
            return 2;
        }
    }
    GameData data;
    try {
        ContentLoader::Load();
        TuningLoader::Load(data);
        ContentLoader::Apply(data);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "character_lineup: %s\n", e.what());
        return 1;
    }
    const size_t count = data.inGamePlayers.size();
    const float rows = static_cast<float>((count + kPerRow - 1) / kPerRow);

    bool ok = true;
    auto run = [&](int width, int height, const std::function<void(Scene&)>& build, const std::string& name, int frames) {
        std::string error;
        WindowOptions wo;
        wo.width = width;
        wo.height = height;
        auto window = Window::Open(wo, error);
        if (!window) {
            std::fprintf(stderr, "character_lineup: no window: %s\n", error.c_str());
            ok = false;
            return;
        }
        Engine engine;
        engine.AddSystem<PhysicsWorld>();
        Renderer& renderer = engine.AddSystem<Renderer>(*window);
        engine.Scenes().Register(0, "Lineup", build);
        engine.Scenes().Load(0);
        ok = Shoot(engine, renderer, out + "/" + name, frames) && ok;
    };

    // The shop's models, facing the camera (the shop turns them 200° to show their faces).
    run(1400, 1100, [&](Scene& scene) {
        Stage(scene);
        for (size_t i = 0; i < count; ++i) {
            Object& model = scene.Instantiate(data.skins[i], Slot(i));
            model.transform.SetRotation(Euler(0.0f, 180.0f, 0.0f));
        }
        const float depth = (rows - 1.0f) * kSpacingZ;
        AddCamera(scene, Vector3(0.0f, 9.5f, -9.0f), Vector3(0.0f, 0.6f, 0.45f * depth), 50.0f);
    }, "lineup_front.png", 3);

    // The playable characters from behind and above, as the game's camera sees the batter.
    run(1400, 1100, [&](Scene& scene) {
        Stage(scene);
        for (size_t i = 0; i < count; ++i) Pose(scene.Instantiate(data.inGamePlayers[i], Slot(i)), data);
        const float depth = (rows - 1.0f) * kSpacingZ;
        AddCamera(scene, Vector3(0.0f, 9.5f, -9.0f), Vector3(0.0f, 0.6f, 0.45f * depth), 50.0f);
    }, "lineup_back.png", 3);

    // Each row of seven close up, faces to the camera.
    for (size_t row = 0; row * kPerRow < count; ++row) {
        char name[64];
        std::snprintf(name, sizeof name, "lineup_row_%zu.png", row);
        run(1400, 700, [&, row](Scene& scene) {
            Stage(scene);
            for (size_t i = row * kPerRow; i < count && i < (row + 1) * kPerRow; ++i) {
                Object& model = scene.Instantiate(data.skins[i], Slot(i % kPerRow));
                model.transform.SetRotation(Euler(0.0f, 200.0f, 0.0f));
            }
            AddCamera(scene, Vector3(0.0f, 2.6f, -9.5f), Vector3(0.0f, 1.1f, 0.0f), 45.0f);
        }, name, 3);
    }

    // Each row of seven playable characters from behind and above, at the game camera's angle.
    for (size_t row = 0; row * kPerRow < count; ++row) {
        char name[64];
        std::snprintf(name, sizeof name, "lineup_back_row_%zu.png", row);
        run(1400, 700, [&, row](Scene& scene) {
            Stage(scene);
            for (size_t i = row * kPerRow; i < count && i < (row + 1) * kPerRow; ++i)
                Pose(scene.Instantiate(data.inGamePlayers[i], Slot(i % kPerRow)), data);
            AddCamera(scene, Vector3(0.0f, 6.0f, -7.5f), Vector3(0.0f, 1.2f, 2.0f), 50.0f);
        }, name, 3);
    }

    if (each)
        for (size_t i = 0; i < count; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "character_%02zu.png", i);
            run(540, 960, [&, i](Scene& scene) {
                Stage(scene);
                Pose(scene.Instantiate(data.inGamePlayers[i], Vector3(0.0f)), data);
                // The game camera's start pose (content/camera.json: startPosition, startRotation; baseFov 75).
                Camera& camera = AddCamera(scene, Vector3(0.0f, 4.2f, -6.0f), Vector3(0.0f, 0.0f, 1.0f), 75.0f);
                camera.GetTransform().SetRotation(Euler(12.0f, 0.0f, 0.0f));
            }, name, 3);
        }
    return ok ? 0 : 1;
}
