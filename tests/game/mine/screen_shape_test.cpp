#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/world/screen.h"
#include "game/mine/camera_settings.h"
#include "game/mine/transform_world_position_to_rect_transform_position.h"
#include "support/game_harness.h"

namespace game {
namespace {

struct Shape {
    int width, height;
    float aspectRange, aspectRangeUpToDefault, rangeAboveDefault;
    bool aboveDefault;
    // How much taller than the tallest fitted shape's the view is, at the same width.
    float viewGrowth;
};

class ScreenShapeTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override { engine::Screen::SetSize(GetParam().width, GetParam().height); }
    void TearDown() override { engine::Screen::SetSize(540, 960); }
};

TEST_P(ScreenShapeTest, RangesFollowTheScreenShape) {
    const Shape& s = GetParam();
    EXPECT_NEAR(CameraSettings::GetAspectRange(false), s.aspectRange, 1e-3);
    EXPECT_NEAR(CameraSettings::GetAspectRange(true), s.aspectRangeUpToDefault, 1e-3);
    EXPECT_NEAR(CameraSettings::GetScreenRangeAboveDefaultAspect(), s.rangeAboveDefault, 1e-3);
    EXPECT_EQ(CameraSettings::IsScreenRangeAboveDefaultAspect(), s.aboveDefault);
    EXPECT_NEAR(CameraSettings::GetViewGrowthAboveMaxAspect(), s.viewGrowth, 1e-4);
}

// The view of the mine maps onto the canvas with its top-left corner at the canvas' top-left
// (less a small margin), whatever the shape. Past the tallest fitted shape the canvas stops
// widening while the view grows, so the mine maps smaller by that growth.
TEST_P(ScreenShapeTest, TheTopLeftOfTheMineMapsToTheTopLeftOfTheCanvas) {
    testing::GameHarness game;
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    game.Boot();
    const auto& mapping = TransformWorldPositionToRectTransformPosition::Instance();
    const float growth = GetParam().viewGrowth;
    const engine::Vector3 corner = mapping.GetRectTransformPosition({-2.8f * growth, 6.2f, 0});
    const float aboveDefault = std::clamp(GetParam().rangeAboveDefault, 0.0f, 1.0f);
    EXPECT_NEAR(corner.x, -515 + 105 * aboveDefault, 5e-2);
    EXPECT_NEAR(corner.y, 695 + 239 * std::min(GetParam().aspectRangeUpToDefault, 1.0f), 5e-2);
    // The opposite corner mirrors it.
    const float bottom = 6.2f - engine::Lerp(7.4f, 12.4f, GetParam().aspectRange) * growth;
    const engine::Vector3 opposite = mapping.GetRectTransformPosition({2.8f * growth, bottom, 0});
    EXPECT_NEAR(opposite.x, -corner.x, 5e-2);
    EXPECT_NEAR(opposite.y, -corner.y, 5e-2);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ScreenShapeTest,
    ::testing::Values(Shape{600, 800, 0, 0, 0, false, 1},                     // 4:3
                      Shape{540, 960, 0.5107f, 1, 0, true, 1},                // 16:9, a hair above 1.777777
                      Shape{540, 1190, 0.99999f, 1, 0.99999f, true, 1},       // the tallest fitted
                      Shape{450, 1000, 1.0213f, 1, 1.0438f, true, 1.0084f},   // 20:9
                      Shape{540, 1260, 1.1489f, 1, 1.3047f, true, 1.0588f}),  // 21:9
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

}  // namespace
}  // namespace game
