#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/foundation/big_integer.h"
#include "game/foundation/singleton.h"

namespace engine {
class Object;
}

namespace game {

class CrystalsPanelUI;

// The third bottom panel: three hours of the workers' income for crystals, and free crystals
// every four hours, with a countdown and a rewarded ad for the same crystals while the player
// waits. Sits on the object under which the panel is created.
//
// The rows are filled when the panel opens and again whenever the game asks the panel manager to
// refresh it (after a worker was hired or upgraded, and when the wait ends), so the income and
// the claim never show stale figures.
class CrystalsPanel : public Singleton<CrystalsPanel> {
public:
    static constexpr int32_t INCOME_HOURS = 3;
    // Seconds of real time between two steps of the countdown.
    static constexpr float updateFrequency = 1;
    static inline const BigInteger income3HoursPrice{50};
    // Paid by a claim and by each ad watched to the end.
    static inline const BigInteger freeCrystals{50};

    // The main screen's button that opens this panel; hidden while any bottom panel is open.
    engine::Ref<engine::Object> bottomButton;

    // Hands the bottom button and this panel's toggle (for the bottom frame's tab) to the panel
    // manager.
    void Start() override;
    // Opens or closes the panel. `plusButton` tells analytics which button did it: the top bar's
    // plus (true) or a bottom button or tab (false).
    void ShowOrClosePanel(bool plusButton);
    // The wait's display: the claim locked, the countdown, the ad offered. Ends by itself once the
    // panel has closed.
    void StartOnCantClaimFreeCrystals();

    // Hears Crystals::freeCrystalsPaid while enabled.
    void OnEnable() override;
    void OnDisable() override;

    // What three hours of income pay as the panel shows them now.
    const BigInteger& income3Hours() const { return _income3Hours; }

private:
    void FillContent(engine::Object& panel);
    void FillIncome(CrystalsPanelUI& ui);
    void FillFreeCrystals(CrystalsPanelUI& ui);
    void BuyIncome();
    void ClaimFreeCrystals();
    void WatchAd();
    static void AdReward();
    engine::Routine OnCantClaimFreeCrystals();
    static bool IsOpen();

    // The open panel's widgets; none once its objects are gone.
    engine::Ref<CrystalsPanelUI> crystalsPanelUI;
    BigInteger _income3Hours;
    bool _incomeOnSale = false;
    engine::RoutineHandle _countdown;
};

}  // namespace game
