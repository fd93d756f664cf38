#include <array>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/settings.h"
#include "engine/locale/language.h"
#include "engine/render/font_cache.h"
#include "engine/render/sprite_atlas.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/boosts/power_up.h"
#include "game/boosts/power_up_bar.h"
#include "game/boosts/power_up_ui.h"
#include "game/boosts/power_ups.h"
#include "game/boosts/super_blocks.h"
#include "game/foundation/economy.h"
#include "game/scenes/power_up_pictures.h"
#include "game/scenes/scene_settings.h"
#include "game/scenes/scenes.h"
#include "game/scenes/screen_layers.h"
#include "game/scenes/top_bar_scene.h"
#include "game/ui/pulse_loop_animator.h"

namespace game {

namespace {

using engine::Vector2;

// What each kind multiplies. A timed kind doubles (the swipe triples) its part of the game for as
// long as the economy's table says (half a minute, or two minutes for watching an ad, as shipped:
// an ad is worth four plain takes); super blocks come as three, or ten for an ad, each worth a
// hundred of the mine's best blocks and more.
struct PowerUpValues {
    PowerUpType type;
    int32_t multiplier;
    const char* description;
};
constexpr std::array<PowerUpValues, 5> POWER_UP_VALUES = {{
    {PowerUpType::SuperBlocks, 1,
     engine::Msg("Blocks turn into super blocks: break them in time for a fortune! How many")},
    {PowerUpType::HelperStronger, 2, engine::Msg("Every drill digs \\1\\ times as hard for")},
    {PowerUpType::HorsePowerSwipe, 3, engine::Msg("Every swipe does \\1\\ times the work for")},
    {PowerUpType::MoreMoney, 2, engine::Msg("Every block pays \\1\\ times the money for")},
    {PowerUpType::ExpEvent, 2, engine::Msg("Every block gives \\1\\ times the experience for")},
}};
static_assert(POWER_UP_VALUES.size() == POWER_UP_TYPE_NAMES.size());

// The offer is drawn at the art's scale in the tunnel, over everything else of the mine, the hire
// button included: a tunnel without a drill has its hire button over the middle blocks, and an offer
// on one of them must still be seen and tapped.
constexpr float PX = 1.0f / engine::SpriteAtlas::PIXELS_PER_UNIT;
constexpr int OFFER_ORDER = 34;
constexpr float OFFER_SIZE = 110;
// The bubble's centre stands 57 px above the floor, 11 px above a block's centre.
constexpr float OFFER_RISE = 11;

// A gift in a bubble on the spot of a block, its kind's name under it over the floor.
engine::Object* BuildOffer(engine::Object* parent) {
    engine::Object* root = engine::Ui::Create("Power up", parent, {OFFER_SIZE, OFFER_SIZE});
    root->transform().SetLocalPosition({0, OFFER_RISE * PX, 0});
    root->transform().SetLocalScale({PX, PX, 1});
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::World;
    canvas->sortingOrder = OFFER_ORDER;
    auto* ui = root->AddComponent<PowerUpUI>();
    ui->use = engine::Ui::CreateButton(root, "Use", "power_ups/offer", {OFFER_SIZE, OFFER_SIZE});
    // A gentle swell draws the eye to it; reduced motion stills it.
    auto* pulse = ui->use->object().AddComponent<PulseLoopAnimator>();
    pulse->period = 1.4f;
    pulse->peakScale = 1.08f;
    pulse->SetBool(PulseLoopAnimator::StringToHash(pulse->parameter), true);
    ui->name = engine::Ui::CreateText(root, "Name", "", 28, {200, 60});
    ui->name->wrap = true;
    ui->name->lineSpacing = 0.8f;
    ui->name->outlineWidth = 3;
    engine::RectOf(ui->name->object()).SetAnchoredPosition({0, -66});
    return root;
}

// The bar of the running power-up: the kind's picture, its name and the time left. A slim pill
// hung on the top bar's lower edge, left of the tutorial's skip button, above the first row of
// blocks at every screen shape; it lets every touch through to what is under it.
void BuildTimeLeftBar(PowerUps& powerUps) {
    constexpr Vector2 BAR_SIZE{560, 50};
    // Its middle, from the screen's top left: level with the skip button's.
    constexpr Vector2 BAR_CENTRE{470, TOP_BAR_HEIGHT - 20};
    engine::Canvas* canvas = engine::Ui::CreateCanvas("Power-up bar");
    canvas->sortingOrder = ScreenLayer::POWER_UP_BAR;
    engine::Image* bar =
        engine::Ui::CreateImage(&canvas->object(), "Time left bar", "ui/pill_dark", BAR_SIZE);
    bar->raycastTarget = false;
    engine::RectTransform& rect = engine::RectOf(bar->object());
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetAnchoredPosition({BAR_CENTRE.x, -BAR_CENTRE.y});
    engine::Image* picture = engine::Ui::CreateImage(&bar->object(), "Picture", "", {56, 56});
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    engine::RectOf(picture->object()).SetAnchoredPosition({-BAR_SIZE.x / 2 + 44, 2});
    engine::Text* label = engine::Ui::CreateText(&bar->object(), "Time left", "", 30, {460, BAR_SIZE.y});
    label->outlineWidth = 3;
    engine::RectOf(label->object()).SetAnchoredPosition({30, 0});
    bar->object().SetActive(false);
    auto* shown = bar->object().AddComponent<PowerUpBar>();
    shown->timeLeft = label;
    shown->picture = picture;
    powerUps.bar = shown;
}

void ApplyTestSwitches(PowerUps& powerUps) {
    using engine::Settings;
    if (Settings::Has(SceneSettings::SHOW_POWER_UP)) {
        const std::string text = Settings::Get(SceneSettings::SHOW_POWER_UP);
        float seconds = -1;
        try {
            size_t end = 0;
            seconds = std::stof(text, &end);
            if (end != text.size()) seconds = -1;
        } catch (const std::exception&) {
        }
        if (std::isfinite(seconds) && seconds >= 0) {
            powerUps.showPowerUpAfter = seconds;
        } else {
            engine::Log::Error("--set " + std::string(SceneSettings::SHOW_POWER_UP) + "=" + text +
                               ": expected a number of seconds, 0 or more");
        }
    }
    if (Settings::Has(SceneSettings::POWER_UP_KIND)) {
        const std::string text = Settings::Get(SceneSettings::POWER_UP_KIND);
        for (size_t i = 0; i < POWER_UP_TYPE_NAMES.size(); ++i) {
            if (POWER_UP_TYPE_NAMES[i] == text) powerUps.offeredKind = static_cast<PowerUpType>(i);
        }
        if (!powerUps.offeredKind) {
            engine::Log::Error(
                "--set " + std::string(SceneSettings::POWER_UP_KIND) + "=" + text +
                ": expected SuperBlocks, HelperStronger, HorsePowerSwipe, MoreMoney or ExpEvent");
        }
    }
}

}  // namespace

void Scenes::RegisterPowerUpOffer() {
    engine::Resources::Register(PowerUps::POWER_UP_RESOURCE, BuildOffer);
}

void Scenes::BuildPowerUps(PowerUps& powerUps) {
    for (const PowerUpValues& values : POWER_UP_VALUES) {
        const std::string_view name = PowerUpTypeName(values.type);
        engine::Object* object = engine::Object::Create(std::string(name), &powerUps.object());
        PowerUp* kind = values.type == PowerUpType::SuperBlocks ? object->AddComponent<SuperBlocks>()
                                                                : object->AddComponent<PowerUp>();
        kind->type = values.type;
        kind->multiplier = values.multiplier;
        const Economy::PowerUpRow& row = Economy::Current().powerUps.at(static_cast<size_t>(values.type));
        kind->amount = static_cast<float>(row.amount);
        kind->amountAfterWatchingAd = static_cast<float>(row.amountAfterWatchingAd);
        kind->description = values.description;
        kind->picture = engine::SpriteAtlas::Get(PowerUpPictureName(name));
        powerUps.powerUps.emplace_back(kind);
    }
    BuildTimeLeftBar(powerUps);
    ApplyTestSwitches(powerUps);
}

}  // namespace game
