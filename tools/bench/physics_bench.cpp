// Physics step cost with 50, 75, 90 and 300 bodies in the walled play area: while they fall and
// tumble, once they rest, and at rest while one body is carried along the pile. Each iteration is one 50 Hz
// step; the median and 99th percentile of the single steps are reported as counters (milliseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics.h"

namespace q3d {
namespace {

constexpr double kStep = 0.02;

void wall(const glm::vec3& at, const glm::vec3& halfExtents) {
    GameObject& o = engine().createObject("Wall");
    o.setPosition(at);
    o.addComponent<Collider>(CollisionShape::box(halfExtents));
}

CollisionShape shapeFor(int i) {
    switch (i % 4) {
        case 0:
            return CollisionShape::box({0.4f, 0.4f, 0.4f});
        case 1:
            return CollisionShape::sphere(0.45f);
        case 2:
            return CollisionShape::capsule(0.3f, 1.2f);
        default:
            return CollisionShape::convexHull({{-0.4f, -0.3f, -0.4f},
                                               {0.4f, -0.3f, -0.4f},
                                               {0.0f, -0.3f, 0.45f},
                                               {0.0f, 0.5f, 0.0f},
                                               {0.2f, 0.1f, 0.2f}});
    }
}

// The play area: a 12 x 18 floor with walls, bodies dropped in a loose grid above it.
void buildArea(int bodies) {
    engine().reset();
    Physics::setGravity({0.0f, -9.81f, 0.0f});
    wall({0.0f, -0.5f, 0.0f}, {6.0f, 0.5f, 9.0f});
    wall({-6.5f, 3.0f, 0.0f}, {0.5f, 3.0f, 9.0f});
    wall({6.5f, 3.0f, 0.0f}, {0.5f, 3.0f, 9.0f});
    wall({0.0f, 3.0f, -9.5f}, {6.0f, 3.0f, 0.5f});
    wall({0.0f, 3.0f, 9.5f}, {6.0f, 3.0f, 0.5f});
    for (int i = 0; i < bodies; ++i) {
        GameObject& o = engine().createObject("Body" + std::to_string(i));
        const int col = i % 10, row = (i / 10) % 15, level = i / 150;
        o.setPosition({-4.5f + col, 1.0f + 1.2f * level + 0.3f * (i % 3), -7.0f + row});
        o.setEulerAngles({static_cast<float>(i * 37 % 360), static_cast<float>(i * 53 % 360), 0.0f});
        o.addComponent<Collider>(shapeFor(i));
        o.addComponent<Rigidbody>();
    }
}

void report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

template <class Fn>
void timedSteps(benchmark::State& state, Fn beforeEach) {
    std::vector<double> ms;
    for (auto _ : state) {
        beforeEach(state);
        const auto t0 = std::chrono::steady_clock::now();
        Physics::simulate(kStep);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    report(state, ms);
}

int awakeBodies() {
    int awake = 0;
    for (Rigidbody* rb : engine().findObjectsOfType<Rigidbody>()) awake += rb->isSleeping() ? 0 : 1;
    return awake;
}

void BM_PhysicsStepResting(benchmark::State& state) {
    buildArea(static_cast<int>(state.range(0)));
    // A crowded double layer takes a while to come to rest; give it up to 40 s.
    for (int i = 0; i < 2000 && (i < 250 || awakeBodies() > 0); ++i) Physics::simulate(kStep);
    state.counters["awake_at_start"] = awakeBodies();
    timedSteps(state, [](benchmark::State&) {});
    engine().reset();
}

void BM_PhysicsStepOneCarried(benchmark::State& state) {
    // A pile at rest while one frozen body is carried along its edge, as a tapped object is:
    // only what the carried body touches should wake.
    buildArea(static_cast<int>(state.range(0)));
    for (int i = 0; i < 2000 && (i < 250 || awakeBodies() > 0); ++i) Physics::simulate(kStep);
    GameObject& carried = engine().createObject("Carried");
    carried.setPosition({-5.5f, 0.5f, -8.5f});
    carried.addComponent<Collider>(CollisionShape::box({0.3f, 0.3f, 0.3f}));
    carried.addComponent<Rigidbody>().freezeAll();
    int step = 0;
    timedSteps(state, [&](benchmark::State&) {
        const float z = -8.5f + 0.02f * static_cast<float>(step++ % 850);
        carried.getComponent<Rigidbody>()->movePosition({-5.5f, 0.5f, z});
    });
    state.counters["awake_at_end"] = awakeBodies();
    engine().reset();
}

void BM_PhysicsStepFalling(benchmark::State& state) {
    // The first second after the drop, rebuilt whenever it has passed: bodies in motion.
    int stepsSinceDrop = 0;
    buildArea(static_cast<int>(state.range(0)));
    timedSteps(state, [&](benchmark::State& s) {
        if (++stepsSinceDrop > 50) {
            s.PauseTiming();
            buildArea(static_cast<int>(s.range(0)));
            stepsSinceDrop = 0;
            s.ResumeTiming();
        }
    });
    engine().reset();
}

BENCHMARK(BM_PhysicsStepResting)->Arg(50)->Arg(75)->Arg(90)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsStepOneCarried)->Arg(50)->Arg(75)->Arg(90)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsStepFalling)->Arg(50)->Arg(75)->Arg(90)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace q3d
