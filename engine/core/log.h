#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug lines are developer traces, dropped unless the minimum level is lowered.
enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Logging of information and errors. Messages go to stderr unless a sink is installed; tests
// install one (see LogCapture) to read what was logged.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink and returns the previous one; an empty sink restores stderr.
    static Sink SetSink(Sink sink);
    // Every message is also written to this file from now on, each line after its time (UTC, to
    // the millisecond); its previous content moves to `path` + ".1". False when the file cannot
    // be made.
    static bool WriteToFile(const std::string& path);
    // Messages below this level are dropped before reaching the sink.
    static void SetMinimumLevel(LogLevel level);
    // Messages below this level still reach the log file and an installed sink, but not the
    // terminal (stderr). Info at start.
    static void SetTerminalLevel(LogLevel level);
};

// Collects every message logged while it lives; restores the previous sink when it ends.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return _entries; }
    bool Contains(LogLevel level, std::string_view message) const;
    size_t Count(LogLevel level) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<Entry> _entries;
    Log::Sink _previous;
};

}  // namespace engine
