// Cost of one headless frame with many live components and routines, the shape of a busy level.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
struct Mover : Component {
    void OnUpdate() override { GetTransform().Translate(Vector3(0.0f, 0.0f, Time::DeltaTime())); }
};
struct Pulser : Component {
    void OnStart() override { StartRoutine(Pulse()); }
    Routine Pulse() {
        for (;;) {
            co_await WaitGameTime{0.1f};
            GetTransform().SetLocalScale(GetTransform().LocalScale() * 1.0001f);
        }
    }
};
}  // namespace

static void BM_FrameWithObjects(benchmark::State& state) {
    Engine e;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Object& o = e.ActiveScene().CreateObject("o");
        o.AddComponent<Mover>();
        if (i % 4 == 0) o.AddComponent<Pulser>();
        Object& child = e.ActiveScene().CreateObject("c", &o);
        child.transform.SetLocalPosition(Vector3(0, 1, 0));
    }
    for (auto _ : state) e.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithObjects)->Arg(100)->Arg(500)->Arg(2000);

static void BM_InstantiateAndDestroy(benchmark::State& state) {
    Engine e;
    TemplateRef t = MakeTemplate("ball", [](Object& root) {
        root.AddComponent<Mover>();
        CreateObject("trail", &root);
    });
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) Destroy(&Instantiate(t));
        e.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_InstantiateAndDestroy);

BENCHMARK_MAIN();
