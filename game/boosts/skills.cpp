#include "game/boosts/skills.h"

#include "game/boosts/super_speed.h"

namespace game {

// Super speed starts last, once every skill is bound to its record.
void Skills::OnStart() {
    if (superSpeed) superSpeed->OnStart();
}

}  // namespace game
