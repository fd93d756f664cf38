#include "game/services/json_lines_analytics_client.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "engine/core/log.h"
#include "game/foundation/date_time.h"

namespace game {

namespace {

// Four 32-bit draws, each padded to eight hex digits (0x1f becomes "0000001f"), so the id is 32
// characters long whatever the values.
std::string NewSessionId() {
    std::random_device device;
    std::string id;
    char digits[9];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(device()));
        id += digits;
    }
    return id;
}

}  // namespace

void JsonLinesAnalyticsClient::AddValues(nlohmann::ordered_json& line, const DesignEventValues& values) {
    if (values.amount) {
        line["amount"] = values.amount->ToString();
        line["currency"] = values.currency == CurrencyType::Money ? "Money" : "Crystals";
    }
    if (values.money) line["money"] = values.money->ToString();
    if (values.crystals) line["crystals"] = values.crystals->ToString();
}

JsonLinesAnalyticsClient::JsonLinesAnalyticsClient(std::string folder, int64_t maxFileBytes)
    : _path((std::filesystem::path(std::move(folder)) / FILE_NAME).string()),
      _maxFileBytes(maxFileBytes),
      _sessionId(NewSessionId()) {}

JsonLinesAnalyticsClient::~JsonLinesAnalyticsClient() {
    Close();
}

void JsonLinesAnalyticsClient::Initialize() {
    Open();
}

void JsonLinesAnalyticsClient::NewDesignEvent(std::string_view eventName, const DesignEventValues& values) {
    nlohmann::ordered_json line;
    line["event"] = eventName;
    line["time"] = DateTime::UtcNow().ToIsoString();
    line["session"] = _sessionId;
    AddValues(line, values);
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    if (!Open()) return;
    if (_size > 0 && _size + static_cast<int64_t>(text.size()) > _maxFileBytes) {
        Close();
        const std::string previous = _path + ".1";
        if (std::rename(_path.c_str(), previous.c_str()) != 0) {
            Fail("cannot move it to '" + previous + "': " + std::strerror(errno));
            return;
        }
        if (!Open()) return;
    }
    if (!Append(text)) return;
    if (_failing) {
        _failing = false;
        engine::Log::Info("Analytics events are written to '" + _path + "' again.");
    }
}

bool JsonLinesAnalyticsClient::Open() {
    if (_fd >= 0) return true;
    _fd = open(_path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    struct stat info {};
    if (_fd < 0 || fstat(_fd, &info) != 0) {
        Fail(std::strerror(errno));
        return false;
    }
    _size = info.st_size;
    // A line torn by an earlier end (or a full disk) is closed off, so every later line is whole.
    char last = '\n';
    // Reading the last byte is why the file is opened for reading as well as appending.
    if (_size > 0 && pread(_fd, &last, 1, _size - 1) == 1 && last != '\n') {
        if (!Append("\n")) return false;
    }
    return true;
}

void JsonLinesAnalyticsClient::Close() {
    if (_fd >= 0) close(_fd);
    _fd = -1;
}

bool JsonLinesAnalyticsClient::Append(const std::string& line) {
    const ssize_t written = write(_fd, line.data(), line.size());
    if (written == static_cast<ssize_t>(line.size())) {
        _size += written;
        return true;
    }
    // The reason is taken before ftruncate can overwrite errno. _size still holds the length
    // before this write, which is where the file is cut back to.
    std::string why = written < 0 ? std::strerror(errno) : "the disk is full";
    // A partial line is taken back where the file allows it; otherwise the next opening closes
    // it off.
    if (written > 0 && ftruncate(_fd, _size) != 0) why += ", a partial line is left";
    Fail(why);
    return false;
}

void JsonLinesAnalyticsClient::Fail(const std::string& why) {
    // Closing comes before the early return, so repeated failures release the descriptor too.
    Close();
    if (_failing) return;
    _failing = true;
    engine::Log::Error("Analytics events cannot be written to '" + _path + "' (" + why +
                       "); they are dropped until it can be written again.");
}

}  // namespace game
