#pragma once

#include <memory>
#include <ostream>
#include <string_view>

#include "game/services/analytics_client.h"
#include "game/simulation/economy_log.h"

namespace game {

// One JSON line per event of a simulated run: every design event the game sends, under the names
// of analytics.jsonl and with the same values (price or amount, currency, the wallet after), at
// the simulated time it happened; and, at the end of their minute, what the game does not report
// itself: drill upgrades bought and offline income taken (with the absence it paid for).
class EventLog {
public:
    explicit EventLog(std::ostream& out);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // The rest of a minute's events, from its row.
    void EndMinute(const MinuteRecord& row);

private:
    class Client;

    std::ostream& _out;
    std::unique_ptr<AnalyticsClient> _previous;
};

}  // namespace game
