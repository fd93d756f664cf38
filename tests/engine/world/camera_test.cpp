#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/presentation_fixture.h"
#include "engine/render/sprite.h"
#include "engine/world/box_collider_2d.h"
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

// A collider's bounds are worked out once until a transform changes: every change along its
// parents, a move to other parents and its own size still show at the next question.
TEST_F(CameraTest, ColliderBoundsFollowEveryChangeAboveThem) {
    Object* tunnel = Object::Create("Tunnel");
    tunnel->transform().SetPosition({10, 0, 0});
    Object* block = Object::Create("Block", tunnel);
    block->transform().SetLocalPosition({1, 2, 0});
    auto* collider = block->AddComponent<BoxCollider2D>();
    collider->size = {2, 2};
    EXPECT_EQ(collider->WorldBounds(), (Rect{10, 1, 2, 2}));
    EXPECT_EQ(BoxCollider2D::TopmostAt({11, 2}), collider);
    tunnel->transform().SetLocalScale({2, 1, 1});
    EXPECT_EQ(collider->WorldBounds(), (Rect{10, 1, 4, 2}));
    Object* other = Object::Create("Other");
    other->transform().SetPosition({0, 5, 0});
    tunnel->transform().SetLocalRotation(180);
    EXPECT_NEAR(collider->WorldBounds().x, 6, 1e-5f);
    block->SetParent(other);
    EXPECT_EQ(collider->WorldBounds(), (Rect{0, 6, 2, 2}));
    collider->size = {4, 2};
    EXPECT_EQ(collider->WorldBounds(), (Rect{-1, 6, 4, 2}));
    EXPECT_EQ(BoxCollider2D::TopmostAt({11, 2}), nullptr);
    Object* copy = Object::Instantiate(*other);
    copy->transform().SetPosition({0, -5, 0});
    EXPECT_EQ(copy->GetComponentInChildren<BoxCollider2D>()->WorldBounds(), (Rect{-1, -4, 4, 2}));
}

}  // namespace
}  // namespace engine
