#include "game/mine/tunnel_simulation.h"

#include "game/foundation/big_integer.h"
#include "game/foundation/wait_for_seconds_pool.h"
#include "game/mine/tunnel.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/player.h"

namespace game {

namespace {

// Adds the rate to the unpaid amount and takes out its whole part, which is what is paid now.
BigInteger TakeWholePart(Decimal& unpaid, const Decimal& rate) {
    unpaid = unpaid + rate;
    const Decimal whole = unpaid.Truncate();
    // At a rate of 0.4 the first two ticks pay nothing; the third reaches 1.2, pays 1 and keeps
    // 0.2.
    unpaid = unpaid - whole;
    return BigInteger::ConvertFromDecimal(whole);
}

}  // namespace

void TunnelSimulation::StartWork(TunnelData& tunnelData) {
    _tunnelNumber = tunnelData.number;
    TunnelsManager::SetIncomePerSecond(tunnelData);
    work = true;
    // A routine told to stop less than a tick ago is still waiting and would find the flag set
    // again, so two routines would pay.
    if (_payments) StopRoutine(_payments);
    _payments = StartRoutine(Payments());
}

void TunnelSimulation::SimulateEffectsOfWork(Tunnel& newTunnel) {
    newTunnel.TryToMoveWorkerImmediately();
    newTunnel.TryToDestroyBlocksWithoutGain();
}

engine::Routine TunnelSimulation::Payments() {
    while (work) {
        const TunnelData* record = TunnelsManager::Instance().GetRecord(_tunnelNumber);
        if (!record) break;
        const BigInteger paidMoney =
            record->wholeIncomeOfMoneyPerSecond + TakeWholePart(money, record->incomeOfMoneyPerSecond);
        if (paidMoney > BigInteger()) TunnelsManager::Instance().PaySimulatedMoney(paidMoney);
        const BigInteger paidExperience = TakeWholePart(experience, record->incomeOfExperiencePerSecond);
        if (paidExperience > BigInteger()) Player::AddExperience(paidExperience);
        co_await WaitForSecondsPool::Get(updateFrequency, false);
    }
}

}  // namespace game
