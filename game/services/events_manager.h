#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class AnalyticsClient;
struct DesignEventValues;

// Sends design events through the process's analytics client, which the application installs at
// start (tests install a recorder). With none installed, events go nowhere. Features do not call
// this directly: EventsManagerMethods has one operation per reported fact.
class EventsManager {
public:
    // Values in the order they were added; the keys only name them for the reader of the code.
    using EventData = std::vector<std::pair<std::string, std::string>>;

    // Makes `client` the current one (none with nullptr) and hands back the one it replaces.
    static std::unique_ptr<AnalyticsClient> Install(std::unique_ptr<AnalyticsClient> client);
    // Starts the current client; once per client, however often it is called.
    static void Initialize();

    // The wallet after the event goes with it; `values` adds what it cost or brought.
    static void SendAnalyticsEvent(std::string_view eventName);
    static void SendAnalyticsEvent(std::string_view eventName, const DesignEventValues& values);
    // `eventName`, then ":" and each value in turn: ("Level was added", {{"level", "7"}}) sends
    // "Level was added:7".
    static void SendAnalyticsEvent(std::string_view eventName, const EventData& eventData);
    static void SendAnalyticsEvent(std::string_view eventName, const EventData& eventData,
                                   const DesignEventValues& values);
};

}  // namespace game
