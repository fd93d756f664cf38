#include "game/services/house_ad_card.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/locale/language.h"
#include "engine/tween/tweens.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/persistence/motion.h"
#include "game/services/ad_network_client.h"

namespace game {

void HouseAdCard::Show(float seconds, std::function<void()> onEarned, std::function<void()> onClosed) {
    // Negative, infinite and NaN lengths become 0, which earns the reward at the first Update.
    _seconds = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    _left = _seconds;
    _earned = false;
    _onEarned = std::move(onEarned);
    _onClosed = std::move(onClosed);
    object().SetActive(true);
    Refresh();
}

void HouseAdCard::Close() {
    if (!isShown()) return;
    // Taken out before Hide clears it, and called last so that a handler that shows the card again
    // is not undone by Hide.
    std::function<void()> closed = std::move(_onClosed);
    Hide();
    CallAdHandler(closed);
}

void HouseAdCard::Hide() {
    // The pulse loops without end, so it is stopped here and the scale put back; otherwise the
    // button could keep a size from mid-pulse.
    if (closeButton) {
        engine::Tweens::Kill(*closeButton);
        closeButton->transform().SetLocalScale({1, 1, 1});
    }
    _onEarned = nullptr;
    _onClosed = nullptr;
    object().SetActive(false);
}

bool HouseAdCard::isShown() const {
    return object().activeSelf();
}

void HouseAdCard::Update() {
    if (_earned) return;
    // Real time: an ad takes as long under super speed as without it. A stalled frame counts
    // for at most the runtime's longest frame, so the reward never comes early.
    _left -= engine::Time::unscaledDeltaTime();
    if (_left <= 0) {
        _left = 0;
        _earned = true;
        if (closeButton && !Motion::IsReduced()) {
            engine::Tweens::Scale(*closeButton, 1.15f, 0.45f)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetUnscaled();
        }
        // The member is emptied before the call, so a handler that calls Show again keeps the new
        // handler it installs.
        std::function<void()> earned = std::move(_onEarned);
        _onEarned = nullptr;
        CallAdHandler(earned);
    }
    Refresh();
}

void HouseAdCard::Refresh() {
    if (countdownText) {
        countdownText->color = _earned ? engine::Color::FromRgb(0xFADA58) : engine::Color{1, 1, 1};
        countdownText->text =
            _earned ? engine::Tr("Reward earned!")
                    : engine::Tr("Reward in {seconds} s",
                                 {{"seconds", std::to_string(static_cast<int>(std::ceil(_left)))}});
    }
    if (messageText) {
        messageText->text = _earned ? engine::Msg("Close the ad to collect your reward")
                                    : engine::Msg("Watch to the end to earn your reward");
    }
    if (progress) progress->SetValueWithoutNotify(_seconds > 0 ? 1 - _left / _seconds : 1);
}

}  // namespace game
