#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "game/services/json_lines_analytics_client.h"

namespace {

namespace fs = std::filesystem;
using game::JsonLinesAnalyticsClient;

// A data folder of its own on the disk the system gives for temporary files.
class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "stratum-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory");
        _path = pattern;
    }
    ~Folder() { fs::remove_all(_path); }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

// What one event costs the frame that sends it: its line built and handed to the system.
void BM_EventWritten(benchmark::State& state) {
    Folder folder;
    JsonLinesAnalyticsClient client(folder.path().string());
    client.Initialize();
    for (auto _ : state) client.NewDesignEvent("Chances For Super Block upgrade was bought");
}
BENCHMARK(BM_EventWritten);

// The same with the file moved aside every few dozen lines, so the moves are part of the figure.
void BM_EventWrittenWithRotation(benchmark::State& state) {
    Folder folder;
    JsonLinesAnalyticsClient client(folder.path().string(), 4096);
    client.Initialize();
    for (auto _ : state) client.NewDesignEvent("Chances For Super Block upgrade was bought");
}
BENCHMARK(BM_EventWrittenWithRotation);

// A full disk: every event tries and is dropped, with its error said only once.
void BM_EventDroppedOnAFullDisk(benchmark::State& state) {
    Folder folder;
    fs::create_symlink("/dev/full", folder.path() / JsonLinesAnalyticsClient::FILE_NAME);
    engine::LogCapture quiet;
    JsonLinesAnalyticsClient client(folder.path().string());
    client.Initialize();
    for (auto _ : state) client.NewDesignEvent("Chances For Super Block upgrade was bought");
}
BENCHMARK(BM_EventDroppedOnAFullDisk);

}  // namespace
