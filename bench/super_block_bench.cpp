// The two draws every returning block makes, in a booted game scene: the roll that may make it a
// super block, and the requirement of a normal block with the better-blocks upgrade.

#include <benchmark/benchmark.h>

#include "bench/bench_frame.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "engine/prefs/preferences_store.h"
#include "game/boosts/block.h"
#include "game/boosts/super_block.h"
#include "game/boosts/upgrades.h"
#include "game/ui/testing.h"

namespace {

class GameScene {
public:
    explicit GameScene(bool biggerChances) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        bench::LoadGameScene();
        // Read at every roll, as the command line's settings are.
        if (biggerChances) engine::Settings::Set(game::Testing::CHANCES_ARE_BIGGER_SETTING, "true");
        // A few levels bought, so that the draws read real values.
        for (game::UpgradeData& upgrade : game::Upgrades::Instance().data().upgrades) upgrade.level = 3;
    }
    ~GameScene() {
        engine::Runtime::Reset();
        engine::PreferencesStore::Install(nullptr);
        engine::Settings::Clear();
    }
};

constexpr int32_t TUNNEL = 22;

// The argument is the test switch of bigger chances, which answers from its own draw.
void BM_SuperBlockChanceDraw(benchmark::State& state) {
    GameScene scene(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(game::SuperBlock::IsSuperBlock(TUNNEL));
}
BENCHMARK(BM_SuperBlockChanceDraw)->Arg(0)->Arg(1);

void BM_BlockTierDraw(benchmark::State& state) {
    GameScene scene(false);
    for (auto _ : state) benchmark::DoNotOptimize(game::Block::GetUnitsOfWorkRequired(false, TUNNEL));
}
BENCHMARK(BM_BlockTierDraw);

}  // namespace
