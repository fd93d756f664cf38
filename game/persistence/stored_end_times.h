#pragma once

#include "game/foundation/date_time.h"
#include "game/persistence/crystals_data.h"
#include "game/persistence/double_income_data.h"
#include "game/persistence/skills_data.h"
#include "game/persistence/tunnels_data.h"

namespace game {

// The stored times at which something running ends: double income, the free crystals' wait, each
// skill's cool-down, and each tunnel's unlocking (through its start).
class StoredEndTimes {
public:
    // A clock that reads earlier than the last commit was set back. Every end time then moves back
    // by as much, so that each keeps the time it had left at that commit and not a second more:
    // setting the clock back grants nothing. False, with nothing changed, when `now` is not before
    // `savedAt`. Times never set (MIN_VALUE) stay as they are.
    static bool KeepTimeLeftAt(DateTime savedAt, DateTime now, TunnelsData& tunnels, SkillsData& skills,
                               CrystalsData& crystals, DoubleIncomeData& doubleIncome);
};

}  // namespace game
