#include <string>

#include "engine/core/object.h"
#include "engine/render/font_cache.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/boosts/double_income.h"
#include "game/boosts/double_income_display.h"
#include "game/foundation/colors.h"
#include "game/foundation/sprites.h"
#include "game/mine/move_and_scale_object_based_on_screen_aspect.h"
#include "game/scenes/scenes.h"
#include "game/scenes/screen_layers.h"
#include "game/services/ad_button.h"
#include "game/services/adjust_with_ad_banner.h"

namespace game {

namespace {

using engine::Vector2;

// The display stands at the left edge right above the bottom buttons, where the skill buttons'
// row begins, lifted over the banner with everything else at the bottom of the screen. On a 4:3
// screen the mine's last tunnel on view ends just above it; taller screens leave more room, and
// it rises a little there.
constexpr Vector2 DISPLAY_SIZE{440, 112};
constexpr Vector2 DISPLAY_CENTRE{24 + DISPLAY_SIZE.x / 2, 236};
constexpr float TALL_SCREEN_RISE = 24;
constexpr Vector2 BAR_SIZE{214, 40};
constexpr Vector2 BAR_CENTRE{10, 22};
constexpr Vector2 WATCH_AD_CENTRE{DISPLAY_SIZE.x / 2 - 58, 0};
constexpr float NO_AD_FONT_SIZE = 25;

engine::Image* Picture(engine::Object* parent, const char* name, const std::string& sprite, Vector2 size,
                       Vector2 position) {
    engine::Image* image = engine::Ui::CreateImage(parent, name, sprite, size);
    image->preserveAspect = true;
    image->raycastTarget = false;
    engine::RectOf(image->object()).SetAnchoredPosition(position);
    return image;
}

engine::Text* Number(engine::Object* parent, const char* name, float fontSize, Vector2 size,
                     Vector2 position) {
    engine::Text* text = engine::Ui::CreateText(parent, name, "", fontSize, size);
    text->font = engine::FontCache::NUMBERS_FONT;
    text->outlineWidth = fontSize * 0.12f;
    engine::RectOf(text->object()).SetAnchoredPosition(position);
    return text;
}

}  // namespace

void Scenes::BuildDoubleIncome(DoubleIncome& manager) {
    engine::Canvas* canvas = engine::Ui::CreateCanvas("Double income");
    canvas->sortingOrder = ScreenLayer::MAIN_SCREEN;
    engine::Object* area = engine::Ui::Create("Area", &canvas->object());
    engine::RectOf(*area).Stretch();
    area->AddComponent<AdjustWithAdBanner>();

    engine::Image* plate = engine::Ui::CreateImage(area, "Display", "ui/pill_dark", DISPLAY_SIZE);
    engine::RectTransform& rect = engine::RectOf(plate->object());
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition(DISPLAY_CENTRE);
    engine::Object* display = &plate->object();
    display->AddComponent<MoveAndScaleObjectBasedOnScreenAspect>()->positionYMaxAddend = TALL_SCREEN_RISE;
    auto& doubleIncome = *display->AddComponent<DoubleIncomeDisplay>();
    manager.display = &doubleIncome;

    // The seal says what the display is about; the label on its corner says whether it runs.
    doubleIncome.badge =
        Picture(display, "Badge", "icons/double_income", {92, 92}, {-DISPLAY_SIZE.x / 2 + 56, 10});
    engine::Text* multiplier = Number(display, "Multiplier", 30, {110, 40}, {-DISPLAY_SIZE.x / 2 + 56, -34});
    multiplier->text = Sprites::moneySprite + " x" + std::to_string(DoubleIncome::startMultiplier);
    doubleIncome.incomeMultiplier = multiplier;

    engine::Slider* bar =
        engine::Ui::CreateSlider(display, "Time left bar", "ui/bar_back", "ui/bar_fill", BAR_SIZE, 6);
    bar->interactable = false;
    bar->object().GetComponent<engine::Image>()->raycastTarget = false;
    engine::RectOf(bar->object()).SetAnchoredPosition(BAR_CENTRE);
    doubleIncome.timeLeftSlider = bar;

    doubleIncome.timeLeftIcon = &Picture(display, "Clock", "icons/clock", {40, 40}, {-72, -26})->object();
    engine::Text* timeLeft = Number(display, "Time left", 32, {170, 44}, {36, -26});
    timeLeft->alignment = engine::Alignment::MiddleLeft;
    doubleIncome.timeLeft = timeLeft;

    engine::Button* watchAd = engine::Ui::CreateButton(display, "Watch ad", "ui/button_buy", {96, 90});
    watchAd->disabledSprite = engine::SpriteAtlas::Get("ui/button_disabled");
    engine::RectOf(watchAd->object()).SetAnchoredPosition(WATCH_AD_CENTRE);
    Picture(&watchAd->object(), "Icon", "icons/ad", {58, 58}, {0, 3});
    // The button's AdButton keeps it pressable exactly while an ad can be watched. The button is
    // too small for its words, which stand on one line across the bar beside it.
    engine::Text* noAd =
        engine::Ui::CreateText(&watchAd->object(), "No ad", AdButton::NO_AD_TEXT, NO_AD_FONT_SIZE, BAR_SIZE);
    noAd->color = Colors::white;
    noAd->outlineWidth = NO_AD_FONT_SIZE * 0.12f;
    engine::RectOf(noAd->object()).SetAnchoredPosition(BAR_CENTRE - WATCH_AD_CENTRE);
    watchAd->object().AddComponent<AdButton>()->noAdLabel = noAd;
    watchAd->onClick.AddListener(&manager, &DoubleIncome::WatchAd);
    doubleIncome.watchAd = watchAd;
}

}  // namespace game
