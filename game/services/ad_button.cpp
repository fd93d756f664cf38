/*
 * Keeps a button's pressable state in step with ad availability, through one update at start and
 * another on each availability event.
 */
#include "game/services/ad_button.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/foundation/event_manager.h"
#include "game/foundation/event_name.h"
#include "game/services/ads.h"

namespace game {

void AdButton::Start() {
    if (!button) button = object().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("AdButton on '" + object().name() + "' has no button.");
        return;
    }
    button->onClick.AddListener(this, &AdButton::OnClick);
    // Sets the state at once, without waiting for the first event.
    UpdateButton();
    EventManager::AddListener(EventName::AD_AVAILABILITY_CHANGED,
                              Listener::Of(this, &AdButton::UpdateButton));
}

void AdButton::UpdateButton() {
    if (button) button->SetInteractable(Ads::Instance().IsAdAvailable());
}

void AdButton::OnClick() {
    // Stays off until UpdateButton next runs.
    if (button) button->SetInteractable(false);
}

void AdButton::RemapReferences(const engine::CloneMap& map) {
    // Points a cloned component at the clone's button, not the original's.
    map.Remap(button);
}

}  // namespace game
