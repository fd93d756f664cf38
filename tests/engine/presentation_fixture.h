#pragma once

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/font_cache.h"
#include "engine/tween/tweens.h"
#include "engine/world/screen.h"

namespace engine {

// A clean runtime with a 540×960 screen and no pointers, tweens or fonts left from another test.
class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Runtime::SetRethrowExceptions(true);
        Input::Reset();
        Tweens::Clear();
        Screen::SetSize(540, 960);
    }
    void TearDown() override {
        Input::Reset();
        Tweens::Clear();
        Runtime::Reset();
        Runtime::SetRethrowExceptions(false);
        FontCache::Clear();  // open fonts would read as leaks at exit
    }
    static void Frame(float seconds = 1.0f / 60.0f) { Runtime::Tick(seconds); }
};

}  // namespace engine
