#include "engine/core/log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace engine {

namespace {
Log::Sink sink;
LogLevel minimumLevel = LogLevel::Info;
LogLevel terminalLevel = LogLevel::Info;
std::FILE* file = nullptr;
// A line at a time, from any thread: the store's writer thread logs its failures too. Recursive,
// so a sink may log.
std::recursive_mutex writing;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "";
}

// The machine's time in UTC to the millisecond, as 2027-01-04T20:53:23.125Z: the log is read
// beside other logs of the machine, so it keeps the wall's time, not the game's (which a run may
// shift or make virtual).
std::string Timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}
}  // namespace

void Log::Debug(std::string_view message) {
    Write(LogLevel::Debug, message);
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    if (level < minimumLevel) return;
    const std::lock_guard<std::recursive_mutex> lock(writing);
    if (file) {
        std::fprintf(file, "%s [%s] %.*s\n", Timestamp().c_str(), Prefix(level),
                     static_cast<int>(message.size()), message.data());
        std::fflush(file);  // rare lines; the last ones before a crash are the ones wanted
    }
    if (sink) {
        sink(level, message);
        return;
    }
    if (level < terminalLevel) return;
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink newSink) {
    Sink old = std::move(sink);
    sink = std::move(newSink);
    return old;
}

bool Log::WriteToFile(const std::string& path) {
    // The previous run's log is kept beside it, so a run that went wrong can still be read after
    // the game was started again.
    std::rename(path.c_str(), (path + ".1").c_str());
    if (file) std::fclose(file);
    file = std::fopen(path.c_str(), "w");
    // After a failed open the handle is null, and Write simply skips the file.
    return file != nullptr;
}

void Log::SetMinimumLevel(LogLevel level) {
    minimumLevel = level;
}

void Log::SetTerminalLevel(LogLevel level) {
    terminalLevel = level;
}

LogCapture::LogCapture() {
    // The sink captures this, so the capture must stay at its address while installed. The text is
    // copied because the view may not outlive the call.
    _previous = Log::SetSink([this](LogLevel level, std::string_view message) {
        _entries.push_back({level, std::string(message)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    // Matches the whole text exactly, not a part of it.
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.level == level && e.message == message; });
}

size_t LogCapture::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.level == level; }));
}

}  // namespace engine
