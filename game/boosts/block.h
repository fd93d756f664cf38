#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Tunnel;

// One of the eight cells of a tunnel: the work it needs before it breaks, and its look.
class Block : public engine::Copyable<Block> {
public:
    // While set, the player's sweeps break nothing: the camera has just moved.
    static inline bool disableDestroyingBlocks = false;
    static constexpr float chancesForRotation = 0.5f;

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    // A timed super block in its current life.
    bool isSuper = false;

    // The requirement of a normal block of the tunnel: a draw from 1 to the tunnel's largest,
    // moved up by the better-blocks upgrade but never past the largest; with `average`, the
    // typical requirement of the income estimate.
    static int32_t GetUnitsOfWorkRequired(bool average, int32_t tunnelNumber);

    void SetTunnelAndNumber(Tunnel* tunnel, int32_t number);
    // Starts a new life: a new requirement, a random mirroring and the look of that requirement.
    void OnShown();
    // Away between its destruction and its return.
    bool WasDestroyed() const;

    Tunnel* tunnel() const { return _tunnel.Get(); }
    int32_t number() const { return _number; }
    int32_t unitsOfWorkRequired() const { return _unitsOfWorkRequired; }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Ref<Tunnel> _tunnel;
    int32_t _number = 0;
    int32_t _unitsOfWorkRequired = 1;
};

// On the root of the block template: the tunnel reaches each new block's Block through it.
class BlockContainer : public engine::Copyable<BlockContainer> {
public:
    engine::Ref<Block> block;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(block); }
};

}  // namespace game
