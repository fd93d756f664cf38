#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/foundation/singleton.h"
#include "game/persistence/wallet.h"

namespace engine {
class Button;
class Object;
class Slider;
class Text;
}  // namespace engine

namespace game {

class PulseLoopAnimator;

// The strip at the top of the screen: money, crystals, income per second, the level with its bar,
// the level-up button once the bar is full and the crystals button, which pulses while free
// crystals wait. It keeps no state of its own: every refresh reads the player's wallet.
class TopBar : public Singleton<TopBar> {
public:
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
    // Opens the settings.
    engine::Ref<engine::Button> settingsButton;

    TopBar();

    // Called once by the start-up chain, after the stored game was read.
    void OnStart();
    void OnEnable() override;
    void OnDisable() override;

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
    // One swell of the amount after a reward; none with reduced motion.
    void PulseMoney();
    void PulseCrystals();

    // The text of the income per second, from the money earned over the income estimate's
    // measuring time, per second of real time at this time scale. Amounts past the 64-bit range
    // take the whole-number path and lose nothing.
    static std::string MoneyProfitRateText(const BigInteger& incomeOverMeasuringTime, float timeScale);

private:
    // Money, crystals and the level show each new amount once it is saved.
    void OnWalletChanged(WalletAmount amount, const BigInteger& value);
    void OnPaceChanged();
    void OnFreeCrystalsWaiting();
    void OnLevelBarChanged(float progress, bool levelUpOffered);
    void LevelButtonAnimation();
    // The level button's swell and sway, the part of its animation that moves.
    void LevelButtonSway();
    // Every text again in the notation now chosen, and the level button's sway as motion allows.
    void OnSettingsChanged();
    static void Pulse(engine::Text* text);

    int pulseAnimationId;
    bool _started = false;
    // Where the level button rests, for its sway to stop there.
    engine::Vector3 _levelButtonRestPosition;
    engine::Vector3 _levelButtonRestScale{1, 1, 1};
};

}  // namespace game
