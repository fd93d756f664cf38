#include "game/mine/rock_background.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/world/camera.h"
#include "game/mine/camera_settings.h"

namespace game {

void RockBackground::OnEnable() {
    CameraSettings::moved.Subscribe(Listener::Of(this, &RockBackground::Follow));
}

void RockBackground::OnDisable() {
    CameraSettings::moved.Unsubscribe(Listener::Of(this, &RockBackground::Follow));
}

void RockBackground::Start() {
    Follow();
}

void RockBackground::Follow() {
    if (!camera) return;
    const float viewTop = camera->transform().position().y + camera->orthographicSize;
    // Whole tiles, so the rock's pattern stays put in the world while the tiles move.
    const float tilesAbove = std::max(0.0f, std::floor((top - viewTop) / tileHeight));
    const auto& tiles = object().children();
    for (size_t i = 0; i < tiles.size(); ++i) {
        engine::Transform& tile = tiles[i]->transform();
        const engine::Vector3 at = tile.localPosition();
        // With top 6.2, height 5.6 and the view's top at -6, two tiles lie wholly above, so the
        // first is centred at -7.8 and spans -5 to -10.6, covering the view's top edge.
        tile.SetLocalPosition(
            {at.x, top - tileHeight / 2 - (tilesAbove + static_cast<float>(i)) * tileHeight, at.z});
    }
}

}  // namespace game
