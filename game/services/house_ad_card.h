#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Object;
class Slider;
class Text;
}  // namespace engine

namespace game {

// Our full-screen ad: a short advertisement for the game itself with a countdown of real seconds
// and a close button. The reward is earned when the countdown ends; the player closes the card
// whenever they like, before or after that. Lives on the ad canvas, hidden while no ad plays.
class HouseAdCard : public engine::Component {
public:
    // Scene widgets.
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Slider> progress;
    // Pulses once the reward is earned, to show the way back to the game.
    engine::Ref<engine::Object> closeButton;

    // Puts the card on screen: `onEarned` when `seconds` of real time have passed with it shown,
    // `onClosed` when the player closes it.
    void Show(float seconds, std::function<void()> onEarned, std::function<void()> onClosed);
    // The close button's action.
    void Close();
    // Takes the card off the screen and tells nobody (its ad was dropped).
    void Hide();
    bool isShown() const;

    void Update() override;

private:
    void Refresh();

    float _seconds = 0;
    float _left = 0;
    bool _earned = false;
    std::function<void()> _onEarned;
    std::function<void()> _onClosed;
};

}  // namespace game
