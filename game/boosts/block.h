#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/world/pointer_listener.h"
#include "game/boosts/block_rules.h"
#include "game/foundation/big_integer.h"
#include "game/foundation/currency_type.h"
#include "game/foundation/notification.h"

namespace engine {
class BoxCollider2D;
class Object;
class SpriteRenderer;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

class Block;
class Tunnel;
enum class PoolType;

// A block just broke, and what it paid.
struct BlockBroken {
    Block& block;
    // It paid `payout`; without, it paid nothing at all.
    bool gain = false;
    bool byBomb = false;
    bool wasSuper = false;
    BlockPayout payout;
};

// One of the eight cells of a tunnel: the work it needs before it breaks, the work done on it by
// the drill and by the player's sweeps, what it pays when it breaks, and its short absence before
// it comes back with a new requirement. Its sound, its rising texts and bursts and the report of
// a break belong to the listeners of `broken`.
//
// A super block is a life of the block with its own requirement, look and reward; `isSuper` marks
// it, and the payment of a destroyed one is part of DestroyBlock.
class Block : public engine::Copyable<Block>, public engine::PointerListener, public BlockRules {
public:
    // Told of every break, once the wallet was paid and before the block goes away.
    static inline Notification<const BlockBroken&> broken{"event listener"};
    // The player's finger has worked a block, after the work was added.
    static inline Notification<> swept;
    // While set, the player's sweeps break nothing: the camera has just moved.
    static inline bool disableDestroyingBlocks = false;
    static constexpr float minDisableTime = 0.5f;
    static constexpr float maxDisableTime = 2.5f;
    static constexpr float chancesForRotation = 0.5f;
    // Real seconds a floating text or an explosion lives before it goes back to its pool.
    static constexpr float animationTime = 2.0f;
    // Real seconds between two steps of a super block's countdown.
    static constexpr float superBlockUpdateFrequency = 0.1f;

    // Set in the scene. The label shows the work done, such as 3/10; the cracks deepen with it,
    // one look per stage; `canvas` holds the floating texts and explosions.
    engine::Ref<engine::Text> workProgress;
    engine::Ref<engine::Text> superBlockTimeLeft;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::SpriteRenderer> cracks;
    std::vector<std::shared_ptr<const engine::Sprite>> cracksStages;
    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    engine::Ref<engine::Object> canvas;

    bool isSuper = false;
    // What a super block of this life pays: drawn at every return, super or not.
    CurrencyType superBlockReward = CurrencyType::Money;
    // The multiple of the mine's best block reward that a money super block pays.
    int32_t superBlockMultiplier = 0;
    bool superBlockWasDestroyed = false;
    // Counts the super lives of this block: a life is known by its number, so the end of an
    // earlier life never touches a later one.
    int32_t superBlock = 0;
    // The next return is to be super, and at once.
    bool changeToSuperBlock = false;

    // The requirement of a normal block of the tunnel: a draw from 1 to the tunnel's largest,
    // moved up by the better-blocks upgrade but never past the largest; with `average`, the
    // typical requirement of the income estimate (half the largest).
    static int32_t GetUnitsOfWorkRequired(bool average, int32_t tunnelNumber);

    void SetTunnelAndNumber(Tunnel* tunnel, int32_t number);
    // Starts a new life: a new requirement, a random mirroring, the roll that may make it super
    // (only in a tunnel the camera shows) and the look of the life.
    void OnShown();
    void SetUnitsOfWorkRequired();
    // One portion of work: the player's power for a sweep, the drill's for a unit of its work.
    // The block breaks and pays when the work reaches the requirement. A block that is away takes
    // no work.
    void AddUnitsOfWork(bool doneByPlayer);
    // Breaks the block now; with `gain` it pays its money and experience, and a super block its
    // multiple of the mine's best reward or its crystals. Without `gain` nothing at all is paid.
    // A block already away is left alone, so no cause can break it, or pay for it, twice.
    void DestroyBlock(bool gain, bool byBomb);
    // Makes a present block super at once, paying nothing for the life it ends: a new super life
    // with its own requirement, look and countdown. A block that is away comes back super.
    void ChangeToSuperBlock();
    // Up to `count` present blocks that are not super become super at once, whatever their chance
    // and wherever their tunnel, those on screen first; fewer when fewer qualify.
    static void ChangeRandomBlocksToSuperBlocks(int32_t count);
    // How long a super block of this block's tunnel lasts, in seconds.
    float GetSuperBlockDuration() const;
    // Away between its destruction and its return.
    bool WasDestroyed() const;
    BigInteger GetReward() const;

    // A text rising from the block, at once or after `delay` real seconds.
    void WorkProgressOrEffectAnimation(const std::string& text, engine::Color color);
    engine::Routine WorkProgressOrEffectAnimation(std::string text, engine::Color color, float delay);
    void ExplosionAnimation();

    Tunnel* tunnel() const { return _tunnel.Get(); }
    int32_t number() const { return _number; }
    int32_t unitsOfWorkRequired() const { return _unitsOfWorkRequired; }
    double unitsOfWork() const { return _unitsOfWork; }

    void OnPointerEnter() override;
    void OnPointerLeave() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    int32_t TunnelNumber() const;
    // A sweep counts only with the finger down on the mine, off every widget, while the camera
    // lets taps through.
    bool SweepIsIgnored() const;
    engine::Routine DisableForSomeTime();
    static float GetDisableTime();
    void TryToUpdateWorkProgress();
    void UpdateCracks();
    // The life of a super block: its requirement, look and countdown at once, then its end
    // without destruction once its seconds have passed in game time.
    engine::Routine OnSuperBlock();
    // The label follows the wall clock; `life` is the super life it counts down.
    engine::Routine UpdateSuperBlockTimeLeft(float duration, int32_t life);
    void OnSuperBlockWasNotDestroyed();
    BigInteger GetRewardInMoneyForDestroyingSuperBlock() const;
    BlockPayout GetPayout() const;
    static void Pay(const BlockPayout& payout);
    // A pooled item at the block's place on the canvas, back in its pool after animationTime.
    engine::Object* SpawnOnCanvas(PoolType poolType);
    engine::Routine ReturnToPool(float delay, PoolType poolType, engine::Ref<engine::Object> item);
    void SetPresent(bool present);

    engine::Ref<Tunnel> _tunnel;
    int32_t _number = 0;
    int32_t _unitsOfWorkRequired = 1;
    double _unitsOfWork = 0;
    bool _mouseDown = false;
};

// On the root of the block template: the tunnel reaches each new block's Block through it.
class BlockContainer : public engine::Copyable<BlockContainer> {
public:
    engine::Ref<Block> block;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(block); }
};

}  // namespace game
