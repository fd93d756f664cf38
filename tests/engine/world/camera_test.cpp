/*
 * Sets one camera and one sprite block on a 540x960 screen and checks with exact numbers how world
 * points, screen points and sprite bounds follow from position, size, pivot and scale.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/presentation_fixture.h"
#include "engine/render/sprite.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"

namespace engine {
namespace {

class CameraTest : public PresentationTest {};

TEST_F(CameraTest, WorldAndScreenPointsMapBothWays) {
    Camera* camera = Object::Create("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 4.8f;
    camera->transform().SetPosition({2, -3, -10});
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 100);

    // The camera's position lands on the screen's centre; two units up take 200 pixels off y, 480
    // - 200 = 280, so screen y grows downwards.
    EXPECT_EQ(camera->WorldToScreenPoint({2, -3, 0}), (Vector2{270, 480}));
    EXPECT_EQ(camera->WorldToScreenPoint({3, -1, 0}), (Vector2{370, 280}));
    const Vector3 back = camera->ScreenToWorldPoint({370, 280});
    EXPECT_FLOAT_EQ(back.x, 3);
    EXPECT_FLOAT_EQ(back.y, -1);
    const Rect view = camera->ViewRect();
    EXPECT_NEAR(view.x, -0.7f, 1e-5f);
    EXPECT_NEAR(view.y, -7.8f, 1e-5f);
    EXPECT_NEAR(view.width, 5.4f, 1e-5f);
    EXPECT_NEAR(view.height, 9.6f, 1e-5f);

    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, SpriteBoundsSitOnThePivotAndScale) {
    auto sprite = std::make_shared<Sprite>();
    sprite->width = 200;
    sprite->height = 100;
    sprite->pixelsPerUnit = 100;
    sprite->pivot = {0.25f, 0};
    Object* block = Object::Create("Block");
    block->transform().SetPosition({1, 1, 0});
    block->transform().SetLocalScale({2, -1, 1});
    auto* renderer = block->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    // The sprite is 2 x 1 units, scaled to 4 x 1; its pivot a quarter along puts the left edge at
    // 1 - 0.25 * 4 = 0. The negative scale still gives a positive height.
    EXPECT_EQ(renderer->WorldBounds(), (Rect{0, 1, 4, 1}));
}

}  // namespace
}  // namespace engine
