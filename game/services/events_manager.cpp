/*
 * Holds the process's one analytics client and hands it each event as a single text; without a
 * client, events are dropped.
 */
#include "game/services/events_manager.h"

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
    if (S().client) S().client->NewDesignEvent(eventName);
}

void EventsManager::SendAnalyticsEvent(std::string_view eventName, const EventData& eventData) {
    std::string text(eventName);
    for (const auto& [key, value] : eventData) text.append(":").append(value);
    SendAnalyticsEvent(text);
}

}  // namespace game
