/*
 * Builds a scene of twelve crates whose motion follows the seed and the game clock, and logs a
 * number that sums up their poses. The registered callback lays out camera, light, ground and
 * crates; Spinner then moves its crate every frame, and DemoReporter reads the spinners back every
 * 60 frames. The Random calls share one generator, so adding, dropping or moving one changes the
 * later draws and with them the checksums of a given seed.
 */
#include "app/DemoScene.h"

#include <cstdio>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

class Spinner : public Component {
public:
    float degreesPerSecond = 90.0f;
    float bobHeight = 0.5f;

protected:
    void OnStart() override { baseY_ = GetTransform().Position().y; }
    void OnUpdate() override {
        GetTransform().Rotate(Vector3(0.0f, degreesPerSecond * Time::DeltaTime(), 0.0f));
        Vector3 p = GetTransform().Position();
        // The height is computed from the stored start height, not added to the last one, so it
        // cannot drift. The factor 2 gives one bob in about 3.14 s.
        p.y = baseY_ + bobHeight * std::sin(static_cast<float>(Time::TimeSinceStart()) * 2.0f);
        GetTransform().SetPosition(p);
    }

private:
    float baseY_ = 0.0f;
};

// Logs a checksum of every spinner's pose every 60 frames.
class DemoReporter : public Component {
protected:
    void OnStart() override { StartRoutine(Report()); }

    Routine Report() {
        for (;;) {
            // Waiting a frame at a time ties the reports to frame numbers rather than seconds.
            for (int i = 0; i < 60; ++i) co_await NextFrame{};
            double sum = 0.0;
            for (Spinner* s : FindObjectsOfType<Spinner>()) {
                Vector3 p = s->GetTransform().Position();
                Vector3 e = s->GetTransform().EulerAnglesWorld();
                // The unequal weights make swapped axes show: x 1, y 2 gives 13, while x 2, y 1
                // gives 11.
                sum += p.x * 3.0 + p.y * 5.0 + p.z * 7.0 + e.y * 0.01;
            }
            std::ostringstream line;
            // Nine significant digits instead of the stream's usual six let smaller differences
            // between runs show.
            line.precision(9);
            line << "demo frame " << Time::FrameCount() << " checksum " << sum;
            Log::Info(line.str());
        }
    }
};

}  // namespace

void RegisterDemoScene(Engine& engine, int index) {
    engine.Scenes().Register(index, "Demo", [](Scene& scene) {
        TemplateRef crate = MakeTemplate("crate", [](Object& root) {
            root.SetTag("Crate");
            Vector4 colour(Random::Range(0.3f, 1.0f), Random::Range(0.3f, 1.0f), Random::Range(0.3f, 1.0f), 1.0f);
            root.AddComponent<MeshRenderer>(Mesh::Box(), std::make_shared<Material>(colour, "Crate"));
            Spinner& s = root.AddComponent<Spinner>();
            s.degreesPerSecond = Random::Range(30.0f, 180.0f);
            s.bobHeight = Random::Range(0.1f, 0.8f);
        });
        Object& camera = scene.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>();
        camera.transform.SetPosition(Vector3(0.0f, 4.0f, -6.0f));
        camera.transform.LookAt(Vector3(0.0f, 0.5f, 7.0f));
        Object& sun = scene.CreateObject("Sun");
        sun.AddComponent<DirectionalLight>();
        sun.transform.SetRotation(Euler(50.0f, 30.0f, 0.0f));
        Object& ground = scene.CreateObject("Ground");
        ground.AddComponent<MeshRenderer>(Mesh::Plane(), std::make_shared<Material>(Vector4(0.25f, 0.55f, 0.3f, 1.0f)));
        // z 7 is the middle of the 2 to 12 range in which the crates are placed.
        ground.transform.SetPosition(Vector3(0.0f, -0.6f, 7.0f));
        ground.transform.SetLocalScale(Vector3(20.0f, 1.0f, 20.0f));
        Object& field = scene.CreateObject("Field");
        for (int i = 0; i < 12; ++i) {
            Vector3 at(Random::Range(-3.0f, 3.0f), Random::Range(0.0f, 2.0f), Random::Range(2.0f, 12.0f));
            scene.Instantiate(crate, at, Euler(0.0f, Random::Range(0.0f, 360.0f), 0.0f), &field);
        }
        scene.CreateObject("Reporter").AddComponent<DemoReporter>();
    });
}
