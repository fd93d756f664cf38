#include "game/simulation/player_profile.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace game {
namespace {

TEST(SessionPattern, RepeatsEveryDayFromTheFirstSessionAndCutsTheLastAtTheEndOfTheRun) {
    const SessionPattern pattern = SessionPattern::Parse(" 20:30+1h15m , 08:00+5m");
    EXPECT_EQ(pattern.ToString(), "08:00+5m,20:30+1h15m");
    // Second 0 is the start of the first session, 08:00, not midnight. So 20:30 becomes 12 h 30
    // min, or 45000 s, and the second day's 08:00 falls at 86400 s, inside the 90000 s of this
    // run.
    const std::vector<SessionPattern::Span> spans = pattern.Schedule(25 * 3600);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0].start, 0);
    EXPECT_EQ(spans[0].end, 300);
    EXPECT_EQ(spans[1].start, 12 * 3600 + 1800);
    EXPECT_EQ(spans[1].end, 13 * 3600 + 2700);
    EXPECT_EQ(spans[2].start, 24 * 3600);
    // The evening session of the second day lies past the run; one past midnight runs on.
    EXPECT_EQ(SessionPattern::Parse("23:30+1h").Schedule(3600)[0].end, 3600);
}

TEST(SessionPattern, NamesWhatIsWrongWithABadPattern) {
    // An hour of 24, a minute of 60 and the empty entry after a trailing comma all count as bad
    // form. The last case wraps past midnight: 23:00 plus 9 h ends at exactly 08:00, so sessions
    // that merely touch are refused too.
    const std::pair<const char*, const char*> cases[] = {
        {"08:5+5m", "is not HH:MM+LENGTH"},
        {"08:00", "is not HH:MM+LENGTH"},
        {"24:00+5m", "is not HH:MM+LENGTH"},
        {"08:60+5m", "is not HH:MM+LENGTH"},
        {"08:00+5x", "is not HH:MM+LENGTH"},
        {"08:00+25h", "is not HH:MM+LENGTH"},
        {"08:00+0m", "lasts no time"},
        {"08:00+5m,", "is not HH:MM+LENGTH"},
        {"08:00+1h,08:30+5m", "the session at 08:00 runs into the one at 08:30"},
        {"23:00+9h,08:00+5m", "the session at 23:00 runs into the one at 08:00"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            SessionPattern::Parse(text);
            // Reached only if Parse did not throw. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(PlayerProfile, TheShippedProfilesLoadAndABadOneIsRefusedByName) {
    for (const std::string& name : PlayerProfile::Shipped()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PlayerProfile::Load(name).name, name);
    }
    const std::string valid = R"("sessions": "08:00+5m", "buyOrder": [])";
    EXPECT_TRUE(PlayerProfile::Parse("{" + valid + "}", "mine").buyOrder.empty()) << "[] buys nothing";
    const std::pair<std::string, std::string> cases[] = {
        {R"({"buyOrder": []})", "'sessions' is missing"},
        {R"({"sessions": "08:00+5m"})", "'buyOrder' is missing"},
        {valid + R"(, "swipesPerMinut": 3)", "unknown member 'swipesPerMinut'"},
        {valid + R"(, "reactionSeconds": 0)", "'reactionSeconds' is not a number from 0.1"},
        {valid + R"(, "watchesAds": "yes")", "'watchesAds' is not true or false"},
        {valid + R"(, "adFillRate": 1.5)", "'adFillRate' is not a number from 0 to 1"},
        {R"("sessions": "08:00+5m", "buyOrder": ["drills", "hats"])", "'buyOrder' holds hats"},
        {R"("sessions": "08:00+5m", "buyOrder": ["drills", "drills"])", "'buyOrder' names drills twice"},
        {valid + R"(, "leaves": "walks")", "'leaves' is \"close\" or \"background\""},
        {R"("sessions": "8+5m", "buyOrder": [])", "'sessions': the session '8+5m'"},
        // The parser would keep the second silently.
        {valid + R"(, "adSeconds": 10, "adSeconds": 20)", "'adSeconds' is given twice"},
        // Every fault at once, in the file's order of reading.
        {R"("sessions": "08:00+5m", "watchesAds": 1, "reactionSeconds": -1, "colour": "red")",
         "'reactionSeconds' is not a number from 0.1 to 3600; 'watchesAds' is not true or false; "
         "'buyOrder' is missing (a list of drills, drillUpgrades, tunnels, upgrades, skills; [] buys "
         "nothing); unknown member 'colour'"},
        {"[1]", "not a JSON object"},
    };
    for (const auto& [members, message] : cases) {
        const std::string json =
            members.starts_with("[") || members.starts_with("{") ? members : "{" + members + "}";
        SCOPED_TRACE(json);
        try {
            PlayerProfile::Parse(json, "mine");
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            const std::string what = e.what();
            EXPECT_TRUE(what.starts_with("profile 'mine': ")) << what;
            EXPECT_NE(what.find(message), std::string::npos) << what;
        }
    }
    EXPECT_THROW(PlayerProfile::Load("nobody"), std::invalid_argument);
}

}  // namespace
}  // namespace game
