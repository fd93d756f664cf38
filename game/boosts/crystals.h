#pragma once

#include <cstdint>

#include "engine/core/routine.h"
#include "game/foundation/big_integer.h"
#include "game/foundation/date_time.h"
#include "game/foundation/notification.h"
#include "game/foundation/singleton.h"

namespace game {

struct CrystalsData;

// Free crystals every four hours. The next claim's time is stored as an absolute UTC moment, so
// the wait runs on while the game is closed. While a claim waits and the crystals panel is
// closed, the top bar's crystals button pulses. Also answers what the workers earn in some hours,
// the money the crystals panel sells for crystals.
class Crystals : public Singleton<Crystals> {
public:
    static constexpr double freeCrystalsWaitTimeInHours = 4.0;
    // A claim can be made, and the crystals panel is closed.
    static inline Notification<> freeCrystalsWaiting;
    // The free crystals are being claimed, before they are paid.
    static inline Notification<> freeCrystalsClaimed;
    // The free crystals were paid: the next ones wait their four hours.
    static inline Notification<> freeCrystalsPaid;

    // Called once by the start-up chain, after the stored game was read.
    void OnStart();

    bool CanClaimFreeCrystals();
    // Whole seconds to the next claim, rounded up; negative while a claim is possible. A clock
    // set back never makes it more than the four hours.
    double GetTimeLeftToClaimFreeCrystals();
    // Pays a claim and starts the next wait; committed at once.
    void GetFreeCrystals(const BigInteger& crystals);
    // The money of `hours` of all tunnels' income, without the income boosts.
    static BigInteger GetIncome(int32_t hours);

private:
    CrystalsData& Data();
    // The stored end of the wait, pulled back (and saved) to four hours from `now` when the clock
    // was set back behind the claim that started it.
    DateTime WaitEndTime(DateTime now);
    void StartDelayedAnimation();
    engine::Routine DelayedAnimation();

    CrystalsData* data = nullptr;
    engine::RoutineHandle _delayedAnimation;
};

}  // namespace game
