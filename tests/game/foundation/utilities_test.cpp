#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "game/foundation/object_pool.h"
#include "game/foundation/random_functions.h"
#include "game/foundation/wait_for_seconds_pool.h"

namespace game {
namespace {

TEST(WaitForSecondsPoolTest, RealTimeWaitsCountRealSecondsWhateverTheScaleAndAreShared) {
    engine::Time::Reset();
    // The scale is changed before the first request and again before the second, so neither the
    // stored seconds nor the lookup may depend on it.
    engine::Time::SetTimeScale(4);
    const engine::WaitForSeconds& real = WaitForSecondsPool::Get(1, true);
    EXPECT_TRUE(real.realTime());
    EXPECT_FLOAT_EQ(real.seconds(), 1);
    engine::Time::SetTimeScale(0);
    EXPECT_EQ(&real, &WaitForSecondsPool::Get(1, true));
    // The clock is part of the lookup: one second of real time and one of game time are separate
    // waits.
    EXPECT_NE(&real, &WaitForSecondsPool::Get(1, false));
    EXPECT_FALSE(WaitForSecondsPool::Get(1, false).realTime());
    // The time scale is global and this test has no fixture, so it has to put it back itself.
    engine::Time::Reset();
}

TEST(WaitForSecondsPoolTest, ABrokenDurationWaitsNothingAndAddsNoEntry) {
    engine::LogCapture log;
    const engine::WaitForSeconds& nan = WaitForSecondsPool::Get(std::nanf(""), false);
    // NaN never equals itself, so as a plain lookup key it would add a new entry per call. The
    // same address for NaN and for -3 shows that both end at one shared wait of zero seconds.
    EXPECT_EQ(&nan, &WaitForSecondsPool::Get(std::nanf(""), false));
    EXPECT_EQ(&nan, &WaitForSecondsPool::Get(-3, false));
    EXPECT_EQ(nan.seconds(), 0);
    // Each of the three calls logs, including those that get an existing wait.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
}

TEST(RandomFunctionsTest, PicksDistinctElementsOfTheList) {
    const std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        int count;
        size_t expected;
    };
    // The count is held between 0 and the list's size: 10 gives 8 elements and -1 gives none.
    for (const Case& c : {Case{3, 3}, Case{8, 8}, Case{10, 8}, Case{0, 0}, Case{-1, 0}}) {
        const auto picked = RandomFunctions::GetRandomElements(list, c.count);
        EXPECT_EQ(picked.size(), c.expected);
        // The list holds no equal values, so a smaller set would mean that an element was picked
        // twice.
        EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), picked.size());
        for (int v : picked) EXPECT_NE(std::find(list.begin(), list.end(), v), list.end());
    }
    const std::array<int, 3> array{7, 8, 9};
    EXPECT_EQ(RandomFunctions::GetRandomElements(array, 5).size(), 3u);
}

TEST(RandomFunctionsTest, EveryOrderingIsReachable) {
    // A fixed seed makes the run repeatable. Three elements have 3! = 6 orderings, and 600 draws
    // leave a fair shuffle practically no chance of missing one.
    RandomFunctions::Seed(42);
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 600; ++i)
        seen.insert(RandomFunctions::GetRandomElements(std::vector<int>{1, 2, 3}, 3));
    EXPECT_EQ(seen.size(), 6u);
}

