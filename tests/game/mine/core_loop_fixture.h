#pragma once

#include <vector>

#include "engine/input/input.h"
#include "engine/world/camera.h"
#include "game/boosts/block.h"
#include "game/foundation/big_integer.h"
#include "game/mine/worker.h"
#include "game/persistence/player.h"
#include "mine_fixture.h"

namespace game::testing {

// The mine with what it takes to play it: hiring a drill, and the finger on the blocks.
class CoreLoopTest : public MineTest {
protected:
    static Tunnel& TunnelOf(int number) { return *Mine().tunnels[static_cast<size_t>(number) - 1]; }
    static Block& BlockOf(int tunnel, int number) {
        return *TunnelOf(tunnel).blocks[static_cast<size_t>(number) - 1];
    }
    static Worker& DrillOf(int tunnel) { return *TunnelOf(tunnel).worker; }
    static int64_t Money() { return Player::money().LongValue(); }
    static int64_t Experience() { return Player::experience().LongValue(); }

    // Pays for the first drill with its own price and taps its button, as a player would.
    void HireFirstDrill() {
        Player::SetMoney(BigInteger(25));
        game->Frames(1);
        Tap("Tunnel 1/Unlocked/Worker button");
    }

    static engine::Vector2 OnScreen(const Block& block) {
        return engine::Camera::main()->WorldToScreenPoint(block.transform().position());
    }
    // A finger down on the block and lifted a frame later.
    void TapBlock(const Block& block, int finger = 1) {
        const engine::Vector2 at = OnScreen(block);
        engine::Input::PressPointer(finger, at);
        game->Frames(1);
        engine::Input::ReleasePointer(finger, at);
        game->Frames(1);
    }
    // A finger pressed at `from`, drawn to `to` over `frames` frames and lifted there.
    void Swipe(engine::Vector2 from, engine::Vector2 to, int frames = 10) {
        engine::Input::PressPointer(1, from);
        game->Frames(1);
        for (int i = 1; i <= frames; ++i) {
            engine::Input::MovePointer(1, from + (to - from) * (static_cast<float>(i) / frames));
            game->Frames(1);
        }
        engine::Input::ReleasePointer(1, to);
        game->Frames(1);
    }
    // Across the whole row of a tunnel, from just left of its first block to past its last.
    void SwipeRow(int tunnel) {
        const engine::Vector2 first = OnScreen(BlockOf(tunnel, 1)), last = OnScreen(BlockOf(tunnel, 8));
        Swipe({first.x - 20, first.y}, {last.x + 30, last.y});
    }
    static std::vector<int> AwayBlocks(int tunnel) {
        std::vector<int> away;
        for (int i = 1; i <= 8; ++i) {
            if (BlockOf(tunnel, i).WasDestroyed()) away.push_back(i);
        }
        return away;
    }
};

}  // namespace game::testing
