// What pictures of models cost on the CPU: one character's button picture (256 x 256, 3 x 3
// samples) and one frame of a model turning on a stand at the stand's size in the 540- and the
// 1080-wide window (2 x 2 samples), with the heap allocations each makes once warm.
//   build/<preset>/bench/bench_pictures --benchmark_format=json
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/ModelPicture.h"
#include "game/characters/CharacterPictures.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameData.h"
#include "game/data/TuningLoader.h"

namespace {

using namespace engine;

struct Catalogue {
    // The content's builders run inside an engine, as in the game.
    Engine engine;
    Catalogue() {
        Log::SetStderrEnabled(false);
        ContentLoader::Load();
        TuningLoader::Load(data);
        ContentLoader::Apply(data);
    }
    GameData data;
};

Catalogue& Shipped() {
    static Catalogue c;
    return c;
}

// One character's picture, drawn again and again with warm buffers.
void BM_CharacterPicture(benchmark::State& state) {
    Scene stage("bench");
    Object& root = stage.CreateObject("Stand");
    stage.Instantiate(Shipped().data.skins[0], Vector3(0.0f), Euler(0.0f, CharacterPictures::kModelYaw, 0.0f), &root);
    ModelPicture picture;
    UiTexture texture;
    int triangles = picture.Render(root, texture, CharacterPictures::kPictureSize, CharacterPictures::kPictureSize);
    const unsigned long long before = bench::AllocationCount();
    for (auto _ : state) {
        triangles = picture.Render(root, texture, CharacterPictures::kPictureSize, CharacterPictures::kPictureSize);
        benchmark::DoNotOptimize(texture.pixels.data());
    }
    state.counters["allocations_per_picture"] =
        double(bench::AllocationCount() - before) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["triangles"] = triangles;
}
BENCHMARK(BM_CharacterPicture)->Unit(benchmark::kMillisecond);

// Every catalogue picture made from nothing (the first visit of the shop), per picture.
void BM_CharacterPictureCold(benchmark::State& state) {
    const int count = static_cast<int>(Shipped().data.skins.size());
    int i = 0;
    for (auto _ : state) {
        if (i % count == 0) CharacterPictures::Clear();
        benchmark::DoNotOptimize(CharacterPictures::Picture(Shipped().data, i % count).get());
        ++i;
    }
}
BENCHMARK(BM_CharacterPictureCold)->Unit(benchmark::kMillisecond);

// One stand frame: the model turns a little, the stand's texture is drawn anew. The argument is
// the window's width; the stand is 760 x 860 canvas units of the 1080-wide reference.
void BM_StandFrame(benchmark::State& state) {
    const float scale = float(state.range(0)) / 1080.0f;
    const int width = static_cast<int>(760.0f * scale), height = static_cast<int>(860.0f * scale);
    Scene stage("bench");
    Object& spot = stage.CreateObject("Spot");
    Object& model = stage.Instantiate(Shipped().data.skins[0], Vector3(0.0f), Euler(0.0f, 200.0f, 0.0f), &spot);
    ModelPicture picture;
    picture.view.framing = PictureFraming::Turntable;
    picture.supersample = 2;
    UiTexture texture;
    picture.Render(spot, texture, width, height);
    const unsigned long long before = bench::AllocationCount();
    float yaw = 200.0f;
    for (auto _ : state) {
        yaw += 1.5f;
        model.transform.SetLocalRotation(Euler(0.0f, yaw, 0.0f));
        picture.Render(spot, texture, width, height);
        benchmark::DoNotOptimize(texture.pixels.data());
    }
    state.counters["allocations_per_frame"] =
        double(bench::AllocationCount() - before) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["pixels"] = double(width) * double(height);
}
BENCHMARK(BM_StandFrame)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
