#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/prefs/preferences.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

// Tells the player, for as long as it lasts, that their progress is not being kept and why: a
// save file that can only be read, a full disk. The store tries again at each commit, and the
// notice goes with the first one that gets through. Sits on the notices canvas above the game.
class SaveNotice : public engine::Component {
public:
    // Scene widgets: the notice itself, shown only while saving fails, and its line of reason.
    engine::Ref<engine::Object> notice;
    engine::Ref<engine::Text> reasonText;
    // The reasons, by why the store refuses writes.
    std::string readOnlyReason;
    std::string diskFullReason;
    std::string unwritableReason;

    void Start() override;
    void Update() override;

private:
    void Show(engine::SaveFailure failure);

    engine::SaveFailure _shown = engine::SaveFailure::None;
};

}  // namespace game
