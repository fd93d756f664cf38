#pragma once

#include <cstdint>

#include "game/boosts/crystals_data.h"
#include "game/boosts/double_income_data.h"
#include "game/boosts/power_ups_data.h"
#include "game/boosts/skills_data.h"
#include "game/boosts/upgrades_data.h"
#include "game/foundation/big_integer.h"
#include "game/foundation/date_time.h"
#include "game/foundation/singleton.h"
#include "game/mine/tunnels_data.h"
#include "game/ui/tutorial_data.h"

namespace game {

// Whole experience gained from one reward and the fraction carried to the next.
struct ExperienceGain {
    BigInteger gained;
    float fractionalPart = 0;
};

// The wallet and the owner of every feature's data. Its Load, heard on
// "saveGameLoadingCompleted", reads the stored state and starts every manager in a fixed order.
// Every change goes through its operations, which raise the matching event and save at once.
//
// Everything except Load is static and works on the one instance.
class Player : public Singleton<Player> {
public:
    static const BigInteger& money() { return Instance()._money; }
    static const BigInteger& crystals() { return Instance()._crystals; }
    static const BigInteger& experience() { return Instance()._experience; }
    static float fractionalPartOfExperience() { return Instance()._fractionalPartOfExperience; }
    static int32_t level() { return Instance()._level; }

    // Each feature keeps a reference to its record from its OnStart, changes it in place and
    // saves it through the matching Save operation.
    static TunnelsData& tunnelsData() { return Instance()._tunnelsData; }
    static UpgradesData& upgradesData() { return Instance()._upgradesData; }
    static SkillsData& skillsData() { return Instance()._skillsData; }
    static CrystalsData& crystalsData() { return Instance()._crystalsData; }
    static DoubleIncomeData& doubleIncomeData() { return Instance()._doubleIncomeData; }
    static TutorialData& tutorialData() { return Instance()._tutorialData; }
    static PowerUpsData& powerUpsData() { return Instance()._powerUpsData; }

    // Raises "moneyAmountChanged" with the new amount in place, then saves it.
    static void SetMoney(const BigInteger& value);
    static void AddMoney(const BigInteger& value);
    // No check: buy buttons are enabled only while the price is affordable.
    static void SubtractMoney(const BigInteger& value);
    static bool HasEnoughMoney(const BigInteger& value);
    static void SetCrystals(const BigInteger& value);
    static void AddCrystals(const BigInteger& value);
    static void SubtractCrystals(const BigInteger& value);
    static bool HasEnoughCrystals(const BigInteger& value);

    // Saves the total and the carried fraction; raises no event.
    static void SetExperience(const BigInteger& value);
    // Adds one reward scaled by the experience upgrade, up to the next level's threshold.
    static void AddExperience(const BigInteger& value);
    // Not saved by itself: the next SetExperience saves it.
    static void ResetFractionalPartOfExperience();
    // The scaling of one reward: the whole part of the multiplier applies exactly; its fraction,
    // taken on the reward's low 64 bits, accumulates in `fractionalPart` so that nothing is lost
    // between rewards.
    static ExperienceGain ScaleExperience(const BigInteger& value, double multiplier, float fractionalPart);

    static void SetLevel(int32_t value);
    static void AddLevel();
    static bool HasEnoughLevel(int32_t level);

    static void SaveTunnels(const TunnelsData& data);
    static void SaveUpgrades(const UpgradesData& data);
    static void SaveSkills(const SkillsData& data);
    static void SaveCrystalsData(const CrystalsData& data);
    static void SaveDoubleIncomeData(const DoubleIncomeData& data);
    static void SaveTutorial(const TutorialData& data);
    static void SavePowerUps(const PowerUpsData& data);

    // The one clock of every timer, end time and commit stamp.
    static DateTime DateTimeUtcNow();
    static bool WasGameLaunchedForFirstTime();

    void OnEnable() override;
    void OnDisable() override;
    void Load();

private:
    template <class Record>
    void AssignDataObject(std::string_view key, Record& record);
    void LoadWallet();

    BigInteger _money;
    BigInteger _crystals;
    BigInteger _experience;
    float _fractionalPartOfExperience = 0;
    int32_t _level = 1;
    TunnelsData _tunnelsData;
    UpgradesData _upgradesData;
    SkillsData _skillsData;
    CrystalsData _crystalsData;
    DoubleIncomeData _doubleIncomeData;
    TutorialData _tutorialData;
    PowerUpsData _powerUpsData;
};

}  // namespace game
