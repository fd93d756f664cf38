#include "game/persistence/record_json.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"

#include "game/persistence/crystals_data.h"
#include "game/persistence/double_income_data.h"
#include "game/persistence/power_ups_data.h"
#include "game/persistence/skills_data.h"
#include "game/persistence/tunnels_data.h"
#include "game/persistence/tutorial_data.h"
#include "game/persistence/upgrades_data.h"

namespace game {
namespace {

// Reads a text that must be refused into a new record and returns the reason. The expectation is
// not fatal, so if the read succeeds, the caller still goes on to compare the problem text.
template <class Record>
std::string Problem(std::string_view json) {
    Record record;
    std::string problem;
    EXPECT_FALSE(RecordJson::Read(json, record, problem)) << json;
    return problem;
}

// The seven fractional digits go down to single ticks of 100 ns, so a date that lost precision on
// its way through JSON would show.
const DateTime MARCH_FIRST = *DateTime::ParseIso("2024-03-01T10:15:30.1234567Z");

TEST(RecordJsonTest, AFreshTunnelsRecordIsWrittenExactly) {
    TunnelsData fresh;
    // A default tunnel has state 0, and its missing worker is written as null rather than left
    // out. The minimum date carries neither a fraction nor a Z.
    fresh.tunnels.push_back(TunnelData{});
    EXPECT_EQ(RecordJson::Write(fresh),
              R"({"tunnels":[{"state":0,"unlockingStartedAt":"0001-01-01T00:00:00","worker":null}]})");
}

TEST(RecordJsonTest, EveryRecordIsWrittenInDeclarationOrderAndReadsBackTheSame) {
    TunnelsData tunnels;
    tunnels.tunnels = {{TunnelState::Unlocked, DateTime::MIN_VALUE, WorkerData{14, 3}},
                       {TunnelState::UnlockingInProgress, MARCH_FIRST, std::nullopt}};
    UpgradesData upgrades;
    upgrades.upgrades = {UpgradeData(UpgradeType::Experience), UpgradeData(UpgradeType::BetterBlocks)};
    upgrades.upgrades[1].level = 7;
    SkillsData skills;
    skills.skills = {SkillData(SkillType::Bomb), SkillData(SkillType::SuperSpeed)};
    skills.skills[1].level = 2;
    skills.skills[1].endDateOfWaiting = MARCH_FIRST;
    skills.skills[1].timeLeft = 12.5;
    TutorialData tutorial;
    tutorial.shownTutorials = {TutorialStepName::DestroyingBlock, TutorialStepName::EmployingWorker};

    // Returns the text written from the record just read. Comparing texts needs no equality
    // operator on the records, and decay_t strips the const reference so that the target is a new,
    // writable object.
    auto roundTrip = [](const auto& record) {
        std::decay_t<decltype(record)> read;
        std::string problem;
        EXPECT_TRUE(RecordJson::Read(RecordJson::Write(record), read, problem)) << problem;
        return RecordJson::Write(read);
    };
    // Enums are stored as numbers, so these literals fix what existing saves mean: SuperSpeed has
    // to stay 2 and ExpEvent 4. A whole double keeps its fraction, 3 becoming 3.0, and an empty
    // lastType is null.
    const std::pair<std::string, std::string> cases[] = {
        {RecordJson::Write(tunnels),
         R"({"tunnels":[{"state":0,"unlockingStartedAt":"0001-01-01T00:00:00","worker":{"powerLevel":14,)"
         R"("speedLevel":3}},{"state":1,"unlockingStartedAt":"2024-03-01T10:15:30.1234567Z","worker":null}]})"},
        {RecordJson::Write(upgrades), R"({"upgrades":[{"type":2,"level":0},{"type":3,"level":7}]})"},
        {RecordJson::Write(skills),
         R"({"skills":[{"type":0,"level":0,"endDateOfWaiting":"0001-01-01T00:00:00","timeLeft":0.0},)"
         R"({"type":2,"level":2,"endDateOfWaiting":"2024-03-01T10:15:30.1234567Z","timeLeft":12.5}]})"},
        {RecordJson::Write(CrystalsData{MARCH_FIRST}),
         R"({"freeCrystalsWaitEndTime":"2024-03-01T10:15:30.1234567Z"})"},
        {RecordJson::Write(DoubleIncomeData{}), R"({"endTime":"0001-01-01T00:00:00"})"},
        {RecordJson::Write(tutorial), R"({"shownTutorials":[0,2],"skip":false})"},
        {RecordJson::Write(PowerUpsData{}), R"({"lastType":null,"timeLeft":0.0})"},
        {RecordJson::Write(PowerUpsData{PowerUpType::ExpEvent, 3.0}), R"({"lastType":4,"timeLeft":3.0})"},
    };
    for (const auto& [written, expected] : cases) EXPECT_EQ(written, expected);

    EXPECT_EQ(roundTrip(tunnels), RecordJson::Write(tunnels));
    EXPECT_EQ(roundTrip(upgrades), RecordJson::Write(upgrades));
    EXPECT_EQ(roundTrip(skills), RecordJson::Write(skills));
    EXPECT_EQ(roundTrip(CrystalsData{MARCH_FIRST}), RecordJson::Write(CrystalsData{MARCH_FIRST}));
    EXPECT_EQ(roundTrip(tutorial), RecordJson::Write(tutorial));
    EXPECT_EQ(roundTrip(PowerUpsData{PowerUpType::ExpEvent, 3.0}),
              RecordJson::Write(PowerUpsData{PowerUpType::ExpEvent, 3.0}));
}

TEST(RecordJsonTest, ReadingIgnoresUnknownMembersAndLeavesAbsentOnesAtTheirDefaults) {
    TunnelsData tunnels;
    std::string problem;
    // The first worker has one of its two members, so powerLevel falls back to 0 while speedLevel
    // is 4. The empty object still counts as a tunnel. Unknown members are skipped at both depths,
    // moneyPrice in a tunnel and extra in the record.
    ASSERT_TRUE(RecordJson::Read(
        R"({"tunnels":[{"worker":{"speedLevel":4},"moneyPrice":"12"},{}],"extra":[1]})", tunnels, problem))
        << problem;
    ASSERT_EQ(tunnels.tunnels.size(), 2u);
    EXPECT_EQ(tunnels.tunnels[0].state, TunnelState::Unlocked);
    ASSERT_TRUE(tunnels.tunnels[0].worker);
    EXPECT_EQ(tunnels.tunnels[0].worker->powerLevel, 0);
    EXPECT_EQ(tunnels.tunnels[0].worker->speedLevel, 4);
    EXPECT_FALSE(tunnels.tunnels[1].worker);

    // Starts from a filled record to show that reading does not merge: lastType is absent from the
    // text and so loses MoreMoney. The integer 5 is accepted for a double.
    PowerUpsData powerUps{PowerUpType::MoreMoney, 9};
    ASSERT_TRUE(RecordJson::Read(R"({"timeLeft":5})", powerUps, problem)) << problem;
    EXPECT_EQ(powerUps.lastType, std::nullopt) << "the whole record is read afresh";
    EXPECT_EQ(powerUps.timeLeft, 5.0);

    UpgradesData upgrades;
    ASSERT_TRUE(RecordJson::Read("{}", upgrades, problem));
    EXPECT_TRUE(upgrades.upgrades.empty());
}

TEST(RecordJsonTest, ATextOfAnotherShapeLeavesTheRecordAsItWasAndSaysWhy) {
    // The reason gives the path, with indexes counted from 0, then the expected form. 2147483648
    // is one above the largest 32-bit integer and -2147483649 one below the smallest. 30 February
    // looks like a date but is no day of the calendar. Null is refused for a list and for a date,
    // although a worker may be null.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "not JSON"},
        {R"({"tunnels":[)", "not JSON"},
        {"[]", "the record is not an object"},
        {R"({"tunnels":{}})", "tunnels is not an array"},
        {R"({"tunnels":null})", "tunnels is not an array"},
        {R"({"tunnels":[5]})", "tunnels[0] is not an object"},
        {R"({"tunnels":[{"state":"0"}]})", "tunnels[0].state is not a 32-bit integer"},
        {R"({"tunnels":[{"state":1.5}]})", "tunnels[0].state is not a 32-bit integer"},
        {R"({"tunnels":[{"state":3}]})", "tunnels[0].state is not a known value"},
        {R"({"tunnels":[{"state":-1}]})", "tunnels[0].state is not a known value"},
        {R"({"tunnels":[{},{"unlockingStartedAt":"2024-02-30T00:00:00"}]})",
         "tunnels[1].unlockingStartedAt is not a date-time"},
        {R"({"tunnels":[{"unlockingStartedAt":null}]})", "tunnels[0].unlockingStartedAt is not a date-time"},
        {R"({"tunnels":[{"worker":{"powerLevel":2147483648}}]})",
         "tunnels[0].worker.powerLevel is not a 32-bit integer"},
        {R"({"tunnels":[{"worker":{"powerLevel":-2147483649}}]})",
         "tunnels[0].worker.powerLevel is not a 32-bit integer"},
        {R"({"tunnels":[{"worker":[]}]})", "tunnels[0].worker is not an object"},
    };
    for (const auto& [json, reason] : cases) {
        TunnelsData tunnels;
        // The texts above hold two tunnels at the most, so a size of 3 after the failed read
        // cannot have come from them.
        tunnels.tunnels.resize(3);
        std::string problem;
        EXPECT_FALSE(RecordJson::Read(json, tunnels, problem)) << json;
        EXPECT_EQ(problem, reason) << json;
        EXPECT_EQ(tunnels.tunnels.size(), 3u) << json;
    }

