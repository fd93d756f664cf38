#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
}

namespace game {

// The widget of the new-block panel's content: the picture of the new ore.
class BlockPanelUI : public engine::Component {
public:
    engine::Ref<engine::Image> block;
};

}  // namespace game
