#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace game {

// The animation player of an object that pulses once on demand: while its boolean parameter
// "Pulse not loop" is true the object plays one pulse (up and back to its scale); switching the
// parameter off stops the pulse where it stands. Runs on real time.
class PulseAnimator : public engine::Copyable<PulseAnimator> {
public:
    PulseAnimator() = default;
    // A copy has the parameters but not the pulse under way.
    PulseAnimator(const PulseAnimator& other)
        : Copyable(other),
          pulseScale(other.pulseScale),
          duration(other.duration),
          parameters_(other.parameters_) {}

    float pulseScale = 1.15f;
    // Seconds there and back.
    float duration = 0.3f;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool isPulsing() const;

private:
    std::map<std::string, bool, std::less<>> parameters_;
    engine::Tween pulse_;
};

}  // namespace game
