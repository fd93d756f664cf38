#include "engine/prefs/json_file_preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class JsonFilePreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("stratum-json-prefs-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = dir / "settings.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    fs::path path;
};

TEST_F(JsonFilePreferencesTest, WhatWasSavedIsReadBackAndDeletionsStick) {
    {
        JsonFilePreferences prefs(path);
        prefs.Set("a", "one");
        prefs.Set("b", "two \"quoted\"");
        ASSERT_TRUE(prefs.Save());
        prefs.Delete("a");
        prefs.Set("c", "three");
        prefs.Set("d", "not saved");  // set after the last Save: lost with the process
        ASSERT_TRUE(prefs.Save());
        // Changed after the last Save, so the reopened table still holds the value from before.
        prefs.Set("d", "never flushed");
    }
    JsonFilePreferences again(path);
    EXPECT_EQ(again.Keys(), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(again.Get("b"), "two \"quoted\"");
    EXPECT_EQ(again.Get("d"), "not saved");
    EXPECT_FALSE(fs::exists(path.string() + ".new"));
}

TEST_F(JsonFilePreferencesTest, AnUnreadableFileIsMovedAsideAndTheTableStartsEmpty) {
    // The last: a text past the 1 MiB that settings may take, though it is JSON.
    const std::string huge = "{\"a\": \"" + std::string(1 << 20, 'x') + "\"}";
    for (const std::string& text :
         {std::string("{\"a\": "), std::string("[1, 2]"), std::string("{\"a\": 5}"), huge}) {
        std::ofstream(path) << text;
        LogCapture log;
        JsonFilePreferences prefs(path);
        EXPECT_TRUE(prefs.Keys().empty()) << text.substr(0, 20);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << text.substr(0, 20);
        EXPECT_FALSE(fs::exists(path)) << text.substr(0, 20);
        std::ifstream aside(path.string() + ".damaged");
        std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(kept == text);
        if (text == huge) {
            EXPECT_NE(log.Entries()[0].message.find("is more than 1 MiB"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace engine
