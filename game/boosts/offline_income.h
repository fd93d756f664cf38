#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/foundation/big_integer.h"
#include "game/foundation/date_time.h"
#include "game/foundation/notification.h"
#include "game/foundation/singleton.h"
#include "game/mine/income.h"

namespace game {

// What the drills earned while the game was closed or in the background, offered on return in
// the offline-income panel: half the estimated money (more where double income ran meanwhile)
// and the experience in full; an ad doubles the money.
//
// An offer pays once: its money once, by the panel's take or by the ad, and its experience once,
// at the first tap, however often the ad for doubling is closed early and tapped again. Every
// claim is committed at once, so a game ended right after it neither loses it nor offers the same
// absence again.
class OfflineIncome : public Singleton<OfflineIncome> {
public:
    static constexpr int32_t incomeDivder = 2;
    // A return from the background after this many seconds or fewer offers nothing.
    static constexpr int32_t minOfflineTimeInSecondsToCalculateOfflineIncome = 10;
    // An absence's income is offered: the money's text, the time's text, and whether there is any
    // money at all.
    static inline Notification<const std::string&, const std::string&, bool> offered;

    // Called by the start-up chain when the game was played before: offers the time since the
    // last commit.
    void OnStart();
    // Works out the offer for an absence of `offlineTime` seconds and opens the panel with it.
    void ShowPanel(int32_t offlineTime);
    // Pays the offer: its money, or with `doubleIt` twice its money once an ad was watched to the
    // end (then `onAdFinished` runs); its experience at once. False when the offer's money was
    // paid already, and nothing happens.
    bool Take(bool doubleIt, std::function<void()> onAdFinished);

    void OnApplicationPause(bool paused) override;

    // The estimate of the last offer, and the money it offers.
    const GainedIncome& income() const { return _income; }
    const BigInteger& money() const { return _money; }
    // The length of the last absence in the background that opened the panel; 0 otherwise.
    int32_t pauseTime() const { return _pauseTime; }

private:
    void PayDoubled(uint64_t offer, const std::function<void()>& onAdFinished);

    GainedIncome _income;
    BigInteger _money;
    DateTime gamePaused;
    int32_t _pauseTime = 0;
    // Counts the offers, so that an ad's reward pays only the offer it was watched for.
    uint64_t _offer = 0;
    bool _moneyPaid = true;
    bool _experiencePaid = true;
};

}  // namespace game
