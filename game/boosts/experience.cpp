#include "game/boosts/experience.h"

#include <string>

#include "game/persistence/player.h"
#include "game/ui/top_bar.h"
#include "game/ui/tutorial.h"

namespace game {

void Experience::OnStart() {
    UpdateExperiencePointsRequired();
}

BigInteger Experience::GetPoints(int32_t tunnelNumber) {
    return (tunnelNumber - 1) / 3 + 1;
}

BigInteger Experience::GetPointsRequiredForAddingLevel(int32_t currentLevel) {
    if (currentLevel <= 1) return 50;
    return BigInteger::Pow(2, currentLevel - 1) * 50;
}

BigInteger Experience::GetReward(int32_t level) {
    BigInteger reward = 500;
    // Each level pays half as much again as the one before, truncated at every step.
    for (int32_t taken = 1; taken < level; ++taken) reward = BigInteger::Multiply(reward, 1.5);
    return reward;
}

bool Experience::CanAddExperience() const {
    return Player::experience() < experiencePointsRequired;
}

void Experience::OnCantAddExperience() {
    Player::ResetFractionalPartOfExperience();
    Player::SetExperience(experiencePointsRequired);
}

void Experience::UpdateUI() {
    TopBar::Instance().UpdateExperience(GetProgress());
    if (!CanAddExperience()) {
        TopBar::Instance().ShowLevelButton();
        Tutorial::Instance().TryToShow(TutorialStepName::LevelUp);
    }
}

BigInteger Experience::GetReward() const {
    return GetReward(Player::level());
}

void Experience::AddLevel() {
    Player::AddLevel();
    OnAddedLevel();
}

float Experience::GetProgress() const {
    const int32_t level = Player::level();
    const BigInteger lower = level < 2 ? BigInteger() : GetPointsRequiredForAddingLevel(level - 1);
    const BigInteger range = GetPointsRequiredForAddingLevel(level) - lower;
    const BigInteger have = Player::experience() - lower;
    // Both sides are cut to their leading 18 digits so that they fit 64 bits.
    static const BigInteger EIGHTEEN_DIGITS = BigInteger::Pow(10, 18);
    BigInteger divisor = 1;
    if (range >= EIGHTEEN_DIGITS) {
        divisor = BigInteger::Pow(10, static_cast<int32_t>(range.ToString().size()) - 18);
    }
    return static_cast<float>(static_cast<double>((have / divisor).LongValue()) /
                              static_cast<double>((range / divisor).LongValue()));
}

void Experience::UpdateExperiencePointsRequired() {
    experiencePointsRequired = GetPointsRequiredForAddingLevel(Player::level());
}

void Experience::OnAddedLevel() {
    UpdateExperiencePointsRequired();
    UpdateUI();
    TopBar::Instance().HideLevelButton();
}

}  // namespace game
