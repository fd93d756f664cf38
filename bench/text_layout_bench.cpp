// A label is laid out again whenever its text changes: an upgrade row's name and price, the top
// bar's amounts. Each character is looked up in the fonts that may draw it.

#include <benchmark/benchmark.h>

#include "engine/render/font_cache.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"

namespace {

void LayOut(benchmark::State& state, const char* markup, float wrapWidth) {
    const engine::TextStyle style{engine::FontCache::UI_FONT, 40, wrapWidth};
    const auto spans = engine::RichText::Parse(markup);
    for (auto _ : state) {
        engine::TextLayout layout = engine::TextLayout::Build(spans, style);
        benchmark::DoNotOptimize(layout);
    }
}

void BM_LayOutAnUpgradeName(benchmark::State& state) {
    LayOut(state, "Players Power Of Destroying Blocks", 700);
}
void BM_LayOutAnAmountWithColours(benchmark::State& state) {
    LayOut(state, "<color=green>+0.5</color> 1.2K", 0);
}
void BM_LayOutAWrappedChineseSentence(benchmark::State& state) {
    LayOut(state, "已开通十二条隧道。需要等级：十二。", 300);
}

BENCHMARK(BM_LayOutAnUpgradeName);
BENCHMARK(BM_LayOutAnAmountWithColours);
BENCHMARK(BM_LayOutAWrappedChineseSentence);

}  // namespace
