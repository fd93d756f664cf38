#include "game/services/house_ad_card.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/services/ad_network_client.h"

namespace game {

void HouseAdCard::Show(float seconds, std::function<void()> onEarned, std::function<void()> onClosed) {
    seconds_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    left_ = seconds_;
    earned_ = false;
    onEarned_ = std::move(onEarned);
    onClosed_ = std::move(onClosed);
    object().SetActive(true);
    Refresh();
}

void HouseAdCard::Close() {
    if (!isShown()) return;
    std::function<void()> closed = std::move(onClosed_);
    Hide();
    CallAdHandler(closed);
}

void HouseAdCard::Hide() {
    if (closeButton) {
        engine::Tweens::Kill(*closeButton);
        closeButton->transform().SetLocalScale({1, 1, 1});
    }
    onEarned_ = nullptr;
    onClosed_ = nullptr;
    object().SetActive(false);
}

bool HouseAdCard::isShown() const {
    return object().activeSelf();
}

void HouseAdCard::Update() {
    if (earned_) return;
    // Real time: an ad takes as long under super speed as without it. A stalled frame counts
    // for at most the runtime's longest frame, so the reward never comes early.
    left_ -= engine::Time::unscaledDeltaTime();
    if (left_ <= 0) {
        left_ = 0;
        earned_ = true;
        if (closeButton) {
            engine::Tweens::Scale(*closeButton, 1.15f, 0.45f)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetUnscaled();
        }
        std::function<void()> earned = std::move(onEarned_);
        onEarned_ = nullptr;
        CallAdHandler(earned);
    }
    Refresh();
}

void HouseAdCard::Refresh() {
    if (countdownText) {
        countdownText->color = earned_ ? engine::Color::FromRgb(0xFADA58) : engine::Color{1, 1, 1};
        countdownText->text = earned_
                                  ? "Reward earned!"
                                  : "Reward in " + std::to_string(static_cast<int>(std::ceil(left_))) + " s";
    }
    if (messageText) {
        messageText->text =
            earned_ ? "Close the ad to collect your reward" : "Watch to the end to earn your reward";
    }
    if (progress) progress->SetValueWithoutNotify(seconds_ > 0 ? 1 - left_ / seconds_ : 1);
}

}  // namespace game
