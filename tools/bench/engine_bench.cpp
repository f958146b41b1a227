// Frame cost of the runtime: many objects with a few components each, and many tweens.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"

namespace q3d {
namespace {

// Does work in both update passes; with one fixed step per frame, the angle grows by 1.0 - 0.5 =
// 0.5 each frame.
struct Spin : Component {
    float angle = 0;
    void update() override { angle += 1.0f; }
    void fixedUpdate() override { angle -= 0.5f; }
};
// Writes the position every frame, so the cost of moving an object is part of the measurement.
struct Drift : Component {
    void update() override {
        gameObject().setLocalPosition(gameObject().localPosition() + glm::vec3(0.001f));
    }
};
// Overrides nothing, so it adds only what the engine spends on a component without an update.
struct Idle : Component {};

void BM_FrameWith2000ObjectsOf3Components(benchmark::State& state) {
    engine().reset();
    for (int i = 0; i < 2000; ++i) {
        GameObject& o = engine().createObject("o");
        o.addComponent<Spin>();
        o.addComponent<Drift>();
        o.addComponent<Idle>();
    }
    // Runs one frame untimed, to keep first-frame work out of the result.
    engine().frame(0.02);
    for (auto _ : state) engine().frame(0.02);  // one fixed step per frame
    engine().reset();
}
BENCHMARK(BM_FrameWith2000ObjectsOf3Components)->Unit(benchmark::kMicrosecond);

void BM_Advance2000Tweens(benchmark::State& state) {
    engine().reset();
    std::vector<GameObject*> objs;
    for (int i = 0; i < 2000; ++i) objs.push_back(&engine().createObject("t"));
    // At 1/60 s per iteration, a duration of 1e6 lasts 60 million iterations, so no tween finishes
    // and drops out while timing runs.
    for (GameObject* o : objs) engine().tweens().moveTo(*o, {10, 0, 0}, 1e6f).ease(Ease::OutQuad);
    for (auto _ : state) engine().tweens().advance(1.0 / 60.0, 1.0 / 60.0);
    engine().reset();
}
BENCHMARK(BM_Advance2000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace q3d
