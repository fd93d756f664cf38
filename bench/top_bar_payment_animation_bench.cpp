#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/bench_frame.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/prefs/preferences_store.h"
#include "engine/render/surface_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"
#include "engine/world/screen.h"
#include "engine/world/world_drawable.h"
#include "game/scenes/scenes.h"
#include "game/ui/top_bar_payment_animation.h"
#include "game/ui/ui_animations_container.h"

namespace {

using namespace engine;

using bench::FRAME;

// The game scene at 540x960 on a store in memory, with `flying` crystals of one dense stream in
// the air: released at full speed, then held mid-flight by a crawling time scale, so that every
// measured frame moves all of them and draws them where they are.
class GameScene {
public:
    explicit GameScene(int flying) {
        bench::LoadGameScene();
        if (flying > 0) {
            // From the bottom of the screen to the crystals, past every row of the mine.
            game::TopBarPaymentAnimation::Launch(game::CurrencyType::Crystals, false, true,
                                                 Vector3{0, -5.5f, 0});
            for (int i = 0; i < 90; ++i) Runtime::Tick(FRAME);
        }
        Time::SetTimeScale(0.001f);
    }
    ~GameScene() {
        Time::SetTimeScale(1);
        Runtime::Reset();
        PreferencesStore::Install(nullptr);
    }

    static int Flying() {
        int flying = 0;
        for (Object* child : game::UIAnimationsContainer::Instance().object().children()) {
            flying += child->activeSelf() && child->GetComponent<Image>() ? 1 : 0;
        }
        return flying;
    }
};

// A frame's work without drawing: the updates, routines and tweens, and the interface's layout
// walk that hit testing needs every frame.
void BM_GameFrameWithoutDrawing(benchmark::State& state) {
    GameScene scene(static_cast<int>(state.range(0)));
    std::vector<UiNode> nodes;
    for (auto _ : state) bench::TickWithoutDrawing(nodes);
    state.counters["flying"] = GameScene::Flying();
}
BENCHMARK(BM_GameFrameWithoutDrawing)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_GameFrameDrawnInSoftware(benchmark::State& state) {
    GameScene scene(static_cast<int>(state.range(0)));
    SurfaceRenderer renderer(540, 960);
    bench::DrawFrame(renderer);  // the art's first load is not a frame's work
    for (auto _ : state) {
        Runtime::Tick(FRAME);
        bench::DrawFrame(renderer);
    }
    state.counters["flying"] = GameScene::Flying();
}
BENCHMARK(BM_GameFrameDrawnInSoftware)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
