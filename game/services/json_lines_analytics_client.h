#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/services/analytics_client.h"

namespace game {

// The desktop build's analytics: one JSON line per design event in `analytics.jsonl` of the data
// folder, {"event": text, "time": UTC time, "session": id of this run}, and where the event is
// about money or crystals, "amount" (the price paid or the amount received, in digits),
// "currency", and the wallet after it, "money" and "crystals". Each line goes to the
// system in one write as it happens, so a process that ends abruptly loses at most the event it
// was writing (a torn last line is closed off before the next run's first). Past `maxFileBytes`
// the file moves to `analytics.jsonl.1` (replacing the one before) and a new one starts.
//
// A folder that cannot take the file, or a full disk, drops events: one error line when it
// starts, one information line when events are written again; the game goes on either way.
class JsonLinesAnalyticsClient : public AnalyticsClient {
public:
    static constexpr std::string_view FILE_NAME = "analytics.jsonl";
    static constexpr int64_t MAX_FILE_BYTES = 4 * 1024 * 1024;

    explicit JsonLinesAnalyticsClient(std::string folder, int64_t maxFileBytes = MAX_FILE_BYTES);
    ~JsonLinesAnalyticsClient() override;
    JsonLinesAnalyticsClient(const JsonLinesAnalyticsClient&) = delete;
    JsonLinesAnalyticsClient& operator=(const JsonLinesAnalyticsClient&) = delete;

    // Opens the file, so that a folder that cannot take it is reported at start.
    void Initialize() override;
    using AnalyticsClient::NewDesignEvent;
    void NewDesignEvent(std::string_view eventName, const DesignEventValues& values) override;

    // The event's values as the line's members.
    static void AddValues(nlohmann::ordered_json& line, const DesignEventValues& values);

    const std::string& path() const { return _path; }
    const std::string& sessionId() const { return _sessionId; }

private:
    bool Open();
    void Close();
    bool Append(const std::string& line);
    void Fail(const std::string& why);

    std::string _path;
    int64_t _maxFileBytes;
    std::string _sessionId;
    int _fd = -1;
    int64_t _size = 0;
    bool _failing = false;
};

}  // namespace game
