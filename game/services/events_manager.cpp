#include "game/services/events_manager.h"

#include "game/persistence/player.h"
#include "game/services/analytics_client.h"

namespace game {

namespace {

struct State {
    std::unique_ptr<AnalyticsClient> client;
    bool initialized = false;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

std::unique_ptr<AnalyticsClient> EventsManager::Install(std::unique_ptr<AnalyticsClient> client) {
    // After the swap the parameter holds the previous client, which goes back to the caller;
    // clearing the flag lets Initialize start the new one.
    std::swap(S().client, client);
    S().initialized = false;
    return client;
}

void EventsManager::Initialize() {
    if (!S().client || S().initialized) return;
    S().initialized = true;
    S().client->Initialize();
}

void EventsManager::SendAnalyticsEvent(std::string_view eventName) {
    SendAnalyticsEvent(eventName, DesignEventValues{});
}

void EventsManager::SendAnalyticsEvent(std::string_view eventName, const DesignEventValues& values) {
    if (!S().client) return;
    DesignEventValues withWallet = values;
    if (Player::InstanceIfAlive()) {
        withWallet.money = Player::money();
        withWallet.crystals = Player::crystals();
    }
    S().client->NewDesignEvent(eventName, withWallet);
}

void EventsManager::SendAnalyticsEvent(std::string_view eventName, const EventData& eventData) {
    SendAnalyticsEvent(eventName, eventData, DesignEventValues{});
}

void EventsManager::SendAnalyticsEvent(std::string_view eventName, const EventData& eventData,
                                       const DesignEventValues& values) {
    std::string text(eventName);
    for (const auto& [key, value] : eventData) text.append(":").append(value);
    SendAnalyticsEvent(text, values);
}

}  // namespace game
