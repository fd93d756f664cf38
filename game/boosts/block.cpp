#include "game/boosts/block.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/object.h"
#include "engine/world/box_collider_2d.h"
#include "engine/world/sprite_renderer.h"
#include "game/boosts/block_sprites.h"
#include "game/boosts/upgrades.h"
#include "game/foundation/random_functions.h"
#include "game/mine/tunnel.h"
#include "game/mine/tunnels_manager.h"

namespace game {

int32_t Block::GetUnitsOfWorkRequired(bool average, int32_t tunnelNumber) {
    const int32_t max = TunnelsManager::GetMaxUnitsOfWorkRequired(tunnelNumber);
    double units = 0;
    if (average) {
        units = max / 2;
    } else {
        std::uniform_int_distribution<int32_t> draw(1, max);
        units = draw(RandomFunctions::Generator()) *
                Upgrades::Instance().GetCurrentValue(UpgradeType::BetterBlocks);
    }
    return std::min(static_cast<int32_t>(std::nearbyint(units)), max);
}

void Block::SetTunnelAndNumber(Tunnel* tunnel, int32_t number) {
    _tunnel = tunnel;
    _number = number;
}

void Block::OnShown() {
    _unitsOfWorkRequired = GetUnitsOfWorkRequired(false, _tunnel ? _tunnel->GetTunnelNumber() : 1);
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    if (spriteRenderer) {
        spriteRenderer->flipX = chance(RandomFunctions::Generator()) > chancesForRotation;
        spriteRenderer->flipY = chance(RandomFunctions::Generator()) > chancesForRotation;
        spriteRenderer->sprite = BlockSprites::Instance().GetBlock(_unitsOfWorkRequired);
    }
}

bool Block::WasDestroyed() const {
    return !spriteRenderer || !spriteRenderer->enabled();
}

void Block::RemapReferences(const engine::CloneMap& map) {
    map.Remap(spriteRenderer);
    map.Remap(boxCollider2D);
    map.Remap(_tunnel);
}

}  // namespace game
