#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Object;
}

namespace game {

// The timber posts at both sides of the mine, one segment of five tunnels at a time: segments are
// added as the stack grows, never removed.
class ColumnsManager : public engine::Copyable<ColumnsManager> {
public:
    // The first segment of each side; copies go below them.
    engine::Ref<engine::Object> leftColumn;
    engine::Ref<engine::Object> rightColumn;
    int32_t instantitatedColumns = 1;

    void UpdateColumns(int32_t visibleTunnels);

    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(leftColumn);
        map.Remap(rightColumn);
    }
};

}  // namespace game
