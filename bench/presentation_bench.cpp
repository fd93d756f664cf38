#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/bench_frame.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/surface_renderer.h"
#include "engine/text/rich_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_tree.h"
#include "engine/world/camera.h"
#include "engine/world/screen.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_drawable.h"

namespace {

using namespace engine;

// Rewrites half of the labels every frame, the way amounts and countdowns change.
class Ticker : public Copyable<Ticker> {
public:
    std::vector<Text*> labels;
    long long value = 1000;

    void Update() override {
        for (size_t i = 0; i < labels.size(); i += 2) {
            value += 7;
            labels[i]->text = std::to_string(value % 1000) + "." + std::to_string(value % 10) +
                              "<size=90%>K</size> <sprite name=\"Money\">";
        }
    }
};

// The frame at 540×960: 500 sprites of the mine's art spread over the screen, 100 labels
// of amounts with the coin inline, 50 of them changing every frame.
class Frame {
public:
    Frame() {
        Runtime::Reset();
        Screen::SetSize(540, 960);
        RichText::SetInlineSprite("Money", "icons/coin");
        Object::Create("Camera")->AddComponent<Camera>()->orthographicSize = 5.6f * 960 / 540 / 2;
        const char* art[] = {"blocks/block_1",     "blocks/block_3", "blocks/block_5", "blocks/block_8",
                             "blocks/super_money", "worker/drill",   "icons/coin",     "tunnel/padlock"};
        std::mt19937 random(3);
        std::uniform_real_distribution<float> x(-2.6f, 2.6f), y(-4.8f, 4.8f);
        for (int i = 0; i < 500; ++i) {
            Object* o = Object::Create("Sprite");
            o->transform().SetPosition({x(random), y(random), 0});
            auto* sprite = o->AddComponent<SpriteRenderer>();
            sprite->SetSprite(art[i % 8]);
            sprite->flipX = i % 3 == 0;
            sprite->sortingOrder = i % 4;
        }
        canvas = Ui::CreateCanvas("Canvas");
        auto* ticker = canvas->object().AddComponent<Ticker>();
        for (int i = 0; i < 100; ++i) {
            Text* label = Ui::CreateText(&canvas->object(), "Amount",
                                         "12.3<size=90%>K</size> <sprite name=\"Money\">", 36, {240, 60});
            RectOf(label->object())
                .SetAnchoredPosition({-405.0f + (i % 4) * 270.0f, 900.0f - (i / 4) * 74.0f});
            label->outlineWidth = i % 2 ? 3 : 0;
            ticker->labels.push_back(label);
        }
    }
    ~Frame() { Runtime::Reset(); }

    Canvas* canvas = nullptr;
};

void BM_FrameDrawnInSoftware(benchmark::State& state) {
    Frame frame;
    SurfaceRenderer renderer(540, 960);
    Runtime::Tick(1.0f / 60);
    bench::DrawFrame(renderer);  // the art's first load and preparation is not a frame's work
    for (auto _ : state) {
        Runtime::Tick(1.0f / 60);
        bench::DrawFrame(renderer);
    }
}
BENCHMARK(BM_FrameDrawnInSoftware)->Unit(benchmark::kMillisecond);

// The same frame without drawing: the updates that change the labels and the UI's layout walk,
// which hit testing needs every frame as well.
void BM_FrameWithoutDrawing(benchmark::State& state) {
    Frame frame;
    std::vector<UiNode> nodes;
    for (auto _ : state) {
        Runtime::Tick(1.0f / 60);
        nodes.clear();
        UiTree::Collect(*frame.canvas, nodes);
        benchmark::DoNotOptimize(nodes.data());
    }
}
BENCHMARK(BM_FrameWithoutDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
