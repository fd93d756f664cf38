#include "game/services/json_lines_analytics_client.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;

// A last line without a newline is returned too, which the torn line test relies on. A file that
// cannot be opened gives an empty list.
std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class JsonLinesAnalyticsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "stratum-analytics-XXXXXX").string();
        // mkdtemp replaces the six X characters in place with a unique ending, so it needs the
        // string's own writable buffer.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // 2030-01-02 03:04:05.25 UTC
        engine::Clock::UseVirtual(
            std::chrono::system_clock::time_point(std::chrono::milliseconds(1893553445250)));
    }
    // The virtual clock is shared by the whole process, so it is put back for the tests that
    // follow.
    void TearDown() override {
        engine::Clock::UseSystem();
        fs::remove_all(dir);
    }
    fs::path File() const { return dir / JsonLinesAnalyticsClient::FILE_NAME; }

    fs::path dir;
};

TEST_F(JsonLinesAnalyticsClientTest, EachEventIsOneLineInTheFileAsSoonAsItIsSent) {
    JsonLinesAnalyticsClient client(dir.string());
    client.Initialize();
    EXPECT_TRUE(fs::exists(File()));
    client.NewDesignEvent("Level was added:7");
    engine::Clock::Advance(std::chrono::seconds(2));
    client.NewDesignEvent("Ad was seeen: \"Offline\" Income");

    // Read while the client still holds the file: nothing waits in the process for a flush.
    const auto lines = Lines(File());
    ASSERT_EQ(lines.size(), 2u);
    const auto first = nlohmann::json::parse(lines[0]);
    // Comparing the whole object means that an additional member would fail as well as a missing
    // one.
    EXPECT_EQ(first, (nlohmann::json{{"event", "Level was added:7"},
                                     {"time", "2030-01-02T03:04:05.25Z"},
                                     {"session", client.sessionId()}}));
    EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "Ad was seeen: \"Offline\" Income");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["time"], "2030-01-02T03:04:07.25Z");
    EXPECT_EQ(client.sessionId().size(), 32u);

    // The next run appends under its own session.
    JsonLinesAnalyticsClient next(dir.string());
    // This client is never initialized by the test: sending an event is enough to open the file
    // and append to it.
    next.NewDesignEvent("Skill reset was used");
    ASSERT_EQ(Lines(File()).size(), 3u);
    EXPECT_NE(nlohmann::json::parse(Lines(File())[2])["session"], client.sessionId());
}

TEST_F(JsonLinesAnalyticsClientTest, AnEventAboutMoneyCarriesItsAmountAndTheWalletAfterIt) {
    JsonLinesAnalyticsClient client(dir.string());
    DesignEventValues values;
    values.amount = BigInteger("123456789012345678901234567890", 10);
    values.currency = CurrencyType::Crystals;
    values.money = BigInteger(7);
    values.crystals = BigInteger(0);
    client.NewDesignEvent("Skill reset was used", values);
    client.NewDesignEvent("Level was added:2");
    const auto lines = Lines(File());
    ASSERT_EQ(lines.size(), 2u);
    const nlohmann::json paid = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(paid["amount"], "123456789012345678901234567890") << "amounts past any float, as digits";
    EXPECT_EQ(paid["currency"], "Crystals");
    EXPECT_EQ(paid["money"], "7");
    EXPECT_EQ(paid["crystals"], "0");
    EXPECT_FALSE(nlohmann::json::parse(lines[1]).contains("amount"));
}

TEST_F(JsonLinesAnalyticsClientTest, APassedSizeMovesTheFileAsideAndStartsANewOne) {
    // A line here takes a little over 100 bytes, so 400 bytes hold three. Twelve events therefore
    // move the file aside several times, and the oldest ones are lost.
    JsonLinesAnalyticsClient client(dir.string(), 400);
    for (int i = 1; i <= 12; ++i) client.NewDesignEvent("Tunnel was unlocked:" + std::to_string(i));

    const auto older = Lines(dir / "analytics.jsonl.1");
    const auto current = Lines(File());
    EXPECT_LE(fs::file_size(File()), 400u);
    EXPECT_LE(fs::file_size(dir / "analytics.jsonl.1"), 400u);
    ASSERT_FALSE(older.empty());
    ASSERT_FALSE(current.empty());
    // The newest events, in order across the two files, each line whole.
    std::vector<std::string> events;
    for (const auto& lines : {older, current}) {
        for (const auto& line : lines) events.push_back(nlohmann::json::parse(line)["event"]);
    }
    EXPECT_EQ(events.back(), "Tunnel was unlocked:12");
    for (size_t i = 1; i < events.size(); ++i) {
        // The numbers must run up to 12 without a gap. With six events left, index 1 expects 12 -
        // 6 + 1 + 1 = 8, the one after 7.
        EXPECT_EQ(events[i], "Tunnel was unlocked:" + std::to_string(12 - events.size() + 1 + i));
    }
}

TEST_F(JsonLinesAnalyticsClientTest, AFolderThatCannotTakeTheFileDropsEventsWithOneErrorLine) {
    const fs::path notAFolder = dir / "file";
    // An ordinary file stands where the folder should be, so nothing can be created beneath it.
    std::ofstream(notAFolder) << "x";
    LogCapture log;
    JsonLinesAnalyticsClient client(notAFolder.string());
    client.Initialize();
    for (int i = 0; i < 5; ++i) client.NewDesignEvent("Super block was destroyed");
    // Initialize and five events all meet the same obstacle, yet it is logged once, so a lasting
    // failure does not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Entries().at(0).message.find("analytics.jsonl"), std::string::npos);
}

TEST_F(JsonLinesAnalyticsClientTest, AFullDiskDropsEventsUntilThereIsRoomAgain) {
    // On Linux /dev/full can be opened, but each write to it fails as if the disk had no space
    // left.
    fs::create_symlink("/dev/full", File());
    LogCapture log;
    JsonLinesAnalyticsClient client(dir.string());
    client.Initialize();
    client.NewDesignEvent("Worker was hired:1");
    client.NewDesignEvent("Worker was hired:2");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);

    // This removes the link and not the device. The next event has to open the path again, which
    // creates an ordinary file.
    fs::remove(File());
    client.NewDesignEvent("Worker was hired:3");
    client.NewDesignEvent("Worker was hired:4");
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "Analytics events are written to '" + File().string() + "' again."));
    const auto lines = Lines(File());
    // Events 1 and 2 were dropped and not kept for later, so the file starts with the third.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "Worker was hired:3");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(JsonLinesAnalyticsClientTest, ALineTornByAnAbruptEndIsClosedOffBeforeTheNextEvent) {
    // The second line has no newline at its end, as when a process stops in the middle of writing.
    std::ofstream(File()) << "{\"event\":\"Level was added:2\"}\n{\"event\":\"Level was ad";
    JsonLinesAnalyticsClient client(dir.string());
    client.NewDesignEvent("Level was added:3");
    const auto lines = Lines(File());
    // The fragment stays as a line of its own. Without a newline before it, the new event would be
    // joined to the fragment and neither could be parsed.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "{\"event\":\"Level was ad");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["event"], "Level was added:3");
}

}  // namespace
}  // namespace game
