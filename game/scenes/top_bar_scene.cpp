#include "game/scenes/top_bar_scene.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/settings.h"
#include "engine/locale/language.h"
#include "engine/render/font_cache.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/world/camera.h"
#include "engine/world/screen.h"
#include "game/foundation/object_pool.h"
#include "game/scenes/scene_settings.h"
#include "game/scenes/screen_layers.h"
#include "game/ui/level_panel.h"
#include "game/ui/pulse_loop_animator.h"
#include "game/ui/top_bar.h"
#include "game/ui/top_bar_payment_animation.h"
#include "game/ui/ui_animations_container.h"

namespace game {

namespace {

// The bar is laid out from its top-left corner, x to the right and y down, in canvas units.
constexpr float BAR_WIDTH = 1080;
// Both rows are given by the y of their centres. The 84-high plates at 58 span 16 to 100 and the
// 74-high level plate at 180 spans 143 to 217, so both fit the bar's height of 260.
constexpr float AMOUNTS_ROW = 58;
constexpr float LEVEL_ROW = 180;
constexpr int PAYMENT_POOL_SIZE = 40;

// Anchors the object to its parent's top-left corner. Rect positions grow upwards, so y is
// negated: a row at 58 becomes -58. The pivot is left alone, and x and y say where it goes;
// callers pass centres, as with the 1080 by 260 frame placed at (540, 130).
void PlaceFromTopLeft(engine::Object& object, float x, float y) {
    engine::RectTransform& rect = engine::RectOf(object);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetAnchoredPosition({x, -y});
}

engine::Image* AddImage(engine::Object* parent, const char* name, const std::string& sprite, float x, float y,
                        engine::Vector2 size = {}) {
    engine::Image* image = engine::Ui::CreateImage(parent, name, sprite, size);
    // Pictures let taps through by default; the bar's frame turns this back on for itself.
    image->raycastTarget = false;
    PlaceFromTopLeft(image->object(), x, y);
    return image;
}

// White figures with a dark outline and a soft shadow read over the parchment and the mine alike.
engine::Text* AddNumber(engine::Object* parent, const char* name, float fontSize, float x, float y,
                        engine::Vector2 size) {
    engine::Text* text = engine::Ui::CreateText(parent, name, "", fontSize, size);
    text->font = engine::FontCache::NUMBERS_FONT;
    // Outline and shadow grow with the font, so figures of different sizes keep the same look: at
    // 58 the outline is 6.38 and the shadow falls 3.48 below.
    text->outlineWidth = fontSize * 0.11f;
    text->shadowColor = engine::Color(0, 0, 0, 0.35f);
    text->shadowOffset = {0, -fontSize * 0.06f};
    PlaceFromTopLeft(text->object(), x, y);
    return text;
}

void AddAmounts(engine::Object* bar, TopBar& topBar) {
    // Centred at 250 and 420 wide, the plate spans 40 to 460. The text box on it is 20 narrower,
    // leaving 10 free at each end.
    AddImage(bar, "Money Plate", "ui/pill_dark", 250, AMOUNTS_ROW, {420, 84});
    topBar.money = AddNumber(bar, "Money", 58, 250, AMOUNTS_ROW + 2, {400, 84});
    AddImage(bar, "Crystals Plate", "ui/pill_dark", 710, AMOUNTS_ROW, {300, 84});
    topBar.crystals = AddNumber(bar, "Crystals", 58, 710, AMOUNTS_ROW + 2, {280, 84});

    // The crystals panel binds its opening here once it exists.
    engine::Button* plus = engine::Ui::CreateButton(bar, "Get Crystals", "ui/button_plus", {});
    PlaceFromTopLeft(plus->object(), 900, AMOUNTS_ROW);
    auto* pulse = plus->object().AddComponent<PulseLoopAnimator>();
    pulse->period = 0.9f;
    pulse->peakScale = 1.22f;
    // TopBar is given the pulse animator, not the button it sits on.
    topBar.getFreeCrystals = pulse;

    engine::Button* gear = engine::Ui::CreateButton(bar, "Settings", "ui/button_settings", {});
    PlaceFromTopLeft(gear->object(), 1010, AMOUNTS_ROW);
    topBar.settingsButton = gear;
}

void AddLevel(engine::Object* bar, TopBar& topBar) {
    AddImage(bar, "Level Plate", "ui/pill", 360, LEVEL_ROW, {420, 74});
    engine::Slider* slider =
        engine::Ui::CreateSlider(bar, "Level Progress", "ui/bar_back", "ui/bar_fill", {380, 48}, 7);
    slider->interactable = false;
    slider->object().GetComponent<engine::Image>()->raycastTarget = false;
    PlaceFromTopLeft(slider->object(), 370, LEVEL_ROW);
    topBar.levelProgressbar = slider;
    AddImage(bar, "Level Star", "icons/level_star", 110, LEVEL_ROW, {126, 126});
    topBar.level = AddNumber(bar, "Level", 38, 370, LEVEL_ROW + 2, {360, 48});

    engine::Button* button = engine::Ui::CreateButton(bar, "Level Up", "icons/level_up", {112, 112});
    PlaceFromTopLeft(button->object(), 652, LEVEL_ROW - 14);
    // The label sits on a dark badge so that its glow towards gold reads over the frame.
    engine::Image* badge = engine::Ui::CreateImage(&button->object(), "Badge", "ui/pill_dark", {150, 40});
    badge->raycastTarget = false;
    engine::RectOf(badge->object()).SetAnchoredPosition({0, -50});
    engine::Text* label =
        engine::Ui::CreateText(&button->object(), "Label", engine::Msg("LEVEL UP"), 24, {150, 40});
    label->outlineWidth = 3;
    engine::RectOf(label->object()).SetAnchoredPosition({0, -49});
    topBar.levelButton = &button->object();
    topBar.levelButtonText = label;
    button->object().SetActive(false);

    engine::Text* rate = AddNumber(bar, "Money Profit Rate", 50, 895, LEVEL_ROW + 2, {310, 70});
    rate->alignment = engine::Alignment::MiddleRight;
    topBar.moneyProfitRate = rate;
}

void AddBar(TopBar& topBar) {
    engine::Canvas* canvas = engine::Ui::CreateCanvas("Top bar");
    canvas->sortingOrder = ScreenLayer::TOP_BAR;
    engine::Object* bar = engine::Ui::Create("Bar", &canvas->object(), {BAR_WIDTH, TOP_BAR_HEIGHT});
    engine::RectTransform& rect = engine::RectOf(*bar);
    // Anchors and pivot are both at the top centre, so position zero hangs the bar flush from the
    // canvas's top edge, centred across it.
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, 0});

