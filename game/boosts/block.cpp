#include "game/boosts/block.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/box_collider_2d.h"
#include "engine/world/sprite_renderer.h"
#include "game/boosts/block_sprites.h"
#include "game/boosts/double_income.h"
#include "game/boosts/experience.h"
#include "game/boosts/power_ups.h"
#include "game/boosts/super_block.h"
#include "game/boosts/upgrades.h"
#include "game/foundation/colors.h"
#include "game/foundation/date_time.h"
#include "game/foundation/object_pool.h"
#include "game/foundation/random_functions.h"
#include "game/foundation/time_span.h"
#include "game/foundation/wait_for_seconds_pool.h"
#include "game/mine/camera_settings.h"
#include "game/mine/tunnel.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/player.h"
#include "game/services/sounds.h"

namespace game {

int32_t Block::GetUnitsOfWorkRequired(bool average, int32_t tunnelNumber) {
    const int32_t max = TunnelsManager::GetMaxUnitsOfWorkRequired(tunnelNumber);
    double units = 0;
    if (average) {
        units = max / 2;
    } else {
        units = RandomFunctions::Between(1, max) *
                Upgrades::Instance().GetCurrentValue(UpgradeType::BetterBlocks);
    }
    return std::min(static_cast<int32_t>(std::nearbyint(units)), max);
}

void Block::SetTunnelAndNumber(Tunnel* tunnel, int32_t number) {
    _tunnel = tunnel;
    _number = number;
}

int32_t Block::TunnelNumber() const {
    return _tunnel ? _tunnel->GetTunnelNumber() : 1;
}

void Block::OnShown() {
    // Comes first because an ordinary block's sprite is chosen by its requirement. A super block
    // replaces this number in OnSuperBlock.
    SetUnitsOfWorkRequired();
    if (spriteRenderer) {
        spriteRenderer->flipX = RandomFunctions::Fraction() > chancesForRotation;
        spriteRenderer->flipY = RandomFunctions::Fraction() > chancesForRotation;
    }
    // The roll is made at every return, so that the draws that follow do not depend on where
    // the camera is; only a tunnel in view takes its answer.
    const bool rolledSuper = SuperBlock::IsSuperBlock(TunnelNumber());
    isSuper = rolledSuper && CameraSettings::Instance().IsTunnelVisibleOnScreen(TunnelNumber(), false);
    if (changeToSuperBlock) {
        // Used up here, so a forced change holds for one return. DisableForSomeTime has to read
        // the flag before it calls OnShown.
        changeToSuperBlock = false;
        isSuper = true;
    }
    // Drawn at every return, whether the block turns super or not.
    superBlockReward = RandomFunctions::Fraction() < SuperBlock::chancesForSuperBlockRewardInCrystals
                           ? CurrencyType::Crystals
                           : CurrencyType::Money;
    if (isSuper) {
        StartRoutine(OnSuperBlock());
    } else if (spriteRenderer) {
        spriteRenderer->sprite = BlockSprites::Instance().GetBlock(_unitsOfWorkRequired);
    }
}

void Block::ChangeToSuperBlock() {
    // Set before the block is destroyed, because DisableForSomeTime checks it to skip the wait. If
    // the block is already hidden, DestroyBlock does nothing and the flag waits for the block's
    // next return.
    changeToSuperBlock = true;
    DestroyBlock(false, false);
}

void Block::ChangeRandomBlocksToSuperBlocks(int32_t count) {
    for (Block* block : TunnelsManager::Instance().GetRandomBlocks(count, true)) block->ChangeToSuperBlock();
}

float Block::GetSuperBlockDuration() const {
    return SuperBlock::GetDuration(TunnelNumber());
}

// Expects OnShown to have chosen superBlockReward, since both the requirement and the sprite
// depend on it.
engine::Routine Block::OnSuperBlock() {
    superBlockWasDestroyed = false;
    const int32_t t = TunnelNumber();
    const float duration = GetSuperBlockDuration();
    superBlockMultiplier = SuperBlock::GetMultiplierForNumberOfUnitsOfWorkRequiredToDestroyBlock(t);
    _unitsOfWorkRequired = SuperBlock::GetNumberOfUnitsOfWorkRequiredToDestroyBlock(superBlockReward, t);
    if (spriteRenderer) {
        spriteRenderer->sprite = BlockSprites::Instance().GetSuperBlock(superBlockReward);
        // Its coin and crystals stand upright.
        spriteRenderer->flipX = false;
        spriteRenderer->flipY = false;
    }
    // Each super life gets a number, and its routines keep a copy. If life 3 is broken and life 4
    // starts before the wait of life 3 is over, that wait ends, finds 4 instead of 3 and leaves
    // the new super block alone.
    const int32_t life = ++superBlock;
    StartRoutine(UpdateSuperBlockTimeLeft(duration, life));
    TryToUpdateWorkProgress();
    // Game seconds at the time scale of now: super speed already running does not shorten the
    // life, while super speed starting or ending during it moves its end.
    co_await WaitForSecondsPool::Get(duration * engine::Time::timeScale(), false);
    // The number rules out a later life, and the flag rules out this one having been broken
    // already. Only a super block still standing turns ordinary.
    if (superBlock == life && !superBlockWasDestroyed) OnSuperBlockWasNotDestroyed();
}

// Counts down to a fixed end date, so uneven waits between updates do not add up to an error. When
// the block stops being super, the routine hides the label; when a newer life has begun, it leaves
// without touching the label, which the newer countdown now uses.
engine::Routine Block::UpdateSuperBlockTimeLeft(float duration, int32_t life) {
    if (superBlockTimeLeft) superBlockTimeLeft->object().SetActive(true);
    const DateTime endDate = Player::DateTimeUtcNow().AddSeconds(duration);
    // A later super life has a countdown of its own on the same label.
    while (superBlock == life && superBlockTimeLeft) {
        if (!isSuper) {
            superBlockTimeLeft->object().SetActive(false);
            co_return;
        }
        const DateTime now = Player::DateTimeUtcNow();
        if (endDate > now) {
            // 2.5 seconds left shows as 2s, and 3.5 as 4s. Past the end date the last text stays
            // until the block stops being super.
            const double left = std::nearbyint((endDate - now).TotalSeconds());  // halves to even
            superBlockTimeLeft->text = std::to_string(static_cast<int64_t>(left)) + "s";
        }
        co_await WaitForSecondsPool::Get(superBlockUpdateFrequency, true);
    }
}

// Turns the super block back into an ordinary one in place, with no reward and no hiding. Work
// done so far is dropped, and it must be zero before the progress update so that the label and
// cracks clear. The countdown sees isSuper at its next step and hides its own label.
void Block::OnSuperBlockWasNotDestroyed() {
    isSuper = false;
    _unitsOfWorkRequired = GetUnitsOfWorkRequired(false, TunnelNumber());
    _unitsOfWork = 0;
    if (spriteRenderer) spriteRenderer->sprite = BlockSprites::Instance().GetBlock(_unitsOfWorkRequired);
    TryToUpdateWorkProgress();
}

void Block::SetUnitsOfWorkRequired() {
    _unitsOfWorkRequired = GetUnitsOfWorkRequired(false, TunnelNumber());
    TryToUpdateWorkProgress();
}

// A block without a sprite renderer also counts as destroyed, so it takes no work and cannot be
// broken.
bool Block::WasDestroyed() const {
    return !spriteRenderer || !spriteRenderer->enabled();
}

BigInteger Block::GetReward() const {
    return TunnelsManager::GetBlockReward(_unitsOfWorkRequired);
}

// Work is fractional: strokes of 1.5 against a requirement of 4 give 1.5, 3 and 4.5, so the third
// breaks the block. The surplus is not carried over, as DestroyBlock resets the work.
void Block::AddUnitsOfWork(bool doneByPlayer) {
    if (WasDestroyed()) return;
    const PowerUps& powerUps = PowerUps::Instance();
    const double portion =
        doneByPlayer ? Upgrades::Instance().GetCurrentValue(UpgradeType::PlayersPowerOfDestroyingBlocks) *
                           powerUps.GetMultiplier(PowerUpType::HorsePowerSwipe)
                     : powerUps.GetMultiplier(PowerUpType::HelperStronger);
    _unitsOfWork += portion;
    if (_unitsOfWork >= _unitsOfWorkRequired) {
        DestroyBlock(true, false);
    } else {
        // Only the player's own strokes knock: the drills work every block all the time, and a
        // knock for each would drown everything else.
        if (doneByPlayer) Sounds::BlockCracked(_unitsOfWorkRequired);
        TryToUpdateWorkProgress();
    }
}

void Block::DestroyBlock(bool gain, bool byBomb) {
    if (WasDestroyed()) return;
    const BlockBroken event{*this, gain, byBomb, isSuper, gain ? GetPayout() : BlockPayout{}};
    if (gain) Pay(event.payout);
    if (isSuper) {
        isSuper = false;
        superBlockWasDestroyed = true;
        if (superBlockTimeLeft) superBlockTimeLeft->object().SetActive(false);
    }
    broken.Invoke(event);
    // The work is cleared first: a block changed to a super block is back within this call.
    _unitsOfWork = 0;
    StartRoutine(DisableForSomeTime());
    TryToUpdateWorkProgress();
}

BlockPayout Block::GetPayout() const {
    const PowerUps& powerUps = PowerUps::Instance();
    return Payout({.isSuper = isSuper,
                   .superBlockReward = superBlockReward,
                   .reward = isSuper ? GetRewardInMoneyForDestroyingSuperBlock() : GetReward(),
                   .doubleIncomeMultiplier = DoubleIncome::Instance().GetMultiplier(),
                   .moreMoneyMultiplier = powerUps.GetMultiplier(PowerUpType::MoreMoney),
                   .experiencePoints = Experience::GetPoints(TunnelNumber()),
                   .expEventMultiplier = powerUps.GetMultiplier(PowerUpType::ExpEvent),
                   .superBlockCrystals = SuperBlock::crystalsReward});
}

// Money before the experience it comes with, crystals after it.
void Block::Pay(const BlockPayout& payout) {
    if (payout.currency == CurrencyType::Money) Player::AddMoney(payout.amount);
    Player::AddExperience(payout.experience);
    if (payout.currency == CurrencyType::Crystals) Player::AddCrystals(payout.amount);
}

// The upgrade and the super block's multiplier are combined and rounded before the big number is
// multiplied: 1.5 times 5 is 7.5, which makes 8 times the maximum block reward. The block's own
// requirement plays no part.
BigInteger Block::GetRewardInMoneyForDestroyingSuperBlock() const {
    const double factor = Upgrades::Instance().GetCurrentValue(UpgradeType::RewardForDestroyingSuperBlock) *
                          superBlockMultiplier;
    return BigInteger(static_cast<uint64_t>(std::nearbyint(factor))) *
           TunnelsManager::Instance().GetMaximumRewardForDestroyingBlock();
}

// Presenting the block also makes it breakable again, since WasDestroyed looks at the sprite
// renderer. Cracks return only if there is work to show.
void Block::SetPresent(bool present) {
    if (spriteRenderer) spriteRenderer->SetEnabled(present);
    if (boxCollider2D) boxCollider2D->SetEnabled(present);
    if (workProgress) workProgress->SetEnabled(present);
    if (cracks) cracks->SetEnabled(present && _unitsOfWork > 0);
}

float Block::GetDisableTime() {
    const int32_t tenths = RandomFunctions::Between(static_cast<int32_t>(minDisableTime * 10),
                                                    static_cast<int32_t>(maxDisableTime * 10));
    return static_cast<float>(tenths) / 10;
}

engine::Routine Block::DisableForSomeTime() {
    // Hidden before the first wait, so further hits during it find the block destroyed and do
    // nothing.
    SetPresent(false);
    // A forced super block skips both the wait and the tunnel's permission. Others wait their time
    // and then ask the tunnel again each frame until it agrees.
    if (!changeToSuperBlock) {
        co_await WaitForSecondsPool::Get(GetDisableTime(), false);
        while (_tunnel && !_tunnel->CanEnableBlock(_number)) co_await engine::NextFrame();
    }
    // The new requirement, sprite and flips are set while the block is still hidden, so the old
    // look does not flash up.
    OnShown();
    SetPresent(true);
}

// The label drops fractions, so 3.7 of 8 reads 3/8 although the break test uses the full value.
// With no work the label is emptied and no text floats up, which keeps resets quiet.
void Block::TryToUpdateWorkProgress() {
    UpdateCracks();
    if (!workProgress) return;
    if (_unitsOfWork <= 0) {
        workProgress->text.clear();
        return;
    }
    const std::string text =
        std::to_string(static_cast<int64_t>(_unitsOfWork)) + "/" + std::to_string(_unitsOfWorkRequired);
    workProgress->text = text;
    WorkProgressOrEffectAnimation(text, Colors::white);
}

void Block::UpdateCracks() {
    if (!cracks) return;
    const bool cracked = _unitsOfWork > 0 && !cracksStages.empty() && !WasDestroyed();
    cracks->SetEnabled(cracked);
    if (!cracked) return;
    // Deeper with every third of the requirement done.
    const double done = std::min(_unitsOfWork / _unitsOfWorkRequired, 1.0);
    const auto stages = static_cast<double>(cracksStages.size());
    // Rounds up and then counts from zero. With three stages and a requirement of 8, work of 2
    // gives stage 0, 4 gives stage 1 and 6 gives stage 2. The clamp keeps the index inside the
    // list.
    const size_t stage = static_cast<size_t>(std::clamp(std::ceil(done * stages) - 1, 0.0, stages - 1));
    cracks->sprite = cracksStages[stage];
}

// The caller must have checked the canvas. Pooled items are reused, so the position is reset, and
// only after the parent is set, because it is relative to the parent. The item's return to the
// pool is scheduled here, so callers need not give it back.
engine::Object* Block::SpawnOnCanvas(PoolType poolType) {
    engine::Object* item = ObjectPool::Instance().SpawnFromPool(poolType);
    item->SetParent(canvas.Get(), false);
    item->transform().SetLocalPosition({});
    if (auto* rect = item->transformAs<engine::RectTransform>()) rect->SetAnchoredPosition({});
    StartRoutine(ReturnToPool(animationTime, poolType, item));
    return item;
}

void Block::WorkProgressOrEffectAnimation(const std::string& text, engine::Color color) {
    if (!canvas) return;
    engine::Object* item = SpawnOnCanvas(PoolType::WorkProgressOrEffectAnimation);
    item->transform().SetLocalScale({1, 1, 1});
    if (auto* label = item->GetComponentInChildren<engine::Text>()) {
        label->text = text;
        label->color = color;
    }
}

// The text is taken by value because the routine outlives the call that starts it; a reference to
// the caller's temporary string would dangle after the wait.
engine::Routine Block::WorkProgressOrEffectAnimation(std::string text, engine::Color color, float delay) {
    co_await WaitForSecondsPool::Get(delay, true);
    WorkProgressOrEffectAnimation(text, color);
}

void Block::ExplosionAnimation() {
    if (canvas) SpawnOnCanvas(PoolType::ExplosionAnimation);
}

engine::Routine Block::ReturnToPool(float delay, PoolType poolType, engine::Ref<engine::Object> item) {
    co_await WaitForSecondsPool::Get(delay, true);
    // Tested after the wait, since the item may be gone by then.
    if (item) ObjectPool::Instance().ReturnObject(poolType, item.Get());
}

bool Block::SweepIsIgnored() const {
    // The interface's hit test last: it walks every canvas, and the other two answer most sweeps.
    return disableDestroyingBlocks || !_mouseDown || engine::Input::IsPointerOverUI();
}

// Only arms the sweep; the stroke is counted on leaving. A tap and a slide across the block
// therefore both give one stroke.
void Block::OnPointerEnter() {
    _mouseDown = true;
}

void Block::OnPointerLeave() {
    if (WasDestroyed() || SweepIsIgnored()) return;
    AddUnitsOfWork(true);
    swept.Invoke();
}

void Block::Update() {
    // Leaving does not disarm the block; this does, once no touch is left.
    if (_mouseDown && engine::Input::touchCount() == 0) _mouseDown = false;
}

// Points a cloned block at the clone's own parts instead of those of the block it was copied from.
// A new reference field to another object or component needs a line here, or the copy would change
// its source's parts.
void Block::RemapReferences(const engine::CloneMap& map) {
    map.Remap(workProgress);
    map.Remap(superBlockTimeLeft);
    map.Remap(spriteRenderer);
    map.Remap(cracks);
    map.Remap(boxCollider2D);
    map.Remap(canvas);
    map.Remap(_tunnel);
}

}  // namespace game
