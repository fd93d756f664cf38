#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "game/foundation/singleton.h"

namespace engine {
class Object;
}

namespace game {

// The timber posts at both sides of the mine, one segment of five tunnels at a time: segments are
// added as the stack grows, never removed. Only the segments near the view are active, so a deep
// mine draws no more of them than a shallow one.
class ColumnsManager : public Singleton<ColumnsManager> {
public:
    // The first segment of each side; copies go below them.
    engine::Ref<engine::Object> leftColumn;
    engine::Ref<engine::Object> rightColumn;
    int32_t instantitatedColumns = 1;

    // Called with the number of tunnel records each time tunnels are created.
    void UpdateColumns(int32_t visibleTunnels);

    void OnEnable() override;
    void OnDisable() override;

private:
    // The segments that reach within half a view of the camera's view are shown, the rest hidden.
    void ShowSegmentsNearTheView();
};

}  // namespace game
