#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "game/foundation/big_integer.h"

namespace game {

// A drill's two times, all multipliers included.
struct WorkerDataContainer {
    float timeToFinishUnitOfWork = 0;
    float timeToMoveThroughTunnel = 0;
};

// One tunnel with a drill as the income estimate sees it.
struct TunnelWithWorker {
    WorkerDataContainer worker;
    // The typical requirement of a block of the tunnel, at least 1.
    int32_t averageUnitsOfWorkRequiredToDestroyBlock = 1;
    // The reward of a block of the tunnel's largest requirement.
    BigInteger maxRewardForDestroyingNotSuperBlock;

    TunnelWithWorker(float timeToFinishUnitOfWork, float timeToMoveThroughTunnel, int32_t tunnelNumber,
                     const BigInteger& reward);
};

struct GainedIncome {
    BigInteger money;
    BigInteger experience;
};

// The boosts that change what the drills earn, as whole multipliers (1 while a boost is off).
struct IncomeBoosts {
    friend bool operator==(const IncomeBoosts&, const IncomeBoosts&) = default;

    // The drills' power power-up: fewer units of work a block.
    int32_t helperStronger = 1;
    int32_t moreMoney = 1;
    int32_t doubleIncome = 1;
    int32_t expEvent = 1;
};

// The expected yield of steady work: what drills earn over a span of time, passage after passage
// of eight blocks of the tunnel's typical requirement, each paying the tunnel's largest reward.
// One model serves the off-screen tunnels, the profit rate, the offline income and the income
// sold for crystals.
class Income {
public:
    static constexpr float timeInSecondsToMeasureIncome = 10000.0f;
    static constexpr int32_t MEASURING_SECONDS = static_cast<int32_t>(timeInSecondsToMeasureIncome);

    // The rule itself, without a scene: the entries in tunnel order (the experience of a block
    // counts by the entry's place in the list, not by its tunnel number), and the boosts, or
    // none at all. Negative seconds earn nothing.
    static GainedIncome Calculate(int32_t seconds, std::span<const TunnelWithWorker> entries,
                                  const std::optional<IncomeBoosts>& boosts);

    // One entry's money before the money boosts (moreMoney, doubleIncome), the drills' power
    // power-up counted when boosts are given: Calculate's money is the sum of these over its
    // entries, boosted.
    static BigInteger CalculateMoneyOfOne(int32_t seconds, const TunnelWithWorker& entry,
                                          const std::optional<IncomeBoosts>& boosts);
    // Money with the money boosts applied.
    static BigInteger BoostMoney(const BigInteger& money, const IncomeBoosts& boosts);

    // The same for the game being played: every open tunnel with a drill when `allTunnels`, else
    // `singleTunnel` alone; with `useDoubleIncome` the running boosts apply, without it none.
    static GainedIncome Calculate(int32_t seconds, bool useDoubleIncome, bool allTunnels,
                                  const std::optional<TunnelWithWorker>& singleTunnel = std::nullopt);
    // The boosts running now.
    static IncomeBoosts CurrentBoosts();
};

}  // namespace game
