#include "game/mine/worker.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "game/boosts/block.h"
#include "game/foundation/panels_on_screen.h"
#include "game/foundation/random_functions.h"
#include "game/foundation/wait_for_seconds_pool.h"
#include "game/mine/income_rate.h"
#include "game/mine/tunnel.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/motion.h"

namespace game {

namespace {

constexpr int32_t MOST_STEPS_AT_ONCE = 7;
// A jitter move shorter than this would end in the frame it starts and restart at once.
constexpr float SHORTEST_JITTER_SECONDS = 0.001f;
constexpr float REDUCED_MOTION_CHECK_SECONDS = 0.25f;

}  // namespace

void Worker::Awake() {
    _startPosition = transform().localPosition();
    StartOrStopWorkingAnimation(false);
}

void Worker::StartMoving(Tunnel& tunnel) {
    _tunnel = &tunnel;
    MoveRight(false);
}

void Worker::TryToMoveImmediately(Tunnel& tunnel) {
    _tunnel = &tunnel;
    // A walk still under way would end later and run the arrival a second time: the drill
    // stands where that walk was going instead.
    _move.Kill();
    transform().SetLocalPosition(PositionOfStep(_step));
    const int32_t count = RandomFunctions::Between(0, MOST_STEPS_AT_ONCE);
    for (int32_t i = 0; i < count; ++i) MoveRight(true);
    OnFinishMoving();
}

Block* Worker::BlockAt(int32_t index) const {
    const Tunnel* tunnel = _tunnel.Get();
    if (!tunnel || index < 0 || index >= static_cast<int32_t>(tunnel->blocks.size())) return nullptr;
    return tunnel->blocks[static_cast<size_t>(index)].Get();
}

Block* Worker::GetBlock() const {
    return BlockAt(_step - 1);
}

Block* Worker::GetLastBlock() const {
    return BlockAt(_step - 2);
}

engine::Vector3 Worker::PositionOfStep(int32_t step) const {
    return _startPosition + stepDistance * static_cast<float>(step);
}

void Worker::MoveRight(bool immediately) {
    ++_step;
    if (immediately) {
        transform().SetLocalPosition(PositionOfStep(_step));
    } else {
        const Tunnel* tunnel = _tunnel.Get();
        const float duration =
            startStepTime * (tunnel ? tunnel->GetWorkerMultipler(WorkerUpgradeType::Speed) : 1.0f);
        _move = engine::Tweens::LocalMove(object(), PositionOfStep(_step), duration)
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([this] { OnFinishMoving(); });
    }
    _isMoving = true;
}

void Worker::OnFinishMoving() {
    if (_step >= LAST_STEP) {
        MoveToStart();
    } else {
        const Block* block = GetBlock();
        if (_step == LAST_STEP - 1 || !block || block->WasDestroyed()) {
            MoveRight(false);
        } else {
            StartOrStopWorkingAnimation(true);
            StartRoutine(Work(false));
        }
    }
    // Also after a step chained from here: such a walk counts as not moving.
    _isMoving = false;
}

void Worker::MoveToStart() {
    _step = 0;
    _move.Kill();
    transform().SetLocalPosition(_startPosition);
    MoveRight(false);
}

void Worker::StartOrStopWorkingAnimation(bool start) {
    const bool wasWorking = _working;
    _working = start;
    if (vortexAnimation) vortexAnimation->SetActive(start);
    if (start) {
        if (!wasWorking) VortexAnimation();
        return;
    }
    // The jitter pauses with the bit and the sparks at rest.
    for (engine::Object* graphic : {vortex.Get(), vortexAnimation.Get()}) {
        if (!graphic) continue;
        engine::Tweens::Kill(*graphic);
        graphic->transform().SetLocalPosition({});
    }
}

void Worker::VortexAnimation() {
    if (!_working || !vortex || !vortexAnimation) return;
    if (Motion::IsReduced()) {
        // The bit rests where it is mounted and looks again in a moment, so the jitter comes
        // back as soon as reduced motion is switched off.
        engine::Tweens::LocalMove(*vortexAnimation, {}, REDUCED_MOTION_CHECK_SECONDS);
        engine::Tweens::LocalMove(*vortex, {}, REDUCED_MOTION_CHECK_SECONDS).OnComplete([this] {
            VortexAnimation();
        });
        return;
    }
    const float duration = std::max(RandomFunctions::Fraction() / 10, SHORTEST_JITTER_SECONDS);
    float y = RandomFunctions::Fraction() / 25;
    if (RandomFunctions::Fraction() > 0.5f) y = -y;
    engine::Tweens::LocalMove(*vortex, {RandomFunctions::Fraction() / 15, y, 0}, duration).SetLoops(2);
    engine::Tweens::LocalMove(*vortexAnimation, {RandomFunctions::Fraction() / 15, -y, 0}, duration)
        .SetLoops(2)
        .OnComplete([this] { VortexAnimation(); });
}

engine::Routine Worker::Work(bool continueWork) {
    _workerDestroyedBlock = false;
    const Tunnel* tunnel = _tunnel.Get();
    if (!tunnel) co_return;
    const float unitTime = tunnel->GetTimeOfCompletingOneUnitOfWorkIncludingMultiplier();
    if (!continueWork) StartRoutine(CheckIfPlayerDestroyedBlock());
    const int32_t index = _step - 1;
    co_await WaitForSecondsPool::Get(unitTime, false);
    // Walked on meanwhile: the unit is dropped.
    if (_step != index + 1) co_return;
    Block* block = GetBlock();
    // Broken by someone else in this very frame: the watch below walks on, and the unit is
    // dropped rather than landing on a block that is away.
    if (!block || block->WasDestroyed()) co_return;
    block->AddUnitsOfWork(false);
    if (block->WasDestroyed()) {
        StartOrStopWorkingAnimation(false);
        MoveRight(false);
        _workerDestroyedBlock = true;
    } else {
        StartRoutine(Work(true));
    }
}

engine::Routine Worker::CheckIfPlayerDestroyedBlock() {
    const engine::Ref<Block> block(GetBlock());
    while (!_workerDestroyedBlock) {
        if (!block || block->WasDestroyed()) {
            StartOrStopWorkingAnimation(false);
            MoveRight(false);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void Worker::OnWorkerDataWasChanged() {
    // The crystals panel shows an income figure.
    PanelsOnScreen::Refresh(Panel::Crystals);
    IncomeRate::changed.Invoke();
    TunnelsManager::Instance().UpdateIncomeOfChangedTunnels();
}

void Worker::RemapReferences(const engine::CloneMap& map) {
    map.Remap(vortex);
    map.Remap(vortexAnimation);
    map.Remap(_tunnel);
}

}  // namespace game
