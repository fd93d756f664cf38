/*
 * Extends both side columns downwards by copying their first segments until the count that
 * MineLayout asks for is reached; a smaller target changes nothing.
 */
#include "game/mine/columns_manager.h"

#include "engine/core/object.h"
#include "game/mine/camera_settings.h"
#include "game/mine/mine_layout.h"

namespace game {

void ColumnsManager::UpdateColumns(int32_t visibleTunnels) {
    const int32_t target =
        MineLayout::GetNumberOfColumns(visibleTunnels, CameraSettings::Instance().tunnelsVisibleOnScreen());
    // The count starts at 1 for the template, so it doubles as the next copy's index: the first
    // copy hangs 3.871 below, the second 7.742.
    for (; instantitatedColumns < target; ++instantitatedColumns) {
        const float lowered = MineLayout::columnDistance * static_cast<float>(instantitatedColumns);
        for (engine::Object* column : {leftColumn.Get(), rightColumn.Get()}) {
            if (!column) continue;
            engine::Object* copy = engine::Object::Instantiate(*column, &object());
            copy->transform().SetLocalPosition(column->transform().localPosition() -
                                               engine::Vector3{0, lowered, 0});
        }
    }
}

}  // namespace game
