#include "game/services/adjust_with_ad_banner.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/screen.h"
#include "game/services/ads.h"

namespace game {

void AdjustWithAdBanner::Awake() {
    _rectTransform = &engine::RectOf(object());
    Ads& ads = Ads::Instance();
    ads.OnBannerLoaded.Subscribe(EventListener<float>::Of(this, &AdjustWithAdBanner::RefreshView));
    // Made after the banner came: catch up at once rather than wait for a banner that may not
    // load again.
    if (ads.BannerHeight() > 0) RefreshView(ads.BannerHeight());
}

void AdjustWithAdBanner::RefreshView(float bannerHeight) {
    if (!_inited) {
        _startAnchorMin = _rectTransform->anchorMin();
        _inited = true;
    }
    const float screenHeight = static_cast<float>(engine::Screen::height());
    if (screenHeight <= 0) return;
    _rectTransform->SetAnchorMin(_startAnchorMin + engine::Vector2{0, bannerHeight * 1.05f / screenHeight});
}

}  // namespace game
