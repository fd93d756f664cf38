#include "game/ui/power_up_panel.h"

#include <stdexcept>
#include <utility>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boosts/power_up.h"
#include "game/boosts/power_ups.h"
#include "game/services/ads.h"
#include "game/services/events_manager_methods.h"
#include "game/ui/panel_manager.h"
#include "game/ui/power_up_panel_ui.h"

namespace game {

void PowerUpPanel::ShowOffer(PowerUp& powerUp) {
    const engine::Ref<PowerUp> kind(&powerUp);
    ShowPanel(
        std::string(PowerUpTypeName(powerUp.type)), powerUp.GetDescription() + ":",
        powerUp.GetTakeText(false),
        [kind] {
            if (kind) kind->Take(false);
        },
        powerUp.GetTakeText(true),
        [kind] {
            if (kind) kind->Take(true);
        });
}

void PowerUpPanel::OnEnable() {
    PowerUps::offerTaken.Subscribe(EventListener<PowerUp&>::Of(this, &PowerUpPanel::ShowOffer));
}

void PowerUpPanel::OnDisable() {
    PowerUps::offerTaken.Unsubscribe(EventListener<PowerUp&>::Of(this, &PowerUpPanel::ShowOffer));
}

void PowerUpPanel::ShowPanel(const std::string& type, const std::string& description,
                             const std::string& takeButtonText, std::function<void()> take,
                             const std::string& takeMoreButtonText, std::function<void()> takeMore) {
    // Checked before anything opens, so that a scene without the picture leaves no half-built panel.
    const NamedSprite* picture = FindNamedSprite(names, type);
    if (!picture) throw std::logic_error(MISSING_PICTURE_ERROR + type + ".");
    // The parameter hides the member of the same name, hence this->. The action is kept here and
    // not in the button, because the panel is closed before the reward arrives.
    this->takeMore = std::move(takeMore);
    // The content callback owns copies of the texts and of the plain action, so it does not depend
    // on these parameters still being alive when it runs.
    PanelManager::Instance().ShowPanel({
        .container = &object(),
        .backgroundType = Background::Medium,
        .panelType = Panel::PowerUp,
        .showAnimation = true,
        .direction = Direction::Right,
        .panelContent =
            [=, this, picture = picture->sprite, take = std::move(take)](engine::Object& panel) {
                FillContent(panel, picture, type, description, takeButtonText, take, takeMoreButtonText);
            },
        .disableCloseButton = true,
    });
}

void PowerUpPanel::FillContent(engine::Object& panel, const std::shared_ptr<const engine::Sprite>& picture,
                               const std::string& type, const std::string& description,
                               const std::string& takeButtonText, const std::function<void()>& take,
                               const std::string& takeMoreButtonText) {
    // The component itself is required, but each widget in it is optional and skipped when unset.
    auto* ui = panel.GetComponent<PowerUpPanelUI>();
    if (!ui) throw std::logic_error("The power-up panel's content has no PowerUpPanelUI.");
    if (ui->name) ui->name->sprite = picture;
    if (ui->title) ui->title->text = PanelManager::CamelCaseToNormalText(type);
    if (ui->description) ui->description->text = description;
    if (ui->take) {
        ui->take->onClick.AddListener([take] {
            take();
            PanelManager::Instance().TryToClosePanel(Panel::PowerUp);
        });
    }
    if (ui->takeText) ui->takeText->text = takeButtonText;
    // The button's AdButton keeps it pressable exactly while an ad can be watched.
    if (ui->takeMore) ui->takeMore->onClick.AddListener(this, &PowerUpPanel::WatchAdForTakeMore);
    if (ui->takeMoreText) ui->takeMoreText->text = takeMoreButtonText;
}

void PowerUpPanel::WatchAdForTakeMore() {
    // The reference is tested when the reward comes, so the callback does nothing if this
    // component is gone by then.
    Ads::Instance().ShowAd(
        [panel = engine::Ref<PowerUpPanel>(this)] {
            if (panel) panel->AdCallback();
        },
        true);
    PanelManager::Instance().TryToClosePanel(Panel::PowerUp);
}

void PowerUpPanel::AdCallback() {
    StartRoutine(AdCallbackCo());
}

engine::Routine PowerUpPanel::AdCallbackCo() {
    co_await engine::NextFrame();
    // Once per opening: the action is let go as it runs.
    const std::function<void()> reward = std::exchange(takeMore, nullptr);
    // A second reward for the same opening finds the slot empty and ends here, so it is not
    // reported as a seen ad either.
    if (!reward) co_return;
    reward();
    EventsManagerMethods::OnAdWasSeen(Ad::PowerUp);
}

}  // namespace game
