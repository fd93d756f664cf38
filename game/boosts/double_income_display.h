#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Image;
class Object;
class Slider;
class Text;
}  // namespace engine

namespace game {

// The main screen's little display of double income, beside DoubleIncome: the watch-ad button,
// the bar and text of the time left, the multiplier and the seal. It shows what it is told;
// DoubleIncome decides when and what.
class DoubleIncomeDisplay : public engine::Copyable<DoubleIncomeDisplay> {
public:
    engine::Ref<engine::Button> watchAd;
    engine::Ref<engine::Slider> timeLeftSlider;
    engine::Ref<engine::Text> incomeMultiplier;
    engine::Ref<engine::Text> timeLeft;
    // Bright while double income runs, dimmed while it is off, so that its seal never claims a
    // doubling that is not there; the clock beside the time left shows only with a time.
    engine::Ref<engine::Image> badge;
    engine::Ref<engine::Object> timeLeftIcon;

    void ShowMultiplier(int32_t multiplier);
    void ShowRunning(bool running);
    // `barShare` of the bar full; the button shown while another ad may still be banked.
    void ShowTimeLeft(float seconds, float barShare, bool watchAdShown);
    // Over: no time, an empty bar instead of the last minute's sliver, and the button back.
    void ShowEnded();

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
