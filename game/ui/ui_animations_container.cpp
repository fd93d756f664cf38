#include "game/ui/ui_animations_container.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"

namespace game {

float UIAnimationsContainer::FrameScale() {
    return std::max(1.0f, engine::Canvas::ScreenCanvasSize().y / engine::Canvas::REFERENCE_HEIGHT);
}

void UIAnimationsContainer::Awake() {
    Fit();
}

// The window can change shape while a stream flies.
void UIAnimationsContainer::Update() {
    Fit();
}

void UIAnimationsContainer::Fit() {
    const float scale = FrameScale();
    object().transform().SetLocalScale({scale, scale, 1});
}

}  // namespace game
