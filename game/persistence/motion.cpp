#include "game/persistence/motion.h"

#include "game/persistence/player_settings.h"

namespace game {

bool Motion::IsReduced() {
    return PlayerSettings::Current().reducedMotion;
}

}  // namespace game
