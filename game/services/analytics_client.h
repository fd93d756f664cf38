#pragma once

#include <string_view>

namespace game {

// The analytics service's client library as the game uses it: started once, then told one design
// event at a time. The game never waits for it nor reads anything back, so sending must neither
// fail visibly nor hold up a frame. A phone build puts its service's library behind this; the
// desktop build writes the events to a file (JsonLinesAnalyticsClient).
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    virtual void Initialize() = 0;
    // A short text whose parts are separated by ":", such as "Level was added:7".
    virtual void NewDesignEvent(std::string_view eventName) = 0;
};

}  // namespace game
