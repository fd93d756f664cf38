#include "game/boosts/power_ups.h"

namespace game {

// Nothing is stored for this manager yet; its rules arrive with their own work.
void PowerUps::OnStart() {}

}  // namespace game
