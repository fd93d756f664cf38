#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Object;
}

namespace game {

// The widgets of the upgrades panel's content: the list, and the row inside it that is copied
// for each upgrade and then hidden.
class UpgradesPanelUI : public engine::Component {
public:
    engine::Ref<engine::Object> container;
    engine::Ref<engine::Object> upgradeTemplate;
};

}  // namespace game
