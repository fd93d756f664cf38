#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The widgets of the offline-income panel's content. The content's own close button is hidden
// by its design and shown only when there is nothing to take.
class OfflineIncomePanelUI : public engine::Component {
public:
    engine::Ref<engine::Text> offlineTime;
    engine::Ref<engine::Text> income;
    engine::Ref<engine::Button> take;
    engine::Ref<engine::Button> doubleIt;
    engine::Ref<engine::Button> close;
};

}  // namespace game
