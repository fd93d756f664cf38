#pragma once

#include <cstdint>

#include "game/foundation/big_integer.h"
#include "game/foundation/singleton.h"

namespace game {

// Experience thresholds, level rewards and the level bar. The total only grows and is held at the
// next level's threshold until the player takes the level-up.
class Experience : public Singleton<Experience> {
public:
    // The highest level whose threshold, 50 × 2^(level − 1), an amount can hold.
    static constexpr int32_t MAX_LEVEL = 2234;

    // Called once by the start-up chain, after the stored game was read.
    void OnStart();

    // The experience of one destroyed normal block of the tunnel.
    static BigInteger GetPoints(int32_t tunnelNumber);
    // The total experience at which the level after `currentLevel` can be taken: 50, 100, 200, ...
    static BigInteger GetPointsRequiredForAddingLevel(int32_t currentLevel);
    // The money paid for taking the level after `level`: 500, 750, 1125, 1687, ...
    static BigInteger GetReward(int32_t level);

    bool CanAddExperience() const;
    // Holds the total at the threshold, dropping what went past it.
    void OnCantAddExperience();
    void UpdateUI();
    BigInteger GetReward() const;
    void AddLevel();
    // How full the level bar is, from 0 to 1.
    float GetProgress() const;

private:
    void UpdateExperiencePointsRequired();
    void OnAddedLevel();

    BigInteger experiencePointsRequired;
};

}  // namespace game
