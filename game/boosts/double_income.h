#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/foundation/big_integer.h"
#include "game/foundation/date_time.h"
#include "game/foundation/singleton.h"

namespace game {

class DoubleIncomeDisplay;
struct DoubleIncomeData;

// Doubled income from blocks for four hours per watched ad, banked up to twelve. The end is an
// absolute UTC moment, so double income runs on while the game is closed, and the income of an
// absence is doubled for the part of it that double income covered. Keeps the main screen's
// little display up to date.
class DoubleIncome : public Singleton<DoubleIncome> {
public:
    // The most hours that can be banked, and the hours an ad adds, as the economy has them.
    static double maxTimeInHours();
    static double hoursAddedAfterWatchingAd();
    static constexpr double minutesAddedAfterWatchingAdForTesting = 2.0;
    static constexpr int32_t multiplierAfterWatchingAd = 2;
    static constexpr int32_t startMultiplier = 1;
    // Real seconds between two refreshes of the display.
    static constexpr float updateFrequency = 60.0f;

    // Set in the scene; none without one.
    engine::Ref<DoubleIncomeDisplay> display;

    // Called once by the start-up chain, after the stored game was read.
    void OnStart();
    // The watch-ad button's action: four more hours once the ad was watched to the end.
    void WatchAd();
    // 2 while double income runs, else 1.
    int32_t GetMultiplier();
    // The money of an absence of `offlineTime` whole seconds, doubled for the part of it that
    // double income covered.
    BigInteger MultiplyOfflineIncome(const BigInteger& income, int32_t offlineTime);

    // The factor of an absence of `offlineTime` seconds ending `now`, with double income ending
    // (or having ended) at `endTime`: 2 when it runs now, 1 + the covered share of the absence
    // when it ended during it, else 1. It assumes double income ran throughout the part of the
    // absence before its end.
    static float OfflineMultiplier(DateTime endTime, DateTime now, int32_t offlineTime);
    // The test panel's switch of shorter times: an ad adds two minutes instead of four hours, to
    // watch double income end without waiting for it.
    static bool IsShorterTimeOn();

private:
    DoubleIncomeData& Data();
    // The stored end, pulled back (and saved) to twelve hours from `now` when the clock was set
    // back behind the ads that banked it: no clock change banks more than the twelve hours.
    DateTime EndTime(DateTime now);
    bool IsOn();
    void AddTime();
    void StartDisplay();
    engine::Routine UpdateTimeLeft();
    void UpdateUI();
    void OnMultiplierChanged();
    // Real seconds to the end; 0 once it is over.
    float SecondsLeft();

    DoubleIncomeData* data = nullptr;
    engine::RoutineHandle _display;
};

}  // namespace game
