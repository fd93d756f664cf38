#include "game/ui/tutorial.h"

namespace game {

// Nothing is stored for this manager yet; its rules arrive with their own work.
void Tutorial::OnStart() {}

}  // namespace game
