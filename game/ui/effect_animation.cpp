#include "game/ui/effect_animation.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

void EffectAnimation::OnEnable() {
    _elapsed = 0;
    _from = {};
    Update();
}

// Worked out from the time since it was taken, not tweened: whoever takes the effect places it
// and colours it right after, and the next frame draws it from there.
void EffectAnimation::Update() {
    _elapsed += engine::Time::unscaledDeltaTime();
    const float t = std::clamp(_elapsed / duration, 0.0f, 1.0f);
    if (auto* rect = object().transformAs<engine::RectTransform>()) {
        const float eased = 1 - (1 - t) * (1 - t);
        rect->SetAnchoredPosition(_from + rise * eased);
    }
    const float scale = startScale + (endScale - startScale) * t;
    object().transform().SetLocalScale({scale, scale, 1});
    auto* graphic = object().GetComponentInChildren<engine::Graphic>();
    if (!graphic) return;
    if (!frames.empty()) {
        const auto frame = static_cast<size_t>(_elapsed / frameSeconds);
        if (auto* image = dynamic_cast<engine::Image*>(graphic)) {
            image->sprite = frames[std::min(frame, frames.size() - 1)];
            image->SetEnabled(frame < frames.size());
        }
    }
    const float fade = fadeFrom < 1 ? std::clamp((t - fadeFrom) / (1 - fadeFrom), 0.0f, 1.0f) : 0.0f;
    graphic->color.a = 1 - fade;
}

}  // namespace game
