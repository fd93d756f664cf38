#include "game/boosts/upgrades.h"

namespace game {

// Nothing is stored for this manager yet; its rules arrive with their own work.
void Upgrades::OnStart() {}

}  // namespace game
