#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

namespace game {

// The rock behind the mine: a few tiles that follow the view down the stack in whole tiles, so
// the rock goes on below the deepest tunnel however deep the mine gets. The tiles are the
// object's children, the first at the top.
class RockBackground : public engine::Copyable<RockBackground> {
public:
    engine::Ref<engine::Camera> camera;
    // Where the rock begins (the top of the view at the top of the stack) and one tile's height.
    float top = 6.2f;
    float tileHeight = 5.6f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(camera); }

private:
    void Follow();
};

}  // namespace game
