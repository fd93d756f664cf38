#include "game/scenes/panel_layout.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "game/services/adjust_with_ad_banner.h"

namespace game {

engine::Object* PanelLayout::BottomPanelContainer(engine::Object* panelsCanvas, const std::string& name) {
    engine::Object* container = engine::Ui::Create(name, panelsCanvas);
    engine::RectOf(*container).Stretch();
    container->AddComponent<AdjustWithAdBanner>();
    return container;
}

void PanelLayout::OverBottomFrame(engine::Object& object) {
    engine::RectTransform& rect = engine::RectOf(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({0, -BOTTOM_PANEL_TOP_MARGIN});
    rect.SetAnchoredPosition({0, 0});
}

}  // namespace game
