#include "game/ui/top_bar.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/locale/language.h"
#include "engine/tween/tweens.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/boosts/crystals.h"
#include "game/boosts/experience.h"
#include "game/boosts/super_speed.h"
#include "game/foundation/big_integer.h"
#include "game/foundation/colors.h"
#include "game/foundation/displayed_amount.h"
#include "game/foundation/sprites.h"
#include "game/mine/income.h"
#include "game/mine/income_rate.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/motion.h"
#include "game/persistence/player.h"
#include "game/persistence/player_settings.h"
#include "game/ui/pulse_loop_animator.h"
#include "game/ui/testing.h"

namespace game {

namespace {

// The income estimate measures what the tunnels earn over this many seconds.
constexpr int32_t INCOME_MEASURING_SECONDS = Income::MEASURING_SECONDS;

// What every tunnel with a worker earns over the measuring time, with the boosts.
BigInteger IncomeOverMeasuringTime() {
    return TunnelsManager::Instance().GetIncomeOverMeasuringTime();
}

constexpr float LEVEL_BUTTON_CYCLE_SECONDS = 0.7f;
constexpr float LEVEL_BUTTON_SCALE = 1.18f;
constexpr engine::Vector3 LEVEL_BUTTON_MOVE{-10, -5, 0};
constexpr float PULSE_SCALE = 1.25f;
constexpr float PULSE_HALF_CYCLE_SECONDS = 0.5f;
constexpr int PULSE_HALF_CYCLES = 4;

}  // namespace

TopBar::TopBar() : pulseAnimationId(PulseLoopAnimator::StringToHash("pulse")) {}

void TopBar::OnStart() {
    UpdateMoneyProfitRate();
    UpdateMoney();
    UpdateCrystals();
    UpdateLevel();
    Experience::Instance().UpdateUI();
    if (levelButton) {
        _levelButtonRestPosition = levelButton->transform().localPosition();
        _levelButtonRestScale = levelButton->transform().localScale();
    }
    _started = true;
    LevelButtonAnimation();
}

void TopBar::OnEnable() {
    PlayerSettings::changed.Subscribe(Listener::Of(this, &TopBar::OnSettingsChanged));
    Player::HearWallet(WalletListener::Of(this, &TopBar::OnWalletChanged), ListenerStage::Show);
    IncomeRate::changed.Subscribe(Listener::Of(this, &TopBar::UpdateMoneyProfitRate), ListenerStage::Show);
    SuperSpeed::paceChanged.Subscribe(Listener::Of(this, &TopBar::OnPaceChanged), ListenerStage::Show);
    Crystals::freeCrystalsWaiting.Subscribe(Listener::Of(this, &TopBar::OnFreeCrystalsWaiting),
                                            ListenerStage::Show);
    Experience::levelBarChanged.Subscribe(EventListener<float, bool>::Of(this, &TopBar::OnLevelBarChanged),
                                          ListenerStage::Show);
    Experience::levelUpWithdrawn.Subscribe(Listener::Of(this, &TopBar::HideLevelButton), ListenerStage::Show);
}

void TopBar::OnDisable() {
    PlayerSettings::changed.Unsubscribe(Listener::Of(this, &TopBar::OnSettingsChanged));
    Player::StopHearingWallet(WalletListener::Of(this, &TopBar::OnWalletChanged));
    IncomeRate::changed.Unsubscribe(Listener::Of(this, &TopBar::UpdateMoneyProfitRate));
    SuperSpeed::paceChanged.Unsubscribe(Listener::Of(this, &TopBar::OnPaceChanged));
    Crystals::freeCrystalsWaiting.Unsubscribe(Listener::Of(this, &TopBar::OnFreeCrystalsWaiting));
    Experience::levelBarChanged.Unsubscribe(EventListener<float, bool>::Of(this, &TopBar::OnLevelBarChanged));
    Experience::levelUpWithdrawn.Unsubscribe(Listener::Of(this, &TopBar::HideLevelButton));
}

void TopBar::OnLevelBarChanged(float progress, bool levelUpOffered) {
    UpdateExperience(progress);
    if (levelUpOffered) ShowLevelButton();
}

void TopBar::OnPaceChanged() {
    UpdateMoneyProfitRate();
    UpdateGetFreeCrystalsButtonAnimationSpeed();
}

void TopBar::OnFreeCrystalsWaiting() {
    StartOrStopGetFreeCrystalsAnimation(true);
}

void TopBar::OnWalletChanged(WalletAmount amount, const BigInteger&) {
    switch (amount) {
        case WalletAmount::Money:
            UpdateMoney();
            break;
        case WalletAmount::Crystals:
            UpdateCrystals();
            break;
        case WalletAmount::Level:
            UpdateLevel();
            break;
        case WalletAmount::Experience:
            break;
    }
}

void TopBar::OnSettingsChanged() {
    // Before the start-up chain the player's values are not read yet.
    if (!_started) return;
    UpdateMoneyProfitRate();
    UpdateMoney();
    UpdateCrystals();
    UpdateLevel();
    if (levelButton) {
        engine::Tweens::Kill(*levelButton);
        levelButton->transform().SetLocalPosition(_levelButtonRestPosition);
        levelButton->transform().SetLocalScale(_levelButtonRestScale);
        LevelButtonSway();
    }
    // A pulse under way ends at once, at rest.
    if (Motion::IsReduced()) {
        if (money) engine::Tweens::Kill(money->object(), true);
        if (crystals) engine::Tweens::Kill(crystals->object(), true);
    }
}

void TopBar::UpdateMoney() {
    if (money) money->text = DisplayedAmount::Get(Player::money()) + " " + Sprites::moneySprite;
    Testing::Instance().UpdateMoneyAndExperience();
}

void TopBar::UpdateCrystals() {
    if (crystals) crystals->text = DisplayedAmount::Get(Player::crystals()) + " " + Sprites::crystalsSprite;
}

void TopBar::UpdateLevel() {
    if (level) level->text = engine::Tr("LVL {level}", {{"level", DisplayedAmount::Get(Player::level())}});
}

void TopBar::UpdateExperience(float progress) {
    if (levelProgressbar) levelProgressbar->SetValue(progress);
    Testing::Instance().UpdateMoneyAndExperience();
}

void TopBar::ShowLevelButton() {
    if (levelButton) levelButton->SetActive(true);
}

void TopBar::HideLevelButton() {
    if (levelButton) levelButton->SetActive(false);
}

void TopBar::UpdateMoneyProfitRate() {
    if (moneyProfitRate) {
        moneyProfitRate->text = MoneyProfitRateText(IncomeOverMeasuringTime(), engine::Time::timeScale());
    }
}

std::string TopBar::MoneyProfitRateText(const BigInteger& incomeOverMeasuringTime, float timeScale) {
    // The time scale is in because super speed raises it: the rate shown is per real second.
    std::string rate;
    if (incomeOverMeasuringTime > BigInteger(std::numeric_limits<int64_t>::max())) {
        const auto wholeScale = static_cast<int64_t>(std::nearbyint(timeScale));  // halves to even
        rate =
            DisplayedAmount::Get(incomeOverMeasuringTime / INCOME_MEASURING_SECONDS * BigInteger(wholeScale));
    } else {
        const float income = static_cast<float>(incomeOverMeasuringTime.LongValue());
        rate = DisplayedAmount::Get(timeScale * (income / static_cast<float>(INCOME_MEASURING_SECONDS)));
    }
    return rate + " " + Sprites::moneySprite + "/s";
}

void TopBar::StartOrStopGetFreeCrystalsAnimation(bool start) {
    if (getFreeCrystals) getFreeCrystals->SetBool(pulseAnimationId, start);
}

void TopBar::UpdateGetFreeCrystalsButtonAnimationSpeed() {
    const float timeScale = engine::Time::timeScale();
    // A stopped clock leaves nothing to make up for.
    if (getFreeCrystals) getFreeCrystals->speed = timeScale > 0 ? 1 / timeScale : 1;
}

void TopBar::PulseMoney() {
    Pulse(money.Get());
}

void TopBar::PulseCrystals() {
    Pulse(crystals.Get());
}

void TopBar::Pulse(engine::Text* text) {
    if (!text || Motion::IsReduced()) return;
    // A pulse that starts while another runs would start from the swollen scale and come to rest
    // there: the one running ends first, back at the resting scale.
    engine::Tweens::Kill(text->object(), true);
    engine::Tweens::Scale(text->object(), PULSE_SCALE, PULSE_HALF_CYCLE_SECONDS)
        .SetLoops(PULSE_HALF_CYCLES, engine::LoopType::Yoyo)
        .SetUnscaled();
}

// Runs from start-up on, shown or hidden; each cycle starts again from where the button rests.
// With reduced motion only the label's glow stays: it beckons without moving. Like every motion of
// the interface it keeps the wall clock's pace under super speed.
void TopBar::LevelButtonAnimation() {
    if (levelButtonText) {
        engine::Tweens::Color(*levelButtonText, Colors::gold, LEVEL_BUTTON_CYCLE_SECONDS)
            .SetLoops(-1)
            .SetUnscaled();
    }
    LevelButtonSway();
}

void TopBar::LevelButtonSway() {
    if (!levelButton || Motion::IsReduced()) return;
    engine::Tweens::Scale(*levelButton, LEVEL_BUTTON_SCALE, LEVEL_BUTTON_CYCLE_SECONDS)
        .SetLoops(-1)
        .SetUnscaled();
    engine::Tweens::MoveBy(*levelButton, LEVEL_BUTTON_MOVE, LEVEL_BUTTON_CYCLE_SECONDS)
        .SetLoops(-1)
        .SetUnscaled();
}

}  // namespace game
