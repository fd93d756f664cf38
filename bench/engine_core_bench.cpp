// Costs of the engine core the whole game leans on: raising an event, a frame full of routines
// and the shared-wait lookup.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/foundation/event_manager.h"
#include "game/foundation/wait_for_seconds_pool.h"

// Counts every allocation, so the benchmarks can show that steady play allocates nothing. GCC
// cannot see that the replaced new and delete below belong together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
size_t allocations = 0;
}  // namespace

void* operator new(size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

class Listening : public engine::Component {
public:
    int heard = 0;
    void Hear() { ++heard; }
};

void BM_TriggerEventWith100Listeners(benchmark::State& state) {
    engine::Runtime::Reset();
    std::vector<Listening*> listeners;
    for (int i = 0; i < 100; ++i) {
        auto* l = engine::Object::Create("listener")->AddComponent<Listening>();
        game::EventManager::AddListener("moneyAmountChanged", game::Listener::Of(l, &Listening::Hear));
        listeners.push_back(l);
    }
    const size_t before = allocations;
    for (auto _ : state) game::EventManager::TriggerEvent("moneyAmountChanged");
    state.counters["allocs/raise"] =
        static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(listeners.front()->heard);
    engine::Runtime::Reset();
}
BENCHMARK(BM_TriggerEventWith100Listeners);

class Waiter : public engine::Component {
public:
    engine::Routine EveryFrame() {
        while (true) co_await engine::NextFrame();
    }
};

// One frame in which 10,000 routines each resume from a one-frame wait.
void BM_FrameWith10000Routines(benchmark::State& state) {
    engine::Runtime::Reset();
    for (int i = 0; i < 100; ++i) {
        auto* w = engine::Object::Create("waiter")->AddComponent<Waiter>();
        for (int j = 0; j < 100; ++j) w->StartRoutine(w->EveryFrame());
    }
    engine::Runtime::Tick(1.0f / 60);
    const size_t before = allocations;
    for (auto _ : state) engine::Runtime::Tick(1.0f / 60);
    state.counters["allocs/frame"] =
        static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
    state.counters["routines"] = static_cast<double>(engine::Runtime::RoutineCount());
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameWith10000Routines)->Unit(benchmark::kMicrosecond);

void BM_WaitForSecondsPoolHit(benchmark::State& state) {
    (void)game::WaitForSecondsPool::Get(1, true);
    for (auto _ : state) benchmark::DoNotOptimize(&game::WaitForSecondsPool::Get(1, true));
}
BENCHMARK(BM_WaitForSecondsPoolHit);

}  // namespace
