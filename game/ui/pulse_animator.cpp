#include "game/ui/pulse_animator.h"

#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "game/persistence/motion.h"
#include "game/ui/panel_manager.h"

namespace game {

void PulseAnimator::SetBool(std::string_view name, bool value) {
    const bool was = GetBool(name);
    parameters_.insert_or_assign(std::string(name), value);
    // Setting the same value again neither restarts nor stops a pulse. The parameter stays true
    // after the tween ends, so the next pulse needs false first, then true.
    if (name != PanelManager::PULSE_NOT_LOOP_ANIMATION || was == value) return;
    pulse_.Kill();
    if (!value || Motion::IsReduced()) return;
    const engine::Vector3 from = object().transform().localScale();
    // Each leg takes half the duration, 0.15 s of the default 0.3, and the second loop plays the
    // first backwards.
    pulse_ = engine::Tweens::Scale(object(), from * pulseScale, duration / 2)
                 .SetLoops(2, engine::LoopType::Yoyo)
                 .SetEase(engine::Ease::InOutQuad)
                 .SetUnscaled();
}

bool PulseAnimator::GetBool(std::string_view name) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second;
}

bool PulseAnimator::isPulsing() const {
    return pulse_.IsActive();
}

}  // namespace game
