#include "engine/world/screen.h"

#include <gtest/gtest.h>

#include <utility>

namespace engine {
namespace {

TEST(Screen, TheGameIsPlayedInTheWholeOfAPortraitWindowAndInACentredColumnOfAWiderOne) {
    struct Case {
        int width, height;
        PixelRect area;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},     // 16:9
        {540, 1260, {0, 0, 540, 1260}},   // 21:9
        {600, 800, {0, 0, 600, 800}},     // 3:4 exactly
        {601, 800, {0, 0, 600, 800}},     // one pixel wider: 3:4, and the odd pixel to the right
        {602, 801, {1, 0, 600, 801}},     // 600.75 wide rounds down, never wider than 3:4
        {800, 800, {100, 0, 600, 800}},   // square
        {1000, 800, {200, 0, 600, 800}},  // 5:4 landscape
        {1280, 720, {370, 0, 540, 720}},  // 16:9 landscape
        {5, 1, {2, 0, 1, 1}},             // a window one pixel high keeps a screen to divide by
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Screen::GameArea(c.width, c.height), c.area) << c.width << "x" << c.height;
        Screen::SetWindowSize(c.width, c.height);
        EXPECT_EQ(Screen::area(), c.area);
        EXPECT_EQ((std::pair{Screen::width(), Screen::height()}), (std::pair{c.area.width, c.area.height}));
        EXPECT_EQ((std::pair{Screen::windowWidth(), Screen::windowHeight()}), (std::pair{c.width, c.height}));
    }
    // A minimised window's zero size leaves the last one.
    Screen::SetWindowSize(0, 0);
    EXPECT_EQ(Screen::area(), (PixelRect{2, 0, 1, 1}));
    Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace engine
