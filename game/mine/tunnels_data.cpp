#include "game/mine/tunnels_data.h"

#include "game/mine/worker_statistics.h"

namespace game {

namespace {
// The window of starts the game's clock can give, with room for a clock set a century off.
const DateTime EARLIEST_START = *DateTime::ParseIso("2000-01-01T00:00:00Z");
const DateTime LATEST_START = *DateTime::ParseIso("2200-01-01T00:00:00Z");

bool IsLevel(int32_t level) {
    return level >= 0 && level <= WorkerStatistics::MAX_UPGRADE_LEVEL;
}
}  // namespace

std::string TunnelData::FindDamage(const TunnelData& tunnel) {
    const DateTime start = tunnel.unlockingStartedAt;
    if (start == DateTime::MIN_VALUE) {
        if (tunnel.state == TunnelState::UnlockingInProgress) return "is unlocking but never began to";
    } else if (start < EARLIEST_START || start >= LATEST_START) {
        return "began unlocking at a time no clock gave";
    }
    // Levels past the last upgrade would make the drill's times negative.
    if (tunnel.worker && !(IsLevel(tunnel.worker->powerLevel) && IsLevel(tunnel.worker->speedLevel)))
        return "has a worker upgraded past the last level";
    return {};
}

std::string TunnelsData::FindDamage(const TunnelsData& mine) {
    if (mine.tunnels.size() > static_cast<size_t>(MAX_TUNNELS))
        return "holds " + std::to_string(mine.tunnels.size()) + " tunnels, more than any game reaches";
    return {};
}

}  // namespace game
