#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "game/foundation/singleton.h"

namespace game {
namespace {

class Ads : public Singleton<Ads> {};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
    // As a fixture member it is built before SetUp runs, so it captures from the start of the
    // test.
    engine::LogCapture log;
};

TEST_F(SingletonTest, AManagerNoSceneHoldsIsAProgrammingError) {
    try {
        Ads::Instance();
        FAIL() << "a missing manager is never made on first use";
    } catch (const MissingSingletonError& error) {
        EXPECT_STREQ(error.what(), "[Singleton] There is no Ads in the loaded scenes.");
    }
    EXPECT_EQ(Ads::InstanceIfAlive(), nullptr);
    EXPECT_TRUE(engine::Runtime::FindObjectsOfType<Ads>().empty());
}

TEST_F(SingletonTest, PlacedManagerIsFoundAndAnnounced) {
    Ads* placed = engine::Object::Create("Managers")->AddComponent<Ads>();
    EXPECT_EQ(&Ads::Instance(), placed);
    EXPECT_EQ(&Ads::Instance(), placed);
    // Two calls leave one line, so the second call used the remembered instance and did not search
    // again.
    ASSERT_EQ(log.Entries().size(), 1u) << "the lookup runs once";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[Singleton] Using instance already created: Managers"));
}

TEST_F(SingletonTest, TwoPlacedInstancesLogTheErrorAndTheFirstStays) {
    Ads* first = engine::Object::Create("first")->AddComponent<Ads>();
    engine::Object::Create("second")->AddComponent<Ads>();
    EXPECT_EQ(&Ads::Instance(), first);
    EXPECT_EQ(&Ads::Instance(), first);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "[Singleton] Something went wrong - there should always be only one singleton."));
    // The second call must not report the duplicate again; one error covers both calls.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(SingletonTest, ADestroyedInstanceIsLookedUpAgain) {
    Ads* placed = engine::Object::Create("Managers")->AddComponent<Ads>();
    EXPECT_EQ(&Ads::Instance(), placed);
    engine::Object::Destroy(&placed->object());
    EXPECT_EQ(Ads::InstanceIfAlive(), nullptr);
    EXPECT_THROW(Ads::Instance(), MissingSingletonError);
    Ads* next = engine::Object::Create("Next scene's managers")->AddComponent<Ads>();
    EXPECT_EQ(&Ads::Instance(), next);
}

}  // namespace
}  // namespace game
