#pragma once

#include <gtest/gtest.h>

#include "engine/app/engine.h"
#include "engine/core/runtime.h"

namespace engine {

// A clean runtime with a 540×960 screen and no pointers, tweens or fonts left from another test.
class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Runtime::SetRethrowExceptions(true);
    }
    // Also closes the fonts, which would read as leaks at exit.
    void TearDown() override { Engine::Reset(); }
    static void Frame(float seconds = 1.0f / 60.0f) { Runtime::Tick(seconds); }
};

}  // namespace engine
