#include "game/boosts/super_speed.h"

namespace game {

// No running time is stored yet; the skill's rules arrive with the skills.
void SuperSpeed::OnStart() {}

}  // namespace game
