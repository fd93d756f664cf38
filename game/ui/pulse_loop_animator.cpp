#include "game/ui/pulse_loop_animator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "game/persistence/motion.h"

namespace game {

int PulseLoopAnimator::StringToHash(std::string_view name) {
    return static_cast<int>(std::hash<std::string_view>{}(name));
}

void PulseLoopAnimator::SetBool(int id, bool value) {
    for (auto& [key, held] : _parameters) {
        if (key == id) {
            held = value;
            return;
        }
    }
    _parameters.emplace_back(id, value);
}

bool PulseLoopAnimator::GetBool(int id) const {
    for (const auto& [key, held] : _parameters) {
        if (key == id) return held;
    }
    return false;
}

void PulseLoopAnimator::Awake() {
    _restScale = object().transform().localScale();
}

void PulseLoopAnimator::Update() {
    if (Motion::IsReduced()) {
        // The scale is written only when a pulse was cut short; at rest it is left alone.
        if (_phase > 0) object().transform().SetLocalScale(_restScale);
        _phase = 0;
        return;
    }
    const bool on = GetBool(StringToHash(parameter));
    if (!on && _phase == 0) return;
    if (period > 0) _phase += engine::Time::deltaTime() * speed / period;
    // Going from 0.95 to 1.05, the phase carries on at 0.05 while on, keeping the rhythm, but
    // drops to 0 when off.
    if (_phase >= 1) _phase = on ? _phase - std::floor(_phase) : 0;
    // Out and back in one smooth swell: 0 at both ends of the pulse, the peak half way.
    const float swell = std::sin(std::numbers::pi_v<float> * _phase);
    // With a peak of 1.15, phase 0.25 gives a squared sine of 0.5 and a scale factor of 1.075.
    object().transform().SetLocalScale(_restScale * (1 + (peakScale - 1) * swell * swell));
}

}  // namespace game
