#include "game/mine/mine_layout.h"

#include <gtest/gtest.h>

namespace game {
namespace {

float Aspect(int width, int height) {
    return static_cast<float>(height) / static_cast<float>(width);
}

TEST(MineLayoutTest, TunnelsOnScreenAndTheCameraFitFollowTheScreensShape) {
    struct Case {
        const char* shape;
        int width, height;
        int tunnels;
    };
    const Case cases[] = {{"4:3", 600, 800, 5},     {"3:2", 640, 960, 6},       {"16:9", 540, 960, 8},
                          {"18:9", 540, 1080, 10},  {"19.5:9", 1080, 2340, 11}, {"20:9", 450, 1000, 11},
                          {"21:9", 1080, 2520, 12}, {"taller", 500, 1300, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const float aspect = Aspect(c.width, c.height);
        EXPECT_EQ(MineLayout::GetTunnelsVisibleOnScreen(aspect), c.tunnels);
        // The top of the view stays where the tallest screens have it, so the mine starts under
        // the top bar at every shape; and the view is as wide as the mine, 5.6 across, or a hair
        // wider, so its posts and plates are whole at the sides.
        const MineLayout::CameraFit fit = MineLayout::FitCamera(aspect, 6.2f, 0);
        EXPECT_NEAR(fit.y + fit.orthographicSize, 6.2f, 1e-5f);
        const float width = 2 * fit.orthographicSize / aspect;
        EXPECT_GE(width, 5.6f);
        EXPECT_LE(width, 5.63f);
    }
    const MineLayout::CameraFit wide = MineLayout::FitCamera(Aspect(600, 800), 6.2f, 0);
    EXPECT_NEAR(wide.orthographicSize, 3.75f, 1e-3f);
    EXPECT_NEAR(wide.y, 2.45f, 1e-3f);
    const MineLayout::CameraFit tallest = MineLayout::FitCamera(MineLayout::maxScreenAspect, 6.2f, 0);
    EXPECT_EQ(tallest.orthographicSize, 6.2f) << "the scene's camera is the tallest shape's";
    EXPECT_EQ(tallest.y, 0.0f);
    // Taller screens keep that width and see further down: 21:9 nearly a tunnel (0.7742) further
    // than the tallest shape.
    const MineLayout::CameraFit taller = MineLayout::FitCamera(Aspect(540, 1260), 6.2f, 0);
    EXPECT_NEAR(taller.orthographicSize, 6.5647f, 1e-3f);
    EXPECT_NEAR(taller.y, -0.3647f, 1e-3f);
}

TEST(MineLayoutTest, TheVisibleBandAndTheWidenedBand) {
    // 16:9 with the view at the top: 0 to 9 are on screen, -4 to 13 with the band widened by four.
    struct Case {
        int tunnel;
        bool visible, widened;
    };
    const Case cases[] = {{-5, false, false}, {-4, false, true}, {0, true, true},   {9, true, true},
                          {10, false, true},  {13, false, true}, {14, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(MineLayout::IsTunnelVisibleOnScreen(1, 8, c.tunnel, false), c.visible) << c.tunnel;
        EXPECT_EQ(MineLayout::IsTunnelVisibleOnScreen(1, 8, c.tunnel, true), c.widened) << c.tunnel;
    }
    // Five on screen widen by two: the view from tunnel 10 keeps 7 to 17.
    EXPECT_FALSE(MineLayout::IsTunnelVisibleOnScreen(10, 5, 6, true));
    EXPECT_TRUE(MineLayout::IsTunnelVisibleOnScreen(10, 5, 7, true));
    EXPECT_TRUE(MineLayout::IsTunnelVisibleOnScreen(10, 5, 17, true));
    EXPECT_FALSE(MineLayout::IsTunnelVisibleOnScreen(10, 5, 18, true));
}

TEST(MineLayoutTest, TheViewMovesDownOnlyWhileTheLastTunnelIsBelowIt) {
    // Two tunnels on a 16:9 screen: the view stays at the top.
    EXPECT_FALSE(MineLayout::CanMoveUp(1));
    EXPECT_FALSE(MineLayout::CanMoveDown(1, 2, 8));
    // Twenty tunnels: the lowest view shows 13 to 20 and the last tunnel is within the band.
    int top = 1;
    while (MineLayout::CanMoveDown(top, 20, 8)) ++top;
    EXPECT_EQ(top, 13);
    EXPECT_TRUE(MineLayout::CanMoveUp(top));
    EXPECT_TRUE(MineLayout::IsTunnelVisibleOnScreen(top, 8, 20, false));
    EXPECT_TRUE(MineLayout::CanMoveDown(12, 20, 8));
}

TEST(MineLayoutTest, ColumnSegmentsGrowWithTheStackFromThree) {
    const std::pair<int, int> withEightOnScreen[] = {{1, 3},  {2, 3},  {11, 3}, {12, 4},
                                                     {16, 4}, {17, 5}, {40, 9}};
    for (const auto& [tunnels, columns] : withEightOnScreen)
        EXPECT_EQ(MineLayout::GetNumberOfColumns(tunnels, 8), columns) << tunnels;
    EXPECT_EQ(MineLayout::GetNumberOfColumns(10, 5), 3);
    EXPECT_EQ(MineLayout::GetNumberOfColumns(11, 5), 3);
    EXPECT_EQ(MineLayout::GetNumberOfColumns(15, 5), 4);
}

}  // namespace
}  // namespace game
