#include "game/services/ad_button.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/foundation/colors.h"
#include "game/services/ads.h"

namespace game {

namespace {

constexpr float NO_AD_FONT_SIZE = 30;

}  // namespace

void AdButton::Start() {
    if (!button) button = object().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("AdButton on '" + object().name() + "' has no button.");
        return;
    }
    button->onClick.AddListener(this, &AdButton::OnClick);
    if (!noAdLabel) {
        // Across the button's lower part, over its icon: small enough for the smallest ad button.
        const float height = engine::RectOf(button->object()).rect().height;
        engine::Text* label = engine::Ui::CreateText(&button->object(), "No ad", NO_AD_TEXT,
                                                     std::min(NO_AD_FONT_SIZE, height * 0.3f), {});
        engine::RectOf(label->object()).Stretch();
        label->wrap = true;
        label->lineSpacing = 0.85f;
        label->color = Colors::white;
        label->outlineWidth = label->fontSize * 0.12f;
        noAdLabel = label;
    }
    noAdLabel->text = NO_AD_TEXT;
    UpdateButton();
    Ads::availabilityChanged.Subscribe(Listener::Of(this, &AdButton::UpdateButton));
}

void AdButton::UpdateButton() {
    const bool available = Ads::Instance().IsAdAvailable();
    if (button) button->SetInteractable(available);
    if (noAdLabel) noAdLabel->object().SetActive(!available);
    for (const engine::Ref<engine::Object>& shown : offer) {
        if (shown) shown->SetActive(available);
    }
}

void AdButton::OnClick() {
    // Stays off until UpdateButton next runs.
    if (button) button->SetInteractable(false);
}

void AdButton::RemapReferences(const engine::CloneMap& map) {
    map.Remap(button);
    map.Remap(noAdLabel);
    for (engine::Ref<engine::Object>& shown : offer) map.Remap(shown);
}

}  // namespace game
