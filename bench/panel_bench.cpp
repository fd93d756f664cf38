// Opening and closing the level-up panel without drawing: the three objects built from their
// resources, the slide to its end, the close and the end-of-frame free. The frames of the slide
// run on an otherwise empty scene, so what is timed is the panel's own work. Then a panel opening
// drawn over the game.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/bench_frame.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/surface_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/world/screen.h"
#include "game/foundation/event_manager.h"
#include "game/scenes/scenes.h"
#include "game/services/ads.h"
#include "game/ui/panel_animation.h"
#include "game/ui/panel_manager.h"

namespace {

using game::PanelManager;

constexpr float FRAME_SECONDS = 1.0f / 60.0f;
// 1 / 2.3 s of slide is 26 frames and the step that ends it.
constexpr int SLIDE_FRAMES = 27;

class PanelScene {
public:
    PanelScene() {
        engine::Runtime::Reset();
        engine::Screen::SetSize(540, 960);
        game::Scenes::RegisterPanels();
        engine::Canvas* canvas = engine::Ui::CreateCanvas("Panels");
        engine::Object* managers = engine::Object::Create("Managers");
        managers->AddComponent<game::EventManager>();
        managers->AddComponent<game::Ads>();
        canvas->object().AddComponent<PanelManager>();
        canvas->object().AddComponent<game::PanelAnimation>();
        container = engine::Ui::Create("Level panel", &canvas->object());
        engine::RectOf(*container).Stretch();
        engine::Runtime::Tick(FRAME_SECONDS);
    }
    ~PanelScene() { engine::Runtime::Reset(); }

    void Open(bool slide) {
        PanelManager::Instance().ShowPanel({.container = container,
                                            .panelType = game::Panel::Level,
                                            .showAnimation = slide,
                                            .direction = game::Direction::Right});
    }
    static void Close() { PanelManager::Instance().TryToClosePanel(game::Panel::Level); }

    engine::Object* container = nullptr;
};

void BM_PanelOpenSlideAndClose(benchmark::State& state) {
    PanelScene scene;
    for (auto _ : state) {
        scene.Open(true);
        for (int frame = 0; frame < SLIDE_FRAMES; ++frame) engine::Runtime::Tick(FRAME_SECONDS);
        PanelScene::Close();
        engine::Runtime::Tick(FRAME_SECONDS);
    }
    state.SetLabel("per opening");
}
BENCHMARK(BM_PanelOpenSlideAndClose)->Unit(benchmark::kMicrosecond);

// The same frames with no panel: what the empty scene itself costs, to subtract.
void BM_PanelEmptyFrames(benchmark::State& state) {
    PanelScene scene;
    for (auto _ : state) {
        for (int frame = 0; frame <= SLIDE_FRAMES; ++frame) engine::Runtime::Tick(FRAME_SECONDS);
    }
}
BENCHMARK(BM_PanelEmptyFrames)->Unit(benchmark::kMicrosecond);

// Building and destroying the three objects alone.
void BM_PanelOpenAndClose(benchmark::State& state) {
    PanelScene scene;
    for (auto _ : state) {
        scene.Open(false);
        PanelScene::Close();
        engine::Runtime::Tick(FRAME_SECONDS);
    }
}
BENCHMARK(BM_PanelOpenAndClose)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The frames of a bottom panel opening over the drawn game at 540x960, its pictures read anew: the
// panel was closed long enough before for the renderer to let them go, as after any first open.
// The longest of the opening's frames is the one that reads and prepares them.
void BM_DrawnPanelOpeningAfterItsPicturesWent(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    bench::LoadGameScene();
    engine::SurfaceRenderer renderer(540, 960);
    auto frames = [&renderer](int count) {
        double longest = 0;
        for (int i = 0; i < count; ++i) {
            const auto start = std::chrono::steady_clock::now();
            engine::Runtime::Tick(bench::FRAME);
            bench::DrawFrame(renderer);
            longest = std::max(
                longest,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        return longest;
    };
    frames(180);
    double longest = 0;
    for (auto _ : state) {
        PanelManager::Instance().ToggleBottomPanel(game::Panel::Upgrades);
        longest = std::max(longest, frames(30));
        state.PauseTiming();
        PanelManager::Instance().ToggleBottomPanel(game::Panel::Upgrades);
        frames(static_cast<int>(engine::Renderer::UNUSED_PICTURE_FRAMES) + 60);
        state.ResumeTiming();
    }
    state.counters["longest_frame_ms"] = longest;
    engine::Engine::Reset();
}
BENCHMARK(BM_DrawnPanelOpeningAfterItsPicturesWent)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
