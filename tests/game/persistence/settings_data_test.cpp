#include "game/persistence/settings_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

TEST(SettingsDataTest, EverySettingSurvivesItsJson) {
    SettingsData changed;
    changed.soundEffects = false;
    changed.soundEffectsVolume = 0.25f;
    changed.music = false;
    changed.musicVolume = 1;
    changed.numberNotation = NumberNotation::Scientific;
    changed.reducedMotion = true;
    changed.batterySaver = true;
    changed.textSize = 140;
    changed.language = "pt_BR";
    std::vector<std::string> problems;
    EXPECT_EQ(SettingsData::FromJson(changed.ToJson(), problems), changed);
    EXPECT_EQ(SettingsData::FromJson(SettingsData{}.ToJson(), problems), SettingsData{});
    EXPECT_TRUE(problems.empty());
}

// A bad member costs only itself: the others are read, it keeps its default and is named.
TEST(SettingsDataTest, AMemberThatCannotBeUsedKeepsItsDefaultAndIsNamed) {
    const struct {
        std::string json;
        std::string problem;
    } cases[] = {
        {R"({"music":false,"musicVolume":1.5})", "musicVolume"},
        {R"({"music":false,"musicVolume":-0.1})", "musicVolume"},
        {R"({"music":false,"soundEffects":"yes"})", "soundEffects"},
        {R"({"music":false,"numberNotation":"roman"})", "numberNotation"},
        {R"({"music":false,"batterySaver":1})", "batterySaver"},
        {R"({"music":false,"textSize":130})", "textSize"},
        {R"({"music":false,"textSize":"140"})", "textSize"},
        {R"({"music":false,"language":"pt"})", "language"},
        {R"({"music":false,"language":"../../etc/passwd"})", "language"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        const SettingsData read = SettingsData::FromJson(c.json, problems);
        EXPECT_FALSE(read.music) << c.json;
        SettingsData expected;
        expected.music = false;
        EXPECT_EQ(read, expected) << c.json;
        ASSERT_EQ(problems.size(), 1u) << c.json;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
    std::vector<std::string> problems;
    EXPECT_EQ(SettingsData::FromJson("not json", problems), SettingsData{});
    EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
}  // namespace game
