/*
 * Covers three helpers: shared wait objects, random picks from a list, and a pool of reusable
 * scene objects. The wait tests compare addresses, because sharing one object per duration and
 * clock is the point. The random tests check the properties of a pick, not particular values. The
 * object pool tests take objects out and give them back, following the stack size and the state of
 * each object.
 */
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
