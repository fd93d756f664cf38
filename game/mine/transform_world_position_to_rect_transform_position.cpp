#include "game/mine/transform_world_position_to_rect_transform_position.h"

namespace game {

// Nothing is stored for this manager yet; its rules arrive with their own work.
void TransformWorldPositionToRectTransformPosition::OnStart() {}

}  // namespace game
