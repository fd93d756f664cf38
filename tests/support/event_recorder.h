#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/foundation/event_manager.h"
#include "game/foundation/notification.h"
#include "game/persistence/player.h"
#include "game/persistence/wallet.h"

namespace game::testing {

// Hears one event of the bus, a notification, or one of the wallet's amounts change, counts it and runs
// `onHeard` at that moment, so a test can look at what was in place then.
class EventRecorder : public engine::Component {
public:
    int heard = 0;
    std::function<void()> onHeard;

    static EventRecorder* Listen(const std::string& eventName, std::function<void()> onHeard = {}) {
        EventRecorder* recorder = Make("Recorder of " + eventName, std::move(onHeard));
        EventManager::AddListener(eventName, Listener::Of(recorder, &EventRecorder::Hear));
        return recorder;
    }

    // Among the first stage's listeners, after those that subscribed before it.
    static EventRecorder* Listen(Notification<>& fact, std::function<void()> onHeard = {}) {
        EventRecorder* recorder = Make("Recorder of a notification", std::move(onHeard));
        fact.Subscribe(Listener::Of(recorder, &EventRecorder::Hear));
        return recorder;
    }

    // Among the game's own reactions, after those that subscribed before it.
    static EventRecorder* ListenToWallet(WalletAmount amount, std::function<void()> onHeard = {}) {
        EventRecorder* recorder = Make("Recorder of the wallet", std::move(onHeard));
        recorder->_amount = amount;
        Player::HearWallet(WalletListener::Of(recorder, &EventRecorder::HearWallet));
        return recorder;
    }

    void Hear() {
        ++heard;
        if (onHeard) onHeard();
    }

private:
    static EventRecorder* Make(const std::string& name, std::function<void()> onHeard) {
        auto* recorder = engine::Object::Create(name)->AddComponent<EventRecorder>();
        recorder->onHeard = std::move(onHeard);
        return recorder;
    }
    void HearWallet(WalletAmount amount, const BigInteger&) {
        if (amount == _amount) Hear();
    }

    WalletAmount _amount = WalletAmount::Money;
};

}  // namespace game::testing
