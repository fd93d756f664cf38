#include "game/ui/upgrades_panel.h"

#include <array>
#include <limits>
#include <stdexcept>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boosts/upgrades.h"
#include "game/foundation/displayed_amount.h"
#include "game/foundation/sprites.h"
#include "game/persistence/player.h"
#include "game/persistence/shown_names.h"
#include "game/services/sounds.h"
#include "game/ui/layout_element_ui.h"
#include "game/ui/panel_manager.h"
#include "game/ui/pay_button.h"
#include "game/ui/upgrades_panel_ui.h"

namespace game {

namespace {

constexpr std::array<std::string_view, UpgradesRules::TYPE_COUNT> TOOLTIPS = {
    engine::Msg("Increase the power of the player swap"),
    engine::Msg("Increase chances for super block appear"),
    engine::Msg("Increase the experience gained for destroying blocks"),
    engine::Msg("Increase chances for better block appear"),
    engine::Msg("Increase reward for destroying super blocks"),
    engine::Msg("Super blocks appear for longer time"),
};

// Stands for no frame at all; 0 would not do, as it is a real frame count.
constexpr uint64_t NO_PURCHASE = std::numeric_limits<uint64_t>::max();

}  // namespace

void UpgradesPanel::Start() {
    PanelManager& manager = PanelManager::Instance();
    manager.SetBottomButton(Panel::Upgrades, bottomButton.Get());
    // The Ref turns empty when the panel is destroyed, so a late toggle does nothing where a
    // captured raw pointer would dangle.
    manager.SetBottomPanelToggle(Panel::Upgrades, [panel = engine::Ref<UpgradesPanel>(this)] {
        if (panel) panel->ShowOrClosePanel();
    });
}

void UpgradesPanel::ShowOrClosePanel() {
    PanelManager::Instance().ShowOrCloseBottomPanel(
        Panel::Upgrades, true, [this](engine::Object& panel) { FillContent(panel); }, object(),
        [this](engine::Object& panel) { RefreshRows(panel); });
}

void UpgradesPanel::RefreshRows(engine::Object& panel) {
    auto* ui = panel.GetComponent<UpgradesPanelUI>();
    if (!ui || !ui->container) return;
    size_t index = 0;
    // The row's position in the list is its upgrade's index. The bounds test keeps surplus rows
    // from making at() throw in RefreshRow.
    for (LayoutElementUI* row : LayoutElementUI::CopiedRows(*ui->container, ui->upgradeTemplate.Get()))
        if (index < Upgrades::Instance().data().upgrades.size()) RefreshRow(*row, index++);
}

std::string UpgradesPanel::GetTooltipMessage(UpgradeType upgradeType) {
    // Signed, so that a negative enum value fails the range test as itself.
    const auto index = static_cast<int64_t>(upgradeType);
    if (index < 0 || index >= static_cast<int64_t>(TOOLTIPS.size()))
        throw std::invalid_argument(std::string(UpgradesRules::unknownTypeError));
    return std::string(TOOLTIPS[static_cast<size_t>(index)]);
}

std::string UpgradesPanel::GetRowName(UpgradeType upgradeType) {
    return UPGRADE_NAMES.at(static_cast<size_t>(upgradeType));
}

void UpgradesPanel::FillContent(engine::Object& panel) {
    auto* ui = panel.GetComponent<UpgradesPanelUI>();
    if (!ui || !ui->container || !ui->upgradeTemplate)
        throw std::logic_error("The upgrades panel's content has no UpgradesPanelUI with its list and row.");
    const std::vector<UpgradeData>& upgrades = Upgrades::Instance().data().upgrades;
    // Sized before any row exists, because Buy ignores an index outside this vector.
    _purchaseFrames.assign(upgrades.size(), NO_PURCHASE);
    for (size_t i = 0; i < upgrades.size(); ++i) {
        const UpgradeType type = upgrades[i].type;
        const std::string_view typeName = UpgradeTypeName(type);
        const NamedSprite* picture = FindNamedSprite(sprites, typeName);
        if (!picture)
            throw std::logic_error("The upgrades panel has no picture named " + std::string(typeName) + ".");
        RefreshRow(LayoutElementUI::CopyRow(*ui->upgradeTemplate, i, GetRowName(type), picture->sprite,
                                            GetTooltipMessage(type), "upgrades"),
                   i);
    }
    ui->upgradeTemplate->SetActive(false);
}

void UpgradesPanel::RefreshRow(LayoutElementUI& row, size_t index) {
    const UpgradeData& upgrade = Upgrades::Instance().data().upgrades.at(index);
    // A row is refreshed many times. Without this, listeners would pile up and an old one could
    // still charge the previous price. At the maximum level it also leaves the button with no
    // purchase to make.
    if (row.buy) row.buy->onClick.RemoveAllListeners();
    if (Upgrades::IsAtMaxLevel(upgrade)) {
        row.ShowMaxLevel();
    } else {
        const BigInteger price = Upgrades::GetPriceForBuyingLevel(upgrade);
        const CurrencyType currency = Upgrades::GetPriceType(upgrade.type);
        if (row.buyText) {
            row.buyText->text =
                DisplayedAmount::Get(price) + " " +
                (currency == CurrencyType::Money ? Sprites::moneySprite : Sprites::crystalsSprite);
        }
        // The price is captured by value, so a press charges the same amount that the row shows
        // and the pay button tests.
        if (row.buy) {
            row.buy->onClick.AddListener([this, rowRef = engine::Ref<LayoutElementUI>(&row), index, price,
                                          currency] { Buy(rowRef, index, price, currency); });
        }
        if (PayButton* pay = row.payButton()) pay->SetTypeAndPrice(currency, price);
    }
    if (row.currentValue) row.currentValue->text = Upgrades::GetCurrentValueInformation(upgrade);
    if (row.upgradeValue) row.upgradeValue->text = Upgrades::GetUpgradeValue(upgrade);
}

void UpgradesPanel::Buy(engine::Ref<LayoutElementUI> row, size_t index, const BigInteger& price,
                        CurrencyType currency) {
    // The pay button keeps the button pressable only while the price is affordable, so the price
    // is not tested again. Two taps landing in one frame are one press delivered twice (two
    // fingers on the button, say): only the first buys.
    if (!row || index >= _purchaseFrames.size() || _purchaseFrames[index] == engine::Time::frameCount())
        return;
    // Stamped before the charge: a second press in frame 500 finds 500 and returns, while one in
    // frame 501 goes through.
    _purchaseFrames[index] = engine::Time::frameCount();
    if (currency == CurrencyType::Money) {
        Player::SubtractMoney(price);
    } else {
        Player::SubtractCrystals(price);
    }
    Sounds::Purchase();
    Upgrades& upgrades = Upgrades::Instance();
    upgrades.BuyUpgradeLevel(upgrades.data().upgrades.at(index));
    // Last, because it removes the row's listeners, and `price` may refer to the copy held by the
    // listener now running.
    RefreshRow(*row, index);
}

}  // namespace game
