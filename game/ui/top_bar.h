#pragma once

#include <string>

#include "engine/core/ref.h"
#include "game/foundation/singleton.h"

namespace engine {
class Object;
class Slider;
class Text;
}  // namespace engine

namespace game {

class BigInteger;
class PulseLoopAnimator;

// The strip at the top of the screen: money, crystals, income per second, the level with its bar,
// the level-up button once the bar is full and the crystals button, which pulses while free
// crystals wait. It keeps no state of its own: every refresh reads the player's wallet.
class TopBar : public Singleton<TopBar> {
public:
    static inline const std::string levelText = "LVL ";

    // Set by the scene. A top bar made on first use outside the game scene has none, and its
    // refreshes write nothing.
    engine::Ref<engine::Text> moneyProfitRate;
    engine::Ref<engine::Text> money;
    engine::Ref<engine::Text> crystals;
    engine::Ref<PulseLoopAnimator> getFreeCrystals;
    engine::Ref<engine::Slider> levelProgressbar;
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Object> levelButton;
    engine::Ref<engine::Text> levelButtonText;

    TopBar();

    // Called once by the start-up chain, after the stored game was read.
    void OnStart();

    void UpdateMoney();
    void UpdateCrystals();
    void UpdateLevel();
    // `progress` from 0 to 1.
    void UpdateExperience(float progress);
    void ShowLevelButton();
    void HideLevelButton();
    void UpdateMoneyProfitRate();
    void StartOrStopGetFreeCrystalsAnimation(bool start);
    // Keeps the crystals button pulsing at the same real speed whatever the time scale.
    void UpdateGetFreeCrystalsButtonAnimationSpeed();
    // One swell of the amount after a reward.
    void PulseMoney();
    void PulseCrystals();

    // The text of the income per second, from the money earned over the income estimate's
    // measuring time, per second of real time at this time scale. Amounts past the 64-bit range
    // take the whole-number path and lose nothing.
    static std::string MoneyProfitRateText(const BigInteger& incomeOverMeasuringTime, float timeScale);

private:
    void LevelButtonAnimation();
    static void Pulse(engine::Text* text);

    int pulseAnimationId;
};

}  // namespace game
