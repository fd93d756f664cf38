#include "game/boosts/offline_income.h"

namespace game {

// Nothing is stored for this manager yet; its rules arrive with their own work.
void OfflineIncome::OnStart() {}

}  // namespace game
