#include "game/ui/top_bar.h"

namespace game {

// Nothing is stored for this manager yet; its rules arrive with their own work.
void TopBar::OnStart() {}

}  // namespace game
