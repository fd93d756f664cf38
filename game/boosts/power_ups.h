#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/foundation/date_time.h"
#include "game/foundation/notification.h"
#include "game/foundation/singleton.h"
#include "game/persistence/power_ups_data.h"

namespace engine {
class Object;
}  // namespace engine

namespace game {

class PowerUp;
class PowerUpBar;

// Power-ups offered at random intervals: after a wait of 40 to 120 real seconds an offer comes up
// in a tunnel, on a block that is there; tapped, it opens the power-up panel, and untouched it
// goes after 40 seconds. One power-up runs at a time, its name and time left on a bar; the
// seconds it has left when the game is paused or closed run again at the next start.
//
// Waiting routines may overlap (one after a run, one from the watch routine); the counter lets
// only the last of them offer, and an offer is made only while none is on screen, none runs and
// the power-up panel is closed, so there is never more than one.
class PowerUps : public Singleton<PowerUps> {
public:
    static constexpr int32_t minWaitTime = 40;
    static constexpr int32_t maxWaitTime = 120;
    static constexpr float maxTimeOfShowingPowerUp = 40.0f;
    static constexpr float updateFrequency = 1.0f;
    // The named resource of the offer; it carries a PowerUpUI, and its own local position is its
    // place relative to the block it stands on.
    static constexpr const char* POWER_UP_RESOURCE = "Power up";
    // An offer was tapped while the power-up panel was closed, and is gone: the kind to offer in
    // the panel.
    static inline Notification<PowerUp&> offerTaken;

    // Set in the scene: one component for each kind, and the bar of a running power-up.
    std::vector<engine::Ref<PowerUp>> powerUps;
    engine::Ref<PowerUpBar> bar;
    // Test switches from the scene's settings: offers of this kind only, and one offer this many
    // real seconds into play, as the test panel's button makes one.
    std::optional<PowerUpType> offeredKind;
    std::optional<float> showPowerUpAfter;

    // Called once by the start-up chain, after the stored game was read.
    void OnStart();
    // The kind's multiplier while it runs, else 1.
    int32_t GetMultiplier(PowerUpType type) const;
    // Offers a power-up now if none is on offer, none runs and the panel is closed.
    void TryToShowPowerUp();
    // A waiting routine on this manager: a random wait, then an offer if it was the last one.
    void StartWaitAndShowPowerUp();
    // The bar of a running kind, until its end; then the next wait, the refreshes and the stored
    // record of no running power-up.
    engine::Routine UpdateTimeLeft(engine::Ref<PowerUp> powerUp);
    // What depends on the kind follows its start or end: the profit rate and the tunnels' incomes.
    void OnStartOrFinish(PowerUpType type);
    // Stores the running kind (or none) and its seconds from now to `endDate`.
    void SetData(std::optional<PowerUpType> type, DateTime endDate);
    // Runs a stored kind's seconds again, however long the game was closed.
    void ContinueWorkOfPowerUp(double timeLeft, PowerUpType type);
    // The longest a timed kind runs when taken, in seconds.
    double GetLongestRun() const;

    engine::Object* instantiatedPowerUp() const { return _instantiatedPowerUp.Get(); }
    int32_t waitAndShowPowerUpRoutines() const { return _waitAndShowPowerUpRoutines; }
    bool IsAnyPowerUpOn() const { return _running; }

private:
    bool WasAnyPowerUpOn() const;
    bool CanShowPowerUp() const;
    static bool AffectsProfitRate(PowerUpType type);
    engine::Routine WaitAndShowPowerUp();
    engine::Routine CheckIfPowerUpIsNotDisplayedForTooLong();
    engine::Routine ShowPowerUpAfter(float seconds);
    void OnPowerUpTapped(PowerUp& powerUp);
    void ShowTimeLeftContainer(const PowerUp* powerUp);
    PowerUp* Find(PowerUpType type) const;

    PowerUpsData* _data = nullptr;
    engine::Ref<engine::Object> _instantiatedPowerUp;
    // When the last offer came up; never until the first.
    DateTime _powerUpWasShown;
    int32_t _waitAndShowPowerUpRoutines = 0;
    // The bar is shown: a kind runs.
    bool _running = false;
};

}  // namespace game
