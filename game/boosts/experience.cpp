#include "game/boosts/experience.h"

#include <algorithm>

#include "game/boosts/upgrades.h"
#include "game/persistence/player.h"
#include "game/services/sounds.h"

namespace game {

void Experience::OnStart() {
    UpdateExperiencePointsRequired();
    // Needs the fresh threshold as its cap: at level 3 a starting total of 500 becomes 200.
    if (startingExperience) Player::SetExperience(std::min(*startingExperience, experiencePointsRequired));
}

void Experience::OnEnable() {
    Player::HearWallet(WalletListener::Of(this, &Experience::OnWalletChanged), ListenerStage::Show);
    Player::SetExperienceGate(this, Token());
}

void Experience::OnDisable() {
    Player::StopHearingWallet(WalletListener::Of(this, &Experience::OnWalletChanged));
    Player::ClearExperienceGate(this);
}

void Experience::OnLevelUpStillOffered() {
    levelUpOffered.Invoke();
}

double Experience::ExperienceMultiplier() const {
    return Upgrades::Instance().GetCurrentValue(UpgradeType::Experience);
}

void Experience::OnWalletChanged(WalletAmount amount, const BigInteger&) {
    if (amount == WalletAmount::Experience) UpdateUI();
}

void Experience::OnLevelSet() {
    OnStart();
    levelUpWithdrawn.Invoke();
    UpdateUI();
}

bool Experience::CanAddExperience() const {
    return Player::experience() < experiencePointsRequired;
}

bool Experience::IsLevelUpOffered() const {
    return !CanAddExperience() && Player::level() < MAX_LEVEL;
}

void Experience::OnCantAddExperience() {
    Player::ResetFractionalPartOfExperience();
    Player::SetExperience(experiencePointsRequired);
}

void Experience::UpdateUI() {
    const bool offered = IsLevelUpOffered();
    levelBarChanged.Invoke(GetProgress(), offered);
    if (offered) levelUpOffered.Invoke();
}

BigInteger Experience::GetReward() const {
    return GetReward(Player::level());
}

void Experience::AddLevel() {
    // The level rises before OnAddedLevel reads it. A total held at 100 then opens level 3 with an
    // empty bar, as progress counts from the previous threshold.
    Player::AddLevel();
    OnAddedLevel();
    Sounds::LevelUp();
}

float Experience::GetProgress() const {
    return GetProgress(Player::level(), Player::experience());
}

void Experience::UpdateExperiencePointsRequired() {
    experiencePointsRequired = GetPointsRequiredForAddingLevel(Player::level());
}

void Experience::OnAddedLevel() {
    UpdateExperiencePointsRequired();
    UpdateUI();
    levelUpWithdrawn.Invoke();
}

}  // namespace game