    // The bottom panels' frame turned upside down: rounded lower corners, open to the screen's top.
    engine::Image* frame = AddImage(bar, "Frame", "ui/panel_bottom", BAR_WIDTH / 2, TOP_BAR_HEIGHT / 2,
                                    {BAR_WIDTH, TOP_BAR_HEIGHT});
    frame->raycastTarget = true;  // taps on the bar never reach the mine below
    // The mirroring turns about the pivot at the frame's centre, so the frame still covers the
    // same area.
    frame->object().transform().SetLocalScale({1, -1, 1});
    AddAmounts(bar, topBar);
    AddLevel(bar, topBar);
}

// Registered below under the stream's resource name. Each call makes a new stream object under the
// given parent and hands it back with its sprite names and settings filled in.
engine::Object* BuildPaymentAnimation(engine::Object* parent) {
    engine::Object* stream = engine::Ui::Create("Top bar payment animation", parent);
    auto* animation = stream->AddComponent<TopBarPaymentAnimation>();
    animation->money = "icons/coin";
    animation->crystals = "icons/crystal";
    animation->spriteRenderer = false;
    animation->positionOffset = 40;
    animation->amountOfInstantiatedObjectsForCrystals = 10;
    return stream;
}

void AddPaymentAnimations(ObjectPool& pool) {
    engine::Canvas* canvas = engine::Ui::CreateCanvas("Payment animations");
    canvas->sortingOrder = ScreenLayer::PAYMENT_ANIMATIONS;
    engine::Object* container =
        engine::Ui::Create("UI Animations Container", &canvas->object(),
                           {engine::Canvas::REFERENCE_WIDTH, engine::Canvas::REFERENCE_HEIGHT});
    container->AddComponent<UIAnimationsContainer>();

    engine::Image* item = engine::Ui::CreateImage(container, "Payment Item", "icons/coin", {66, 66});
    item->raycastTarget = false;  // flying coins never take a tap meant for what is under them
    // The item is only the pool's pattern, so it stays hidden itself.
    item->object().SetActive(false);
    pool.pools.push_back({PoolType::TopBarPaymentAnimationItem, &item->object(), PAYMENT_POOL_SIZE});

    engine::Resources::Register(TopBarPaymentAnimation::RESOURCE_NAME, &BuildPaymentAnimation);
}

// `--set paymentStream=Money` (or Crystals, or MoreCrystals) sends one stream from the middle of
// the screen as the game starts: a way to look at the flight without earning a reward first.
class PaymentStreamOnStart : public engine::Component {
public:
    std::string kind;

    void Start() override { StartRoutine(LaunchAfterStartUp()); }

private:
    engine::Routine LaunchAfterStartUp() {
        co_await engine::NextFrame();  // the start-up chain has fitted the map to the screen by then
        const engine::Camera* camera = engine::Camera::main();
        const engine::Vector3 middle = camera ? camera->ScreenToWorldPoint({engine::Screen::width() / 2.0f,
                                                                            engine::Screen::height() / 2.0f})
                                              : engine::Vector3{};
        const bool money = kind == "Money";
        // Money gives a money stream and Crystals a crystal one; MoreCrystals is also a crystal
        // stream but passes true as the third argument. Without a main camera it starts from the
        // world's origin.
        TopBarPaymentAnimation::Launch(money ? CurrencyType::Money : CurrencyType::Crystals, false,
                                       kind == "MoreCrystals", middle);
    }
};

void AddPaymentStreamSwitch(engine::Object* managers) {
    const std::string kind = engine::Settings::Get(SceneSettings::PAYMENT_STREAM);
    if (kind.empty()) return;
    if (kind != "Money" && kind != "Crystals" && kind != "MoreCrystals") {
        engine::Log::Error("--set paymentStream takes Money, Crystals or MoreCrystals, not '" + kind + "'.");
        return;
    }
    engine::Object::Create("Payment Stream On Start", managers)->AddComponent<PaymentStreamOnStart>()->kind =
        kind;
}

}  // namespace

TopBar& BuildTopBar(engine::Object* managers, ObjectPool& pool) {
    auto* topBar = engine::Object::Create("TopBar", managers)->AddComponent<TopBar>();
    AddBar(*topBar);
    AddPaymentAnimations(pool);
    AddPaymentStreamSwitch(managers);
    return *topBar;
}

// Call this after BuildTopBar, which sets levelButton. The button is still hidden then, but the
// listener can already be attached.
void ConnectLevelButton(TopBar& topBar, LevelPanel& levelPanel) {
    topBar.levelButton->GetComponent<engine::Button>()->onClick.AddListener(&levelPanel,
                                                                            &LevelPanel::ShowPanel);
}

}  // namespace game
