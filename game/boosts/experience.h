#pragma once

#include <cstdint>
#include <optional>

#include "game/boosts/experience_rules.h"
#include "game/foundation/big_integer.h"
#include "game/foundation/notification.h"
#include "game/foundation/singleton.h"
#include "game/persistence/experience_gate.h"
#include "game/persistence/wallet.h"

namespace game {

// Experience thresholds, level rewards and the level bar of the player. The total only grows and is
// held at the next level's threshold until the player takes the level-up.
class Experience : public Singleton<Experience>, public ExperienceRules, public ExperienceGate {
public:
    using ExperienceRules::GetProgress;
    using ExperienceRules::GetReward;

    // How full the level bar is, and whether the level-up can be taken: at every change of either.
    static inline Notification<float, bool> levelBarChanged;
    // The level-up can be taken, told after the bar and again at every gain the full bar turns
    // away: the tutorial points at it.
    static inline Notification<> levelUpOffered;
    // The level rose or was set: the level-up taken or offered before is gone.
    static inline Notification<> levelUpWithdrawn;

    // A test switch set by the scene (`--set experience=N`): the stored total is replaced by this
    // at start, held at the threshold as any gain is.
    std::optional<BigInteger> startingExperience;

    // Called once by the start-up chain, after the stored game was read.
    void OnStart();
    void OnEnable() override;
    void OnDisable() override;
    // The level was set outside play (a test switch): the threshold, the held starting total, the
    // bar and the level button follow the new level.
    void OnLevelSet();

    bool CanAddExperience() const override;
    // The bar is full and there is a level after this one to take: the level button shows. The
    // top level's bar fills too, but its threshold is the last an amount can hold.
    bool IsLevelUpOffered() const override;
    void OnLevelUpStillOffered() override;
    double ExperienceMultiplier() const override;
    // Holds the total at the threshold, dropping what went past it.
    void OnCantAddExperience() override;
    void UpdateUI();
    // The reward of the player's next level.
    BigInteger GetReward() const;
    void AddLevel();
    // How full the player's level bar is, from 0 to 1.
    float GetProgress() const;

private:
    // Every new total shows on the bar, once it is saved.
    void OnWalletChanged(WalletAmount amount, const BigInteger& value);
    void UpdateExperiencePointsRequired();
    void OnAddedLevel();

    BigInteger experiencePointsRequired;
};

}  // namespace game
