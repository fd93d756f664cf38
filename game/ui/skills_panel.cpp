#include "game/ui/skills_panel.h"

#include <array>
#include <stdexcept>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boosts/skill.h"
#include "game/boosts/skills.h"
#include "game/foundation/displayed_amount.h"
#include "game/foundation/sprites.h"
#include "game/persistence/player.h"
#include "game/persistence/shown_names.h"
#include "game/services/sounds.h"
#include "game/ui/layout_element_ui.h"
#include "game/ui/panel_manager.h"
#include "game/ui/pay_button.h"
#include "game/ui/skills_panel_ui.h"

namespace game {

namespace {

constexpr std::array<std::string_view, SkillsRules::TYPE_COUNT> TOOLTIPS = {
    engine::Msg("Destroy the specified number of blocks immediately"),
    engine::Msg("Change the specified number of blocks to super blocks"),
    engine::Msg("Increase speed of all your drills for a limited time"),
};
constexpr const char* UNKNOWN_SKILL_TYPE = "Unknown skill type";
// Marks a row that has not been bought from since the panel was filled. Zero would not do, as it
// could be mistaken for a purchase in frame 0.
constexpr uint64_t NO_PURCHASE = std::numeric_limits<uint64_t>::max();

std::string CrystalsPrice(const BigInteger& price) {
    return DisplayedAmount::Get(price) + " " + Sprites::crystalsSprite;
}

}  // namespace

void SkillsPanel::Start() {
    PanelManager& manager = PanelManager::Instance();
    manager.SetBottomButton(Panel::Skills, bottomButton.Get());
    // The toggle tests its reference first, so a press after this component is gone does nothing.
    manager.SetBottomPanelToggle(Panel::Skills, [panel = engine::Ref<SkillsPanel>(this)] {
        if (panel) panel->ShowOrClosePanel();
    });
    // One listener serves both events, since a used skill and a changed skill can each alter
    // whether a refresh is possible.
    const Listener update = Listener::Of(this, &SkillsPanel::RefreshSkillsButtonStateUpdate);
    Skill::OnSkillUsed.Subscribe(update);
    Skills::Instance().skillsChanged.Subscribe(update);
}

void SkillsPanel::OnEnable() {
    Player::HearWallet(WalletListener::Of(this, &SkillsPanel::OnWalletChanged));
}

void SkillsPanel::OnDisable() {
    Player::StopHearingWallet(WalletListener::Of(this, &SkillsPanel::OnWalletChanged));
}

void SkillsPanel::OnWalletChanged(WalletAmount amount, const BigInteger&) {
    if (amount == WalletAmount::Crystals) RefreshSkillsButtonStateUpdate();
}

void SkillsPanel::ShowOrClosePanel() {
    PanelManager::Instance().ShowOrCloseBottomPanel(
        Panel::Skills, true, [this](engine::Object& panel) { FillContent(panel); }, object(),
        [this](engine::Object& panel) { RefreshRows(panel); });
}

std::string SkillsPanel::GetTooltipMessage(SkillType type) {
    // Compared as a signed number, so a negative value is caught before the cast to size_t would
    // turn it into a huge index.
    const auto index = static_cast<int64_t>(type);
    if (index < 0 || index >= static_cast<int64_t>(TOOLTIPS.size()))
        throw std::invalid_argument(UNKNOWN_SKILL_TYPE);
    return std::string(TOOLTIPS[static_cast<size_t>(index)]);
}

std::string SkillsPanel::GetRowName(SkillType type) {
    return SKILL_NAMES.at(static_cast<size_t>(type));
}

void SkillsPanel::FillContent(engine::Object& panel) {
    auto* ui = panel.GetComponent<SkillsPanelUI>();
    if (!ui || !ui->container || !ui->skillTemplate)
        throw std::logic_error("The skills panel's content has no SkillsPanelUI with its list and row.");
    // Stored before the rows are built, because RefreshSkillsButtonStateUpdate at the end finds
    // the refresh button through it.
    skillsPanelUI = ui;
    const std::vector<SkillData>& skills = Skills::Instance().data().skills;
    // Sized to the records before any row can be pressed, since Buy ignores an index beyond it.
    // Refilling also forgets earlier purchases.
    _purchaseFrames.assign(skills.size(), NO_PURCHASE);
    for (size_t i = 0; i < skills.size(); ++i) {
        const SkillType type = skills[i].type;
        const std::string_view typeName = SkillTypeName(type);
        const NamedSprite* picture = FindNamedSprite(sprites, typeName);
        if (!picture)
            throw std::logic_error("The skills panel has no picture named " + std::string(typeName) + ".");
        // The rows follow the template in list order, before the refresh card that closes the list.
        RefreshRow(LayoutElementUI::CopyRow(*ui->skillTemplate, i, GetRowName(type), picture->sprite,
                                            GetTooltipMessage(type), "skills"),
                   i);
    }
    // The template is hidden, not removed: RefreshRows still passes it to CopiedRows.
    ui->skillTemplate->SetActive(false);
    if (ui->refreshSkills) {
        // Cleared first so that filling the same content again cannot leave two listeners on the
        // button.
        ui->refreshSkills->onClick.RemoveAllListeners();
        ui->refreshSkills->onClick.AddListener(this, &SkillsPanel::RefreshSkills);
    }
    RefreshSkillsButtonStateUpdate();
}

void SkillsPanel::RefreshRows(engine::Object& panel) {
    auto* ui = panel.GetComponent<SkillsPanelUI>();
    if (!ui || !ui->container) return;
    size_t index = 0;
    // Rows are matched to records purely by position, the first copied row to record 0 and so on;
    // rows beyond the last record are left as they are.
    for (LayoutElementUI* row : LayoutElementUI::CopiedRows(*ui->container, ui->skillTemplate.Get()))
        if (index < Skills::Instance().data().skills.size()) RefreshRow(*row, index++);
    RefreshSkillsButtonStateUpdate();
}

void SkillsPanel::RefreshRow(LayoutElementUI& row, size_t index) {
    Skills& skills = Skills::Instance();
    // at() throws for an index without a record.
    const SkillData& record = skills.data().skills.at(index);
    const Skill* skill = skills.SkillOf(record.type);
    if (!skill)
        throw std::logic_error("The scene has no " + std::string(SkillTypeName(record.type)) + " skill.");
    if (Skills::IsAtMaxLevel(record)) {
        row.ShowMaxLevel();
    } else {
        const BigInteger price = skill->GetPriceForBuyingLevel();
        if (row.buyText) row.buyText->text = CrystalsPrice(price);
        if (row.buy) {
            // The listener carries the price it was made with. If the old one stayed after an
            // upgrade, a press would run it first and pay the previous level's price.
            row.buy->onClick.RemoveAllListeners();
            row.buy->onClick.AddListener([this, rowRef = engine::Ref<LayoutElementUI>(&row), index, price] {
                Buy(rowRef, index, price);
            });
        }
        // The price given here must equal the one captured by the listener, because Buy relies on
        // this button's check of what the player can afford.
        if (PayButton* pay = row.payButton()) pay->SetTypeAndPrice(CurrencyType::Crystals, price);
    }
    if (row.currentValue) row.currentValue->text = Skills::GetCurrentValue(*skill);
    if (row.upgradeValue) row.upgradeValue->text = Skills::GetUpgradeValue(*skill);
}

void SkillsPanel::Buy(engine::Ref<LayoutElementUI> row, size_t index, const BigInteger& price) {
    // The pay button keeps the button pressable only while the price is affordable, so the price
    // is not tested again. Two taps landing in one frame are one press delivered twice: only the
    // first buys.
    if (!row || index >= _purchaseFrames.size() || _purchaseFrames[index] == engine::Time::frameCount())
        return;
    // Stamped before anything is paid, so the guard already holds if a call below leads back here.
    _purchaseFrames[index] = engine::Time::frameCount();
    Player::SubtractCrystals(price);
    Sounds::Purchase();
    Skills& skills = Skills::Instance();
    skills.BuyUpgradeLevel(skills.data().skills.at(index));
    // Has to follow the upgrade: the row reads its price and values from the skill again, and its
    // listener is replaced with one for the next price.
    RefreshRow(*row, index);
    skills.UpdateButtons();
}

void SkillsPanel::RefreshSkillsButtonStateUpdate() {
    // Events may call this with the panel closed; the reference is then empty and nothing is
    // touched.
    SkillsPanelUI* ui = skillsPanelUI.Get();
    if (!ui || !ui->refreshSkills) return;
    const BigInteger price(SkillsRules::refreshCrystalsPrice);
    if (ui->refreshSkillsPrice) ui->refreshSkillsPrice->text = CrystalsPrice(price);
    // Both conditions are needed: enough crystals with no skill to refresh leaves the button
    // disabled, as does a cool-down the player cannot pay for.
    ui->refreshSkills->SetInteractable(Skills::Instance().CanRefresh() && Player::HasEnoughCrystals(price));
}

void SkillsPanel::RefreshSkills() {
    // Pressable only while a refresh would end a cool-down; a second tap of the same frame, or
    // one still on its way after the state changed, does nothing.
    SkillsPanelUI* ui = skillsPanelUI.Get();
    if (!ui || !ui->refreshSkills || !ui->refreshSkills->interactable() ||
        _refreshFrame == engine::Time::frameCount())
        return;
    _refreshFrame = engine::Time::frameCount();
    Skills::Instance().Refresh();
    Sounds::Purchase();
    // Brings the button up to date within this call, without relying on an event to do it.
    RefreshSkillsButtonStateUpdate();
}

}  // namespace game
