#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/foundation/big_integer.h"
#include "game/foundation/date_time.h"
#include "game/foundation/singleton.h"
#include "game/persistence/experience_gate.h"
#include "game/persistence/player_rules.h"
#include "game/persistence/record_json.h"
#include "game/persistence/save_key_name.h"
#include "game/persistence/wallet.h"

namespace game {

// The owner of the wallet and of every feature's data. Its Load reads the stored state when the game
// scene starts (GameStartUp), before any manager starts. Every change goes through its
// operations; the wallet tells its changes to whoever subscribed, the player's own saving among
// them, and the records are saved at once.
//
// Everything except Load is static and works on the one instance.
class Player : public Singleton<Player>, public PlayerRules {
public:
    static Wallet& wallet() { return Instance()._wallet; }
    static const BigInteger& money() { return wallet().money(); }
    static const BigInteger& crystals() { return wallet().crystals(); }
    static const BigInteger& experience() { return wallet().experience(); }
    static float fractionalPartOfExperience() { return wallet().fractionalPartOfExperience(); }
    static int32_t level() { return wallet().level(); }
    static const BigInteger& moneySpent() { return wallet().moneySpent(); }
    static const BigInteger& crystalsSpent() { return wallet().crystalsSpent(); }
    // Subscribes to the wallet's changes; stopping is a no-op once the player is gone.
    static void HearWallet(const WalletListener& listener, ListenerStage stage = ListenerStage::React) {
        wallet().changed.Subscribe(listener, stage);
    }
    static void StopHearingWallet(const WalletListener& listener) {
        if (Player* player = InstanceIfAlive()) player->_wallet.changed.Unsubscribe(listener);
    }

    // Each feature keeps a reference to its record (one of SavedRecords) from its OnStart,
    // changes it in place and saves it.
    template <class Record>
    static Record& Data() {
        return std::get<Record>(Instance()._records);
    }
    template <class Record>
    static void Save(const Record& record) {
        SaveRecordJson(SaveKeyName::KeyOf<Record>(), RecordJson::Write(record));
    }

    static TunnelsData& tunnelsData() { return Data<TunnelsData>(); }
    static UpgradesData& upgradesData() { return Data<UpgradesData>(); }
    static SkillsData& skillsData() { return Data<SkillsData>(); }
    static CrystalsData& crystalsData() { return Data<CrystalsData>(); }
    static DoubleIncomeData& doubleIncomeData() { return Data<DoubleIncomeData>(); }
    static TutorialData& tutorialData() { return Data<TutorialData>(); }
    static PowerUpsData& powerUpsData() { return Data<PowerUpsData>(); }

    // The wallet's listeners hear the new amount in place; the saving is one of them.
    static void SetMoney(const BigInteger& value);
    static void AddMoney(const BigInteger& value);
    // No check: buy buttons are enabled only while the price is affordable.
    static void SubtractMoney(const BigInteger& value);
    static bool HasEnoughMoney(const BigInteger& value);
    static void SetCrystals(const BigInteger& value);
    static void AddCrystals(const BigInteger& value);
    static void SubtractCrystals(const BigInteger& value);
    static bool HasEnoughCrystals(const BigInteger& value);

    // Saved with the carried fraction.
    static void SetExperience(const BigInteger& value);
    // Adds one reward scaled by the experience upgrade, up to the next level's threshold, both as
    // the experience gate says.
    static void AddExperience(const BigInteger& value);
    // The levels' manager, while it lives; it clears itself when it goes.
    static void SetExperienceGate(ExperienceGate* gate, const engine::LifeToken& owner);
    static void ClearExperienceGate(const ExperienceGate* gate);
    // Not saved by itself: the next SetExperience saves it.
    static void ResetFractionalPartOfExperience();

    static void SetLevel(int32_t value);
    static void AddLevel();
    static bool HasEnoughLevel(int32_t level);

    // The mine's record changes at every hire, upgrade and opening, and its text grows with the
    // mine: it is written from the record as it stands at the next commit. `data` lives until
    // then (the game's own record does).
    static void SaveTunnels(const TunnelsData& data) {
        SaveRecordJsonLater(SaveKeyName::KeyOf<TunnelsData>(), [&data] { return RecordJson::Write(data); });
    }
    static void SaveUpgrades(const UpgradesData& data) { Save(data); }
    static void SaveSkills(const SkillsData& data) { Save(data); }
    static void SaveCrystalsData(const CrystalsData& data) { Save(data); }
    static void SaveDoubleIncomeData(const DoubleIncomeData& data) { Save(data); }
    static void SaveTutorial(const TutorialData& data) { Save(data); }
    static void SavePowerUps(const PowerUpsData& data) { Save(data); }

    // The one clock of every timer, end time and commit stamp.
    static DateTime DateTimeUtcNow();
    static bool WasGameLaunchedForFirstTime();

    void OnEnable() override;
    void OnDisable() override;
    // The records' texts saved for later are made while the records still live.
    void OnDestroy() override;
    void Load();
    // Whether Load has read the stored game; before it there is no mine.
    bool loaded() const { return _loaded; }

private:
    static void SaveRecordJson(std::string_view key, std::string json);
    static void SaveRecordJsonLater(std::string_view key, std::function<std::string()> json);
    template <class Record>
    void AssignDataObject(std::string_view key, Record& record);
    void LoadWallet();
    // Every change of the wallet goes to the store under its key.
    void SaveAmount(WalletAmount amount, const BigInteger& value);
    ExperienceGate& experienceGate() const;
    void KeepTimeLeftIfTheClockWasSetBack();

    Wallet _wallet;
    ExperienceGate* _experienceGate = nullptr;
    engine::LifeToken _experienceGateOwner;
    SavedRecords _records;
    bool _loaded = false;
};

}  // namespace game
