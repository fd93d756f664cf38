#include "game/mine/columns_manager.h"

#include "engine/core/object.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "game/mine/camera_settings.h"
#include "game/mine/mine_layout.h"

namespace game {

void ColumnsManager::UpdateColumns(int32_t visibleTunnels) {
    const int32_t target =
        MineLayout::GetNumberOfColumns(visibleTunnels, CameraSettings::Instance().tunnelsVisibleOnScreen());
    for (; instantitatedColumns < target; ++instantitatedColumns) {
        const float lowered = MineLayout::columnDistance * static_cast<float>(instantitatedColumns);
        for (engine::Object* column : {leftColumn.Get(), rightColumn.Get()}) {
            if (!column) continue;
            engine::Object* copy = engine::Object::Instantiate(*column, &object());
            copy->transform().SetLocalPosition(column->transform().localPosition() -
                                               engine::Vector3{0, lowered, 0});
        }
    }
    ShowSegmentsNearTheView();
}

void ColumnsManager::ShowSegmentsNearTheView() {
    const engine::Camera* camera = CameraSettings::Instance().gameCamera.Get();
    if (!camera) return;
    const engine::Rect view = camera->ViewRect();
    const float margin = view.height / 2;
    for (engine::Object* segment : object().children()) {
        const auto* sprite = segment->GetComponent<engine::SpriteRenderer>();
        if (!sprite) continue;
        const engine::Rect bounds = sprite->WorldBounds();
        segment->SetActive(bounds.y <= view.y + view.height + margin &&
                           bounds.y + bounds.height >= view.y - margin);
    }
}

void ColumnsManager::OnEnable() {
    CameraSettings::moved.Subscribe(Listener::Of(this, &ColumnsManager::ShowSegmentsNearTheView));
}

void ColumnsManager::OnDisable() {
    CameraSettings::moved.Unsubscribe(Listener::Of(this, &ColumnsManager::ShowSegmentsNearTheView));
}

}  // namespace game
