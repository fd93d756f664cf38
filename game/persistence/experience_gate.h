#pragma once

namespace game {

// What the wallet's experience must ask of the levels above it: whether the bar can take more,
// the experience upgrade's multiplier, and what happens at the threshold. The levels' manager
// gives itself to the player while it is enabled.
class ExperienceGate {
public:
    virtual bool CanAddExperience() const = 0;
    // The bar is full and there is a level after this one to take.
    virtual bool IsLevelUpOffered() const = 0;
    // Told at every gain the full bar turns away while the level-up is offered.
    virtual void OnLevelUpStillOffered() = 0;
    virtual double ExperienceMultiplier() const = 0;
    // Holds the total at the threshold, dropping what went past it.
    virtual void OnCantAddExperience() = 0;

protected:
    ~ExperienceGate() = default;
};

}  // namespace game
