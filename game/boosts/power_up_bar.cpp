#include "game/boosts/power_up_bar.h"

#include "engine/core/object.h"
#include "engine/locale/language.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/displayed_left_time.h"

namespace game {

void PowerUpBar::Show(bool running, const std::shared_ptr<const engine::Sprite>& kindPicture) {
    object().SetActive(running);
    if (running && picture) picture->sprite = kindPicture;
}

void PowerUpBar::ShowTimeLeft(const std::string& name, float seconds) {
    if (timeLeft) {
        timeLeft->text =
            engine::Tr("{name}: {time}",
                       {{"name", engine::Tr(name)},
                        {"time", DisplayedLeftTime::WithoutSquareBracketsAndWithoutZeros(seconds, true)}});
    }
}

void PowerUpBar::RemapReferences(const engine::CloneMap& map) {
    map.Remap(timeLeft);
    map.Remap(picture);
}

}  // namespace game
