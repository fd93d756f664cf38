#include "game/persistence/tunnels_data.h"

#include <gtest/gtest.h>

#include <string>

#include "game/mine/tunnels_manager.h"
#include "game/persistence/player.h"
#include "game/persistence/record_json.h"
#include "game/persistence/save_game.h"
#include "mine_fixture.h"

namespace game {
namespace {

// The state is written as a bare number so that unknown ones can be tried: 0 is open, 1 unlocking
// and 2 locked. The worker is pasted in as raw JSON, which lets the default be a real null and not
// a quoted word.
std::string Tunnel(int state, const std::string& startedAt, const std::string& worker = "null") {
    return R"({"state":)" + std::to_string(state) + R"(,"unlockingStartedAt":")" + startedAt +
           R"(","worker":)" + worker + "}";
}

std::string MineOf(const std::string& tunnels) {
    return R"({"tunnels":[)" + tunnels + "]}";
}

// Built from the back: the locked tunnel comes last and open ones are put before it, so 2000 gives
// 1999 open tunnels and one locked.
std::string ManyTunnels(int count) {
    std::string list = Tunnel(2, "0001-01-01T00:00:00");
    for (int i = 1; i < count; ++i) list = Tunnel(0, "2026-03-01T10:00:00Z") + "," + list;
    return MineOf(list);
}

TEST(TunnelsDataTest, StoredTunnelsThatPlayCannotWriteAreDamaged) {
    struct Case {
        const char* what;
        std::string json;
        const char* problem;  // empty for a sound record
    };
    // The year 1 start stands for "never began": it is accepted on the locked tunnel that ends
    // ManyTunnels, but not with state 1. Worker levels run from 0 to 14, and the sound mine holds
    // both ends.
    const Case cases[] = {
        {"a sound mine",
         MineOf(Tunnel(0, "2026-03-01T10:00:00Z", R"({"powerLevel":14,"speedLevel":0})") + "," +
                Tunnel(1, "2026-12-23T08:00:00Z")),
         ""},
        {"an unknown state", MineOf(Tunnel(3, "0001-01-01T00:00:00")),
         "tunnels[0].state is not a known value"},
        {"a negative state", MineOf(Tunnel(-1, "0001-01-01T00:00:00")),
         "tunnels[0].state is not a known value"},
        {"a start before the calendar", MineOf(Tunnel(1, "-001-01-01T00:00:00")),
         "tunnels[0].unlockingStartedAt is not a date-time"},
        {"a start in the far past", MineOf(Tunnel(0, "1970-01-01T00:00:00Z")),
         "tunnels[0] began unlocking at a time no clock gave"},
        {"a start in the far future", MineOf(Tunnel(1, "9999-12-31T23:59:59Z")),
         "tunnels[0] began unlocking at a time no clock gave"},
        {"an unlocking never begun", MineOf(Tunnel(1, "0001-01-01T00:00:00")),
         "tunnels[0] is unlocking but never began to"},
        {"a worker past the last level",
         MineOf(Tunnel(0, "0001-01-01T00:00:00", R"({"powerLevel":15,"speedLevel":0})")),
         "tunnels[0] has a worker upgraded past the last level"},
        {"a negative worker level",
         MineOf(Tunnel(0, "0001-01-01T00:00:00", R"({"powerLevel":0,"speedLevel":-2})")),
         "tunnels[0] has a worker upgraded past the last level"},
        {"2000 tunnels", ManyTunnels(2000), ""},
        {"2001 tunnels", ManyTunnels(2001), "the record holds 2001 tunnels, more than any game reaches"},
    };
    for (const Case& c : cases) {
        TunnelsData record;
        std::string problem;
        const bool read = RecordJson::Read(c.json, record, problem);
        // An empty problem in the table means the read must succeed, and the comparison below then
        // also requires that no message was left behind.
        EXPECT_EQ(read, std::string(c.problem).empty()) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
    }
}

using DamagedMineTest = testing::MineTest;

TEST_F(DamagedMineTest, ADamagedMineStartsFreshAndTheStoreIsKept) {
    // Only the second tunnel's start, in the year 9999, is at fault, yet the whole mine is
    // refused: tunnel 2 comes back locked and not unlocking.
    Boot(540, 960,
         {{"savedAt", "12/23/2026 08:00:00"},
          {"money", "AQA="},
          {"tunnels", MineOf(Tunnel(0, "0001-01-01T00:00:00") + "," + Tunnel(1, "9999-01-01T00:00:00Z"))}});
    EXPECT_EQ(game->log().Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(Player::money(), 256) << "the rest of the game loads";
    ASSERT_EQ(Player::tunnelsData().tunnels.size(), 2u);
    EXPECT_EQ(Player::tunnelsData().tunnels[1].state, TunnelState::LockedOrTooLowLevel);
    EXPECT_TRUE(Shown("Tunnel 2/Level gate"));
    // The commit writes the fresh mine, so it is forced before looking for the copy that keeps the
    // damaged store.
    SaveGame::ForceInstantCommit();
    EXPECT_EQ(game->store().PreservedCopies().size(), 1u);
}

}  // namespace
}  // namespace game
