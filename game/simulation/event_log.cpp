#include "game/simulation/event_log.h"

#include <nlohmann/json.hpp>

#include "game/foundation/date_time.h"
#include "game/foundation/time_span.h"
#include "game/services/events_manager.h"
#include "game/services/json_lines_analytics_client.h"

namespace game {

namespace {

void Write(std::ostream& out, const std::string& time, std::string_view event,
           const DesignEventValues& values) {
    nlohmann::ordered_json line;
    line["time"] = time;
    line["event"] = event;
    JsonLinesAnalyticsClient::AddValues(line, values);
    out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
}

}  // namespace

// Takes the game's design events while the log is installed.
class EventLog::Client : public AnalyticsClient {
public:
    explicit Client(std::ostream& out) : _out(out) {}
    void Initialize() override {}
    using AnalyticsClient::NewDesignEvent;
    void NewDesignEvent(std::string_view eventName, const DesignEventValues& values) override {
        Write(_out, DateTime::UtcNow().ToIsoString(), eventName, values);
    }

private:
    std::ostream& _out;
};

EventLog::EventLog(std::ostream& out) : _out(out) {
    _previous = EventsManager::Install(std::make_unique<Client>(out));
}

EventLog::~EventLog() {
    EventsManager::Install(std::move(_previous));
}

void EventLog::EndMinute(const MinuteRecord& row) {
    const std::string end = row.end.ToIsoString();
    DesignEventValues wallet;
    wallet.money = row.money;
    wallet.crystals = row.crystals;
    for (const Purchase& purchase : row.purchases) {
        if (purchase.kind != PlayerProfile::Purchase::DrillUpgrades) continue;
        DesignEventValues values = wallet;
        values.amount = purchase.price;
        values.currency = purchase.currency;
        Write(_out, end, "Drill upgrade was bought:" + purchase.item, values);
    }
    // A power-up taken is a boost the game reports only when an ad made it bigger.
    const std::string_view took = row.took;
    for (size_t at = took.find("power-up "); at != std::string_view::npos;
         at = took.find("power-up ", at + 1)) {
        const std::string_view kind = took.substr(at + 9, took.find(';', at) - (at + 9));
        Write(_out, end, "Power-up was taken:" + std::string(kind), wallet);
    }
    if (row.offlineMoney > BigInteger()) {
        DesignEventValues values = wallet;
        values.amount = row.offlineMoney;
        Write(_out, end, "Offline income was taken:" + std::to_string(row.awaySeconds) + "s", values);
    }
}

}  // namespace game
