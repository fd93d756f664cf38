#include "game/persistence/stored_end_times.h"

#include <algorithm>
#include <cstdint>

namespace game {

namespace {

void MoveBack(DateTime& time, int64_t ticks) {
    if (time == DateTime::MIN_VALUE) return;
    time = DateTime(std::max<int64_t>(time.Ticks() - ticks, 0), time.Kind());
}

}  // namespace

bool StoredEndTimes::KeepTimeLeftAt(DateTime savedAt, DateTime now, TunnelsData& tunnels, SkillsData& skills,
                                    CrystalsData& crystals, DoubleIncomeData& doubleIncome) {
    if (savedAt == DateTime::MIN_VALUE || !(now < savedAt)) return false;
    const int64_t back = (savedAt - now).Ticks();
    for (TunnelData& tunnel : tunnels.tunnels) {
        if (tunnel.state == TunnelState::UnlockingInProgress) MoveBack(tunnel.unlockingStartedAt, back);
    }
    for (SkillData& skill : skills.skills) MoveBack(skill.endDateOfWaiting, back);
    MoveBack(crystals.freeCrystalsWaitEndTime, back);
    MoveBack(doubleIncome.endTime, back);
    return true;
}

}  // namespace game
