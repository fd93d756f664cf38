#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

// The bar of the running power-up, on the bar's own object: the kind's picture, its name and the
// time left, shown only while a kind runs. PowerUps tells it what to show.
class PowerUpBar : public engine::Copyable<PowerUpBar> {
public:
    engine::Ref<engine::Text> timeLeft;
    engine::Ref<engine::Image> picture;

    // Shown with the running kind's picture, or hidden with none.
    void Show(bool running, const std::shared_ptr<const engine::Sprite>& kindPicture);
    void ShowTimeLeft(const std::string& name, float seconds);

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
