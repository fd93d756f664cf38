/*
 * Checks that Engine::Reset puts engine-wide state back to its starting values and that repeated
 * resets do not double the work of a frame. The systems are reached through static calls, so their
 * state would otherwise carry over from case to case. The fixture therefore resets after each
 * case, and the cases also reset first to start from a known state.
 */
#include "engine/app/engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/prefs/preferences_store.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "engine/world/screen.h"

namespace engine {
namespace {

class EngineTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::Reset(); }
};

TEST_F(EngineTest, ResetLeavesNothingOfTheLastCaseInAnySystem) {
    Engine::Reset();
    Object* target = Object::Create("Target");
    Tweens::Move(*target, {10, 0, 0}, 1);
    Input::PressPointer(Input::MOUSE, {5, 5});
    // Gives the reset a frame count and a handled touch to clear.
    Runtime::Tick(1.0f / 60);
    Time::SetTimeScale(4);
    Resources::Register("Thing", [](Object* parent) { return Object::Create("Thing", parent); });
    Settings::Set("shorterTime", "true");
    Settings::SetDataDir("/somewhere");
    PreferencesStore::Install(std::make_unique<MemoryPreferences>());
    Clock::UseVirtual(std::chrono::sys_days{std::chrono::year{2000} / 1 / 1});
    Clock::SetOffset(std::chrono::hours{5});
    Screen::SetSize(1080, 2520);
    Runtime::SetRethrowExceptions(true);

    Engine::Reset();

    // Must come before the next check, which creates an object itself.
    EXPECT_EQ(Runtime::ObjectCount(), 0u);
    EXPECT_FALSE(Tweens::IsTweening(*Object::Create("Fresh")));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Resources::IsRegistered("Thing"));
    EXPECT_FALSE(Settings::Has("shorterTime"));
    EXPECT_EQ(Settings::DataDir(), "");
    // No store is installed by default, so asking for one throws.
    EXPECT_THROW(PreferencesStore::Current(), std::logic_error);
    EXPECT_EQ(Clock::Offset(), std::chrono::nanoseconds{0});
    // The virtual clock stood in the year 2000, so a minute's tolerance is enough to tell that
    // real time is back.
    EXPECT_LT(std::chrono::abs(Clock::UtcNow() - std::chrono::system_clock::now()), std::chrono::minutes{1});
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_FALSE(Runtime::rethrowExceptions());
}

TEST_F(EngineTest, TheFrameRunsInputAndTweensOnceEachHoweverOftenTheEngineWasReset) {
    Engine::Reset();
    Engine::Reset();
    Object* target = Object::Create("Target");
    Tweens::Move(*target, {60, 0, 0}, 1).SetEase(Ease::Linear);
    Input::PressPointer(Input::MOUSE, {5, 5});
    Runtime::Tick(1.0f / 60);
    // A linear move of 60 units in one second covers 1 unit in 1/60 s; tweens run twice a frame
    // would give 2.
    EXPECT_NEAR(target->transform().localPosition().x, 1, 1e-3) << "one frame of a one-second move";
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::touchCount(), 1);
}

}  // namespace
}  // namespace engine
