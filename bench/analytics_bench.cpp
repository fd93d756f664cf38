#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/temporary_folder.h"
#include "engine/core/log.h"
#include "game/services/json_lines_analytics_client.h"

namespace {

namespace fs = std::filesystem;
using game::JsonLinesAnalyticsClient;

// What one event costs the frame that sends it: its line built and handed to the system.
void BM_EventWritten(benchmark::State& state) {
    bench::TemporaryFolder folder;
    JsonLinesAnalyticsClient client(folder.path().string());
    client.Initialize();
    for (auto _ : state) client.NewDesignEvent("Chances For Super Block upgrade was bought");
}
BENCHMARK(BM_EventWritten);

// The same with the file moved aside every few dozen lines, so the moves are part of the figure.
void BM_EventWrittenWithRotation(benchmark::State& state) {
    bench::TemporaryFolder folder;
    JsonLinesAnalyticsClient client(folder.path().string(), 4096);
    client.Initialize();
    for (auto _ : state) client.NewDesignEvent("Chances For Super Block upgrade was bought");
}
BENCHMARK(BM_EventWrittenWithRotation);

// A full disk: every event tries and is dropped, with its error said only once.
void BM_EventDroppedOnAFullDisk(benchmark::State& state) {
    bench::TemporaryFolder folder;
    fs::create_symlink("/dev/full", folder.path() / JsonLinesAnalyticsClient::FILE_NAME);
    engine::LogCapture quiet;
    JsonLinesAnalyticsClient client(folder.path().string());
    client.Initialize();
    for (auto _ : state) client.NewDesignEvent("Chances For Super Block upgrade was bought");
}
BENCHMARK(BM_EventDroppedOnAFullDisk);

}  // namespace