TEST(RandomFunctionsTest, WholeNumberDrawsCoverTheirRangeAndNoMore) {
    RandomFunctions::Engine engine(7);
    struct Case {
        int32_t low, high, lowest, highest;
    };
    for (const Case& c : {Case{1, 6, 1, 6}, Case{-3, 3, -3, 3}, Case{5, 5, 5, 5}, Case{4, 2, 4, 4},
                          Case{INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX}}) {
        int32_t lowest = INT32_MAX, highest = INT32_MIN;
        for (int i = 0; i < 2000; ++i) {
            const int32_t v = RandomFunctions::Between(engine, c.low, c.high);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        if (c.high - static_cast<int64_t>(c.low) < 100) {
            EXPECT_EQ(lowest, c.lowest) << c.low << ".." << c.high;
            EXPECT_EQ(highest, c.highest) << c.low << ".." << c.high;
        } else {
            EXPECT_LT(lowest, INT32_MIN / 2);
            EXPECT_GT(highest, INT32_MAX / 2);
        }
    }
}

TEST(RandomFunctionsTest, ChancesAndFractionsStayInTheirBounds) {
    RandomFunctions::Engine engine(11);
    int heads = 0;
    for (int i = 0; i < 4000; ++i) {
        EXPECT_FALSE(RandomFunctions::Chance(engine, 0));
        EXPECT_TRUE(RandomFunctions::Chance(engine, 1));
        heads += RandomFunctions::Chance(engine, 0.25);
        const double unit = RandomFunctions::Unit(engine);
        EXPECT_TRUE(unit >= 0 && unit < 1) << unit;
        const float fraction = RandomFunctions::Fraction();
        EXPECT_TRUE(fraction >= 0 && fraction < 1) << fraction;
        const float scatter = RandomFunctions::Between(-2.5f, 2.5f);
        EXPECT_TRUE(scatter >= -2.5f && scatter <= 2.5f) << scatter;
    }
    EXPECT_NEAR(heads / 4000.0, 0.25, 0.03);
}

// A seed's draws are worked out from the engine's raw output alone, which every standard library
// gives alike: these values hold in every build, so a seeded game is the same everywhere.
TEST(RandomFunctionsTest, ASeedGivesTheSameDrawsInEveryBuild) {
    RandomFunctions::Engine engine(20261223);
    std::vector<int32_t> dice;
    for (int i = 0; i < 8; ++i) dice.push_back(RandomFunctions::Between(engine, 1, 6));
    EXPECT_EQ(dice, (std::vector<int32_t>{6, 4, 5, 6, 2, 2, 3, 2}));
    EXPECT_DOUBLE_EQ(RandomFunctions::Unit(engine), 0.010908578198673968);
    RandomFunctions::Seed(20261223);
    EXPECT_EQ(RandomFunctions::GetRandomElements(std::vector<int>{1, 2, 3, 4, 5}, 5),
              (std::vector<int>{1, 5, 4, 2, 3}));
}

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Object* templates = engine::Object::Create("templates");
        templates->SetActive(false);
        engine::Object* floating = engine::Object::Create("floating text", templates);
        // The pool's entry is added after the component exists, so activation is held back until
        // this guard leaves scope at the end of SetUp. Without it the pool could wake with an
        // empty list.
        engine::Runtime::DeferActivation defer;
        pool = engine::Object::Create("ObjectPool")->AddComponent<ObjectPool>();
        pool->pools.push_back({PoolType::WorkProgressOrEffectAnimation, floating, 5});
    }
    void TearDown() override { engine::Runtime::Reset(); }
    ObjectPool* pool = nullptr;
};

// Takes six from a stack of five, so the last one is made on demand. After all are returned the
// stack holds six, not its configured five.
TEST_F(ObjectPoolTest, GrowsByOneWhenEmptyAndNeverShrinks) {
    EXPECT_EQ(pool->StackSize(PoolType::WorkProgressOrEffectAnimation), 5u);
    std::vector<engine::Object*> taken;
    for (int i = 0; i < 6; ++i) taken.push_back(pool->SpawnFromPool(PoolType::WorkProgressOrEffectAnimation));
    EXPECT_EQ(pool->StackSize(PoolType::WorkProgressOrEffectAnimation), 0u);
    EXPECT_EQ(std::set<engine::Object*>(taken.begin(), taken.end()).size(), 6u);
    for (engine::Object* item : taken) {
        EXPECT_TRUE(item->activeSelf());
        // Moves the object away first, so the parent check below proves that ReturnObject brought
        // it back under the pool.
        item->SetParent(nullptr);
        pool->ReturnObject(PoolType::WorkProgressOrEffectAnimation, item);
        EXPECT_FALSE(item->activeSelf());
        EXPECT_EQ(item->parent(), &pool->object());
    }
    EXPECT_EQ(pool->StackSize(PoolType::WorkProgressOrEffectAnimation), 6u);
}

TEST_F(ObjectPoolTest, AnUnconfiguredTypeFails) {
    EXPECT_THROW(pool->SpawnFromPool(PoolType::ExplosionAnimation), std::logic_error);
}

TEST_F(ObjectPoolTest, AnObjectGivenBackTwiceIsHandedOutOnce) {
    engine::LogCapture log;
    engine::Object* item = pool->SpawnFromPool(PoolType::WorkProgressOrEffectAnimation);
    pool->ReturnObject(PoolType::WorkProgressOrEffectAnimation, item);
    pool->ReturnObject(PoolType::WorkProgressOrEffectAnimation, item);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(pool->StackSize(PoolType::WorkProgressOrEffectAnimation), 5u);
    // Had the second return been stacked, these two spawns would hand out the same object to two
    // users.
    EXPECT_NE(pool->SpawnFromPool(PoolType::WorkProgressOrEffectAnimation),
              pool->SpawnFromPool(PoolType::WorkProgressOrEffectAnimation));
}

}  // namespace
}  // namespace game
