#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine {
class Object;
}

namespace game {

class Block;
class Tunnel;

// The hired drill of one tunnel. It walks from the left end to the right in ten equal steps,
// stops at every block that is there, spends units of work on it at the tunnel's unit time until
// it breaks, walks on, and after the last step jumps back to the start. A block broken by someone
// else (a sweep, the bomb) is noticed within a frame and the drill walks on.
//
// Steps: 0 is the start, left of block 1; s = 1 to 8 stands at block s; 9 is past block 8; 10 is
// out at the right end.
class Worker : public engine::Copyable<Worker> {
public:
    static constexpr float startStepTime = 1.0f;
    static constexpr int32_t LAST_STEP = 10;

    // The drill bit, jittering while it works, and the sparks, shown only while it works.
    engine::Ref<engine::Object> vortex;
    engine::Ref<engine::Object> vortexAnimation;
    engine::Vector3 stepDistance{0.60069585f, 0, 0};

    int32_t step() const { return _step; }
    bool isMoving() const { return _isMoving; }
    Tunnel* tunnel() const { return _tunnel.Get(); }
    bool isWorking() const { return _working; }

    void StartMoving(Tunnel& tunnel);
    // A rebuilt tunnel: 0 to 7 steps at once, then the drill works or walks on.
    void TryToMoveImmediately(Tunnel& tunnel);
    // The block at the drill's step, and the one behind it; null where there is none.
    Block* GetBlock() const;
    Block* GetLastBlock() const;
    bool WillWorkerLeaveTunnelSoon() const { return _step > 8; }
    bool IsInFrontOfFirstBlock() const { return _step < 2; }

    // After a hire or a drill upgrade: the income figures and the profit rate follow.
    static void OnWorkerDataWasChanged();

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void MoveRight(bool immediately);
    void OnFinishMoving();
    void MoveToStart();
    void StartOrStopWorkingAnimation(bool start);
    void VortexAnimation();
    engine::Routine Work(bool continueWork);
    engine::Routine CheckIfPlayerDestroyedBlock();
    Block* BlockAt(int32_t index) const;
    engine::Vector3 PositionOfStep(int32_t step) const;

    engine::Ref<Tunnel> _tunnel;
    int32_t _step = 0;
    bool _isMoving = false;
    bool _workerDestroyedBlock = false;
    bool _working = false;
    // Where the drill stands at step 0, and the walk in progress.
    engine::Vector3 _startPosition;
    engine::Tween _move;
};

}  // namespace game