    EXPECT_EQ(Problem<UpgradesData>(R"({"upgrades":[{"type":6}]})"), "upgrades[0].type is not a known value");
    EXPECT_EQ(Problem<SkillsData>(R"({"skills":[{"type":2,"timeLeft":"1"}]})"),
              "skills[0].timeLeft is not a number");
    // 7 is accepted and 8 is blamed, so the index in the path is that of the bad element.
    EXPECT_EQ(Problem<TutorialData>(R"({"shownTutorials":[7,8]})"), "shownTutorials[1] is not a known value");
    EXPECT_EQ(Problem<TutorialData>(R"({"skip":0})"), "skip is not true or false");
    EXPECT_EQ(Problem<PowerUpsData>(R"({"lastType":5})"), "lastType is not a known value");
    EXPECT_EQ(Problem<DoubleIncomeData>(R"({"endTime":20240301})"), "endTime is not a date-time");
    EXPECT_EQ(Problem<CrystalsData>(R"({"freeCrystalsWaitEndTime":"yesterday"})"),
              "freeCrystalsWaitEndTime is not a date-time");
}

TEST(RecordJsonTest, ABrokenTimeLeftIsStoredAsZeroSoTheRecordStillReads) {
    engine::LogCapture log;
    SkillsData skills;
    SkillData bomb(SkillType::Bomb);
    bomb.level = 7;
    // JSON has no notation for infinity, and an unparsable text would lose the whole record, level
    // 7 included. Write therefore puts 0.0 in its place and logs a single error; reading back adds
    // none.
    bomb.timeLeft = std::numeric_limits<double>::infinity();
    skills.skills.push_back(bomb);
    const std::string json = RecordJson::Write(skills);
    SkillsData back;
    std::string problem;
    ASSERT_TRUE(RecordJson::Read(json, back, problem)) << problem;
    ASSERT_EQ(back.skills.size(), 1u);
    EXPECT_EQ(back.skills[0].level, 7);
    EXPECT_EQ(back.skills[0].timeLeft, 0.0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
}  // namespace game
