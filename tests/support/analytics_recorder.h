#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/analytics_client.h"
#include "game/services/events_manager.h"

namespace game::testing {

// Takes the place of the process's analytics client while it lives and keeps every design event
// sent meanwhile, in order; the client it replaced comes back when it ends.
class AnalyticsRecorder {
public:
    AnalyticsRecorder() {
        auto client = std::make_unique<Client>();
        _client = client.get();
        _previous = EventsManager::Install(std::move(client));
    }
    ~AnalyticsRecorder() { EventsManager::Install(std::move(_previous)); }
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    const std::vector<std::string>& events() const { return _client->events; }
    // What each event was worth, in the order of events().
    const std::vector<DesignEventValues>& values() const { return _client->values; }
    int initializations() const { return _client->initializations; }
    void Clear() {
        _client->events.clear();
        _client->values.clear();
    }

private:
    struct Client : AnalyticsClient {
        std::vector<std::string> events;
        std::vector<DesignEventValues> values;
        int initializations = 0;
        void Initialize() override { ++initializations; }
        void NewDesignEvent(std::string_view eventName, const DesignEventValues& eventValues) override {
            events.emplace_back(eventName);
            values.push_back(eventValues);
        }
    };

    Client* _client = nullptr;
    std::unique_ptr<AnalyticsClient> _previous;
};

}  // namespace game::testing
