#include "game/boosts/crystals.h"

namespace game {

// Nothing is stored for this manager yet; its rules arrive with their own work.
void Crystals::OnStart() {}

}  // namespace game
