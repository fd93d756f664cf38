#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
}

namespace game {

// Lifts a screen element clear of the banner: its lower anchor rises by the banner's height and 5 %
// more, measured from where it was first seen, so banners that load again never add up. Meant for
// an element stretched over the area that must stay free (its top anchor stays where it is).
class AdjustWithAdBanner : public engine::Copyable<AdjustWithAdBanner> {
public:
    // Raises the element for a banner this many screen pixels high.
    void RefreshView(float bannerHeight);

    void Awake() override;

private:
    engine::RectTransform* _rectTransform = nullptr;
    engine::Vector2 _startAnchorMin;
    bool _inited = false;
};

}  // namespace game
