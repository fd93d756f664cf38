#include "game/boosts/double_income.h"

namespace game {

// Nothing is stored for this manager yet; its rules arrive with their own work.
void DoubleIncome::OnStart() {}

}  // namespace game
