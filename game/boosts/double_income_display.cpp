#include "game/boosts/double_income_display.h"

#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/foundation/displayed_left_time.h"
#include "game/foundation/sprites.h"

namespace game {

void DoubleIncomeDisplay::ShowMultiplier(int32_t multiplier) {
    if (incomeMultiplier) incomeMultiplier->text = Sprites::moneySprite + " x" + std::to_string(multiplier);
}

void DoubleIncomeDisplay::ShowRunning(bool running) {
    if (badge) badge->color = running ? engine::Color(1, 1, 1) : engine::Color(0.6f, 0.6f, 0.6f, 0.75f);
    if (timeLeftIcon) timeLeftIcon->SetActive(running);
}

void DoubleIncomeDisplay::ShowTimeLeft(float seconds, float barShare, bool watchAdShown) {
    if (timeLeft) timeLeft->text = DisplayedLeftTime::WithoutSquareBracketsAndWithoutZeros(seconds, false);
    if (timeLeftSlider) timeLeftSlider->SetValueWithoutNotify(barShare);
    if (watchAd) watchAd->object().SetActive(watchAdShown);
}

void DoubleIncomeDisplay::ShowEnded() {
    if (timeLeft) timeLeft->text.clear();
    if (timeLeftSlider) timeLeftSlider->SetValueWithoutNotify(0);
    if (watchAd) watchAd->object().SetActive(true);
}

void DoubleIncomeDisplay::RemapReferences(const engine::CloneMap& map) {
    map.Remap(watchAd);
    map.Remap(timeLeftSlider);
    map.Remap(incomeMultiplier);
    map.Remap(timeLeft);
    map.Remap(badge);
    map.Remap(timeLeftIcon);
}

}  // namespace game
