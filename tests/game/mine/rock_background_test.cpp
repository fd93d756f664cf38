/*
 * Checks that the rock behind the mine fills the camera's whole height, on a 20:9 screen, as the
 * view goes from the top of the stack to the bottom of a hundred open tunnels and one step back
 * up.
 */
#include "game/mine/rock_background.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "game/mine/camera_settings.h"
#include "mine_fixture.h"

namespace game {
namespace {

using RockBackgroundTest = testing::MineTest;

// The rock's tiles leave no part of the view bare, at the top of the stack and far below it.
void ExpectTheViewCovered() {
    const engine::Camera& camera = *CameraSettings::Instance().gameCamera;
    const float top = camera.transform().position().y + camera.orthographicSize;
    const float bottom = top - 2 * camera.orthographicSize;
    float covered = top;
    auto* rock = engine::Runtime::FindObjectsOfType<RockBackground>().front();
    for (engine::Object* tile : rock->object().children()) {
        const engine::Rect bounds = tile->GetComponent<engine::SpriteRenderer>()->WorldBounds();
        // Walks the covered edge downwards: a tile counts only if its top reaches that edge,
        // within 0.001, so a gap stops the walk. This needs the children listed from top to
        // bottom.
        if (bounds.y + bounds.height >= covered - 1e-3f) covered = std::min(covered, bounds.y);
    }
    EXPECT_LE(covered, bottom) << "the view reaches down to " << bottom;
}

TEST_F(RockBackgroundTest, TheRockFollowsTheViewDownAHundredTunnels) {
    Boot(450, 1000);
    ExpectTheViewCovered();
    // Tunnel 1 is open from the start, so 99 more make a hundred.
    for (int i = 0; i < 99; ++i) Mine().UnlockLastTunnel();
    game->Frames(1);
    CameraSettings::Instance().MoveToBottom();
    ExpectTheViewCovered();
    CameraSettings::Instance().Move(true);
    ExpectTheViewCovered();
}

}  // namespace
}  // namespace game
