// A tester's tool, not part of the game: renders, in the real game scene with the shipped content,
// what the counter hits, cages and decorations look like. It writes into the folder given:
//   decor_<env>.png           each environment's decorations (sea, city, desert, space, forest)
//   road_city.png             the car road over the avenue
//   cage_ships.png / cage_airships.png / cage_castle.png   caged targets of a final zone
//   animal_freed.png          a cage broken and its animal risen
//   explain_stage_N.png       the counter hit's explanation, stages 1 to 3
//   super_swing.png           a super swing in the middle of its sweep
//   marked_ball.png           a ball marked for a counter hit beside the batter, turned away
// Run under SDL_VIDEODRIVER=offscreen for a window nobody sees:
//   SDL_VIDEODRIVER=offscreen build/<dir>/tools/cosmeticshots/cosmetic_shots --out shots/
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSpawner.h"
#include "engine/physics/Rigidbody.h"
#include "game/batter/Boy.h"
#include "game/batter/GameCamera.h"
#include "game/data/GameData.h"
#include "game/flow/GameBoot.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/CounterHitExplainControlUI.h"
#include "game/ui/GameUI.h"
#include "game/world/Cage.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

struct Shot {
    Engine* engine = nullptr;
    GameManager* gm = nullptr;
    GameData& Data() const { return *gm->GetGameData(); }
    GameCore& Core() const { return *gm->GetGameCore(); }
    void Frames(int n) const {
        for (int i = 0; i < n; ++i) {
            InputControl::BeginFrame();
            engine->Frame(1.0f / 60.0f);
        }
    }
    bool Until(const std::function<bool()>& done, int max) const {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Starts the attempt and waits until the batter plays.
    bool Play() const {
        Core().PlayButton();
        return Until([&] { return Data().boyIsPlaying && Data().BoyCanMove; }, 60 * 10);
    }
    // Sinks the zones before the final one and waits for the batter to stand in the final zone.
    bool ToFinalZone() const {
        Level* level = Data().CurrentLevel.Get();
        if (!level) return false;
        while (!level->isFinalZone()) {
            const int zone = level->currentZone;
            Core().LastBallPushed();
            if (PlayZone* z = level->CurrentPlayZone())
                for (auto& t : z->AliveTargets())
                    if (Target* target = t.Get()) {
                        target->SetNeedHitsToDie(0);
                        target->ProcessHit(nullptr);
                    }
            if (!Until([&] { return level->currentZone > zone; }, 60 * 6)) return false;
            if (!Until([&] { return Data().boyIsPlaying && Data().BoyCanMove; }, 60 * 12)) return false;
        }
        return Until([&] { return Data().targetsReadyToShot; }, 60 * 8);
    }
    void Quiet() const {
        if (BallSpawner* spawner = Data().ballSpawner.Get()) spawner->StopBallSpawning();
    }
};

bool Run(const std::string& out, const std::string& name, int level, const std::string& cohort,
         const std::function<bool(const Shot&)>& stage) {
    const fs::path folder = fs::temp_directory_path() / ("cosmetic_shots_" + name);
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    std::ofstream(folder / "data" / "USER_DATA.json")
        << "{\"dataVersion\": 8, \"level\": " << level << ", \"onBoardingPassed\": true}";
    Paths::SetDataFolder(folder);
    GameData::SetCohortOverride(cohort);
    std::string error;
    WindowOptions wo;
    wo.width = 540;
    wo.height = 960;
    auto window = Window::Open(wo, error);
    if (!window) {
        std::fprintf(stderr, "cosmetic_shots: no window: %s\n", error.c_str());
        return false;
    }
    bool ok = false;
    {
        Engine engine;
        engine.AddSystem<PhysicsWorld>();
        UiSystem& ui = engine.AddSystem<UiSystem>();
        Renderer& renderer = engine.AddSystem<Renderer>(*window);
        renderer.SetUiDrawListSource([&ui] { return &ui.DrawList(); });
        GameBoot::RegisterScenes(engine);
        if (!GameBoot::Start(engine, &error)) {
            std::fprintf(stderr, "cosmetic_shots: %s\n", error.c_str());
            return false;
        }
        Shot shot;
        shot.engine = &engine;
        for (int i = 0; i < 60 * 20 && !(GameManager::instance() && GameManager::instance()->GetGameData()->boy); ++i)
            engine.Frame(1.0f / 60.0f);
        shot.gm = GameManager::instance();
        if (!shot.gm) {
            std::fprintf(stderr, "cosmetic_shots: %s: the game scene did not load\n", name.c_str());
            return false;
        }
        shot.Frames(30);
        ok = stage(shot);
        if (ok) {
            const std::string path = out + "/" + name + ".png";
            ok = renderer.SaveScreenshot(path, &error);
            std::printf("%s %s\n", ok ? "wrote" : "failed", path.c_str());
        } else {
            std::fprintf(stderr, "cosmetic_shots: %s: could not stage it\n", name.c_str());
        }
    }
    GameData::SetCohortOverride("");
    Paths::SetDataFolder({});
    fs::remove_all(folder);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = ".";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: cosmetic_shots [--out DIR]\n");
            return 2;
        }
    }
    fs::create_directories(out);
    Log::SetStderrThreshold(LogLevel::Warning);
    bool ok = true;
    // Each environment at play, a few seconds in (levels 2, 5, 10, 15, 20 of the rotation).
    const struct {
        const char* env;
        int level;
    } envs[] = {{"sea", 2}, {"city", 5}, {"desert", 10}, {"space", 15}, {"forest", 20}};
    for (const auto& e : envs)
        ok = Run(out, std::string("decor_") + e.env, e.level, "", [](const Shot& s) {
            if (!s.Play()) return false;
            s.Frames(150);
            return true;
        }) && ok;
    ok = Run(out, "road_city", 6, "", [](const Shot& s) {
        s.Frames(60);  // the start screen looks down the avenue
        return true;
    }) && ok;
    auto caged = [](const Shot& s) {
        if (!s.Play() || !s.ToFinalZone()) return false;
        s.Quiet();
        s.Frames(40);
        return true;
    };
    ok = Run(out, "cage_ships", 3, "SmallStory", caged) && ok;
    // Flying zones draw airships or balloons at random and only airships are caged: the first
    // flying level whose final zone has one.
    bool airships = false;
    for (const int level : {10, 11, 12, 13, 14, 20, 21, 22, 23, 24})
        if (!airships)
            airships = Run(out, "cage_airships", level, "SmallStory", [&](const Shot& s) {
                if (!caged(s)) return false;
                PlayZone* zone = s.Data().CurrentLevel->CurrentPlayZone();
                for (auto& t : zone->AliveTargets())
                    if (t && t->myCage) return true;
                return false;
            });
    ok = airships && ok;
    ok = Run(out, "cage_castle", 3, "SmallStory", [](const Shot& s) {
        if (!s.Play() || !s.ToFinalZone()) return false;
        s.Quiet();
        // A castle of the boss list where the zone's first target stands, caged as a final zone's is.
        Level* level = s.Data().CurrentLevel.Get();
        PlayZone* zone = level ? level->CurrentPlayZone() : nullptr;
        if (!zone || s.Data().bossCastles.empty()) return false;
        Vector3 at = s.Data().boy->GetTransform().Position() + Vector3(0.0f, 0.0f, 18.0f);
        for (auto& t : zone->AliveTargets())
            if (Target* target = t.Get()) target->GetObject().SetActive(false);
        Object& castle = Instantiate(s.Data().bossCastles.front(), at, kIdentity, &level->GetObject());
        s.Frames(40);
        return castle.GetComponentInChildren<Cage>(true) != nullptr;
    }) && ok;
    ok = Run(out, "animal_freed", 3, "SmallStory", [](const Shot& s) {
        if (!s.Play() || !s.ToFinalZone()) return false;
        s.Quiet();
        s.Frames(20);
        Level* level = s.Data().CurrentLevel.Get();
        PlayZone* zone = level ? level->CurrentPlayZone() : nullptr;
        if (!zone || zone->AliveTargets().empty()) return false;
        Target* target = zone->AliveTargets().front().Get();
        if (!target || !target->myCage) return false;
        target->KillTarget();
        s.Frames(90);  // the rise is over, the bars still flying
        return true;
    }) && ok;
    for (int stage = 1; stage <= 3; ++stage)
        ok = Run(out, "explain_stage_" + std::to_string(stage), 3, "", [stage](const Shot& s) {
            if (!s.Play()) return false;
            s.Frames(100);
            ::CounterHitExplainControlUI* ui = s.gm->GetGameUI()->CounterHitExplainControlUI();
            if (!ui) return false;
            if (stage == 1) ui->ShowCounterHitOnboardingStageOne();
            if (stage == 2) ui->ShowCounterHitOnboardingStageTwo();
            if (stage == 3) ui->ShowCounterHitOnboardingStageThree();
            s.Frames(12);
            return true;
        }) && ok;
    ok = Run(out, "super_swing", 3, "", [](const Shot& s) {
        if (!s.Play()) return false;
        s.Frames(60);
        s.Data().energyCounter = 3;
        s.Data().boy->SuperSwingRight();
        s.Frames(7);
        return s.Data().BoySuperSwing;
    }) && ok;
    ok = Run(out, "marked_ball", 3, "", [](const Shot& s) {
        if (!s.Play()) return false;
        s.Quiet();
        s.Frames(200);
        Boy* boy = s.Data().boy.Get();
        boy->GetTransform().SetRotation(AngleAxis(-60.0f, axis::up));
        const float dx = 0.5f * (s.Data().distanceXMinForCounterHit + s.Data().distanceXMaxForCounterHit);
        Object& o = Instantiate(s.Data().ballTemplate, boy->GetTransform().Position() + Vector3(dx, 1.2f, 0.6f));
        Ball* ball = o.GetComponent<Ball>();
        if (!ball) return false;
        s.Frames(1);
        ball->StopAllBallRoutines();
        if (Rigidbody* rb = ball->RigidBody()) rb->isKinematic = true;
        ball->GetTransform().SetPosition(boy->GetTransform().Position() + Vector3(dx, 1.2f, 0.6f));
        ball->CounterHitCheck();
        s.Frames(3);
        return s.Data().BallForCounterHit.Get() == ball;
    }) && ok;
    return ok ? 0 : 1;
}
