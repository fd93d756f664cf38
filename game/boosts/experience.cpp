#include "game/boosts/experience.h"

namespace game {

// Nothing is stored for this manager yet; its rules arrive with their own work.
void Experience::OnStart() {}

}  // namespace game
