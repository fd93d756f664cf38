#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "game/foundation/singleton.h"
#include "game/ui/named_sprite.h"

namespace engine {
class Object;
struct Sprite;
}  // namespace engine

namespace game {

class PowerUp;

// The panel of a power-up the player tapped in the mine: its picture and name, what it does, a
// take and a stronger take for watching a rewarded ad. It has no close button; either take closes
// it at once, the stronger one without waiting for the ad, whose reward comes a frame after the
// ad was watched to its end (an ad closed early grants nothing, and the offer is gone). Sits on
// the object under which the panel is created.
class PowerUpPanel : public Singleton<PowerUpPanel> {
public:
    static constexpr const char* MISSING_PICTURE_ERROR = "The power-up panel has no picture named ";

    // One picture per kind, named exactly as the kind; set in the scene.
    std::vector<NamedSprite> names;

    // `type` is the kind's name, which picks the picture; the texts come finished. The caller
    // makes sure the panel is not open. Throws when no picture carries the kind's name.
    // The panel of a tapped offer: its kind's name and description, and the two takes.
    void ShowOffer(PowerUp& powerUp);
    void ShowPanel(const std::string& type, const std::string& description, const std::string& takeButtonText,
                   std::function<void()> take, const std::string& takeMoreButtonText,
                   std::function<void()> takeMore);
    // The ad for the stronger take was watched to its reward.
    void AdCallback();

    // Hears PowerUps::offerTaken while enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    void FillContent(engine::Object& panel, const std::shared_ptr<const engine::Sprite>& picture,
                     const std::string& type, const std::string& description,
                     const std::string& takeButtonText, const std::function<void()>& take,
                     const std::string& takeMoreButtonText);
    void WatchAdForTakeMore();
    engine::Routine AdCallbackCo();

    // The stronger take of the power-up shown last, kept for the ad's reward.
    std::function<void()> takeMore;
};

}  // namespace game
