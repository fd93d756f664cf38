#include "game/services/events_manager_methods.h"

#include <array>
#include <string>
#include <string_view>

#include "game/services/analytics_client.h"
#include "game/services/events_manager.h"

namespace game {

namespace {

// The names of the enumerations in the form their events use, indexed by value: skills, upgrades
// and ads as words ("MidasTouch" reads "Midas Touch"), panels (PANEL_NAMES) and currencies as
// they are written.
constexpr std::array<std::string_view, 3> SKILL_WORDS{"Bomb", "Midas Touch", "Super Speed"};
// The position of a word is the numeric value of its enumerator, so reordering either side changes
// which event is reported.
constexpr std::array<std::string_view, 6> UPGRADE_WORDS{
    "Players Power Of Destroying Blocks", "Chances For Super Block",    "Experience", "Better Blocks",
    "Reward For Destroying Super Block",  "Time Of Showing Super Block"};
constexpr std::array<std::string_view, 6> AD_WORDS{"Level",    "Tunnel",        "Offline Income",
                                                   "Crystals", "Double Income", "Power Up"};
constexpr std::array<std::string_view, 2> CURRENCY_NAMES{"Money", "Crystals"};

// These tie each table's length to the enumerator named here. They do not check the order of the
// words, and an enumerator added after the named one needs both a new word and a new name in its
// assertion.
static_assert(SKILL_WORDS.size() == static_cast<size_t>(SkillType::SuperSpeed) + 1);
static_assert(UPGRADE_WORDS.size() == static_cast<size_t>(UpgradeType::TimeOfShowingSuperBlock) + 1);
static_assert(AD_WORDS.size() == static_cast<size_t>(Ad::PowerUp) + 1);
static_assert(CURRENCY_NAMES.size() == static_cast<size_t>(CurrencyType::Crystals) + 1);

// A value the enumeration does not have (a damaged record read as one) still reports, by number.
template <size_t N, class Enum>
std::string NameOf(const std::array<std::string_view, N>& names, Enum value) {
    // Widened to a signed type so that a negative value fails the range check instead of wrapping
    // round to a huge index. A skill value of 7 is past the three words and reports as "7 skill
    // was used".
    const auto index = static_cast<int64_t>(value);
    return index >= 0 && index < static_cast<int64_t>(N) ? std::string(names[static_cast<size_t>(index)])
                                                         : std::to_string(index);
}

void Send(const std::string& text, const DesignEventValues& values = {}) {
    EventsManager::SendAnalyticsEvent(text, values);
}

DesignEventValues Paid(const BigInteger& amount, CurrencyType currency) {
    DesignEventValues values;
    values.amount = amount;
    values.currency = currency;
    return values;
}

void SendNumbered(std::string_view eventName, std::string_view key, int32_t number) {
    // The key is not part of the text sent: "Worker was hired" with key "tunnel" and number 3 goes
    // out as "Worker was hired:3".
    EventsManager::SendAnalyticsEvent(eventName, {{std::string(key), std::to_string(number)}});
}

}  // namespace

void EventsManagerMethods::OnLevelWasAdded(int32_t level) {
    SendNumbered("Level was added", "level", level);
}

void EventsManagerMethods::OnWalletChanged(WalletAmount amount, const BigInteger& value) {
    if (amount == WalletAmount::Level) OnLevelWasAdded(static_cast<int32_t>(value.LongValue()));
}

void EventsManagerMethods::OnTunnelWasUnlocked(int32_t tunnelNumber) {
    SendNumbered("Tunnel was unlocked", "tunnel", tunnelNumber);
}

void EventsManagerMethods::OnWorkerWasHired(int32_t tunnelNumber, const BigInteger& price) {
    EventsManager::SendAnalyticsEvent("Worker was hired", {{"tunnel", std::to_string(tunnelNumber)}},
                                      Paid(price, CurrencyType::Money));
}

void EventsManagerMethods::OnAllUpgradesWereBoughtForWorker(int32_t tunnelNumber) {
    SendNumbered("All upgrades were bought for worker", "tunnel", tunnelNumber);
}

void EventsManagerMethods::OnSuperBlockWasDestroyed() {
    Send("Super block was destroyed");
}

void EventsManagerMethods::OnTunnelWasUnlocked(CurrencyType currency, const BigInteger& price) {
    Send("Tunnel was unlocked with " + NameOf(CURRENCY_NAMES, currency), Paid(price, currency));
}

void EventsManagerMethods::OnSkillWasUsed(SkillType skill) {
    Send(NameOf(SKILL_WORDS, skill) + " skill was used");
}

void EventsManagerMethods::OnUpgradeWasBought(UpgradeType upgrade, const BigInteger& price,
                                              CurrencyType currency) {
    Send(NameOf(UPGRADE_WORDS, upgrade) + " upgrade was bought", Paid(price, currency));
}

void EventsManagerMethods::OnSkillWasBought(SkillType skill, const BigInteger& price) {
    Send(NameOf(SKILL_WORDS, skill) + " skill was bought", Paid(price, CurrencyType::Crystals));
}

void EventsManagerMethods::OnFreeCrystalsWereReceived(const BigInteger& crystals) {
    Send("Free crystals were received", Paid(crystals, CurrencyType::Crystals));
}

void EventsManagerMethods::OnIncomeWasBought(int32_t hours, const BigInteger& price) {
    Send("Income " + std::to_string(hours) + "h was bought", Paid(price, CurrencyType::Crystals));
}

void EventsManagerMethods::OnAdWasSeen(Ad ad) {
    // Keep the spelling: a corrected word would make a different event text from the one the
    // dashboards match.
    Send("Ad was seeen: " + NameOf(AD_WORDS, ad));
}

void EventsManagerMethods::OnSkillResetWasUsed(const BigInteger& price) {
    Send("Skill reset was used", Paid(price, CurrencyType::Crystals));
}

void EventsManagerMethods::OnPanelWasShown(Panel panel) {
    // This call cannot tell which button opened the crystals panel; without the return, one
    // opening reported through both operations would send two events.
    if (panel == Panel::Crystals) return;
    Send(NameOf(PANEL_NAMES, panel) + " panel was shown");
}

void EventsManagerMethods::OnCrystalsPanelWasShown(bool byPlusButton) {
    // The explicit std::string is needed because two plain character pointers cannot be added.
    Send(std::string("Crystals panel was shown by ") + (byPlusButton ? "plus" : "bottom") + " button");
}

}  // namespace game
