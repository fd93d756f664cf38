#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

// Plays an endless pulse of its object's scale while its boolean parameter is set, the way an
// animator plays a looping clip behind a parameter. Switched off, the pulse in progress runs to
// its end, so the object always comes to rest at its own scale; with reduced motion it rests. The
// clock is game time times `speed`.
class PulseLoopAnimator : public engine::Copyable<PulseLoopAnimator> {
public:
    // The parameter that switches the pulse.
    std::string parameter = "pulse";
    // Seconds of one pulse, out and back, at speed 1.
    float period = 1;
    float peakScale = 1.15f;
    float speed = 1;

    // The identifier of a parameter's name, the same for the same name.
    static int StringToHash(std::string_view name);
    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    bool isPulsing() const { return _phase > 0 || GetBool(StringToHash(parameter)); }

    void Awake() override;
    void Update() override;

private:
    std::vector<std::pair<int, bool>> _parameters;
    engine::Vector3 _restScale{1, 1, 1};
    // How far into the current pulse, from 0 to 1; 0 at rest.
    float _phase = 0;
};

}  // namespace game
