#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

// Tells the player, in the run that did it, that their saved game was damaged and which backup
// took its place, so nothing is lost without a word. Shown from the start for `seconds` of real
// time, then gone. Sits on the notices canvas above the game.
class BackupNotice : public engine::Component {
public:
    engine::Ref<engine::Object> notice;
    engine::Ref<engine::Text> line;
    // The line, with {0} for when the backup was taken.
    std::string text;
    float seconds = 12;

    void Start() override;

private:
    engine::Routine HideLater();
};

}  // namespace game
