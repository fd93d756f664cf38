#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "engine/locale/language.h"
#include "engine/render/font_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/foundation/colors.h"
#include "game/scenes/scenes.h"
#include "game/scenes/screen_layers.h"
#include "game/services/ad_network_client.h"
#include "game/services/ads.h"
#include "game/services/house_ad_card.h"
#include "game/services/scheduled_test_ad.h"
#include "game/services/simulated_ad_network.h"

namespace game {

namespace {

using engine::Color;
using engine::Object;
using engine::RectOf;
using engine::Ui;
using engine::Vector2;

// A number setting within [low, high]; anything else is logged and the default used.
float NumberSetting(const char* name, float defaultValue, float low, float high) {
    // A setting that is absent gives the default silently; only one that is present but unusable
    // is logged.
    if (!engine::Settings::Has(name)) return defaultValue;
    const std::string text = engine::Settings::Get(name);
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // For an empty text strtof stops at the terminator and yields 0, so the end check alone would
    // accept it. The end check turns down trailing characters, as in "5s". NaN compares false with
    // both bounds and needs the finite check. The bounds themselves are accepted.
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value < low || value > high) {
        engine::Log::Error(std::string("The setting ") + name + "='" + text + "' is not a number from " +
                           std::to_string(low) + " to " + std::to_string(high) + "; using " +
                           std::to_string(defaultValue) + ".");
        return defaultValue;
    }
    return value;
}

// Both anchors go to the same point of the parent, given as fractions from its bottom left, and
// the position is an offset from there: {0, 1} with {100, -84} lies 100 right of and 84 below the
// top left corner. The object therefore follows that corner or edge when the screen's shape
// changes.
void Anchor(Object* object, Vector2 anchor, Vector2 position) {
    RectOf(*object).SetAnchors(anchor, anchor);
    RectOf(*object).SetAnchoredPosition(position);
}

// Callers that tie the label to an edge pass an empty position here and call Anchor afterwards,
// which overwrites it.
engine::Text* Label(Object* parent, std::string name, std::string text, float size, Vector2 box,
                    Vector2 position, Color color = Color{1, 1, 1}, float outline = 4) {
    engine::Text* label = Ui::CreateText(parent, std::move(name), std::move(text), size, box);
    RectOf(label->object()).SetAnchoredPosition(position);
    label->color = color;
    label->outlineWidth = outline;
    return label;
}

// The scale multiplies the size the image was created with, so 0.85 shrinks it evenly. Pictures
// are decoration and take no taps, which leaves those to whatever lies behind.
engine::Image* Picture(Object* parent, std::string name, const std::string& sprite, Vector2 position,
                       float scale = 1) {
    engine::Image* image = Ui::CreateImage(parent, std::move(name), sprite);
    RectOf(image->object()).SetSizeDelta(RectOf(image->object()).sizeDelta() * scale);
    RectOf(image->object()).SetAnchoredPosition(position);
    image->raycastTarget = false;
    return image;
}

// One tunnel of the showcase: wall and floor across the card, a drill at work on block
// `workedBlock`, and blocks of the given sprites where the drill has not been yet.
void ShowcaseTunnel(Object* parent, std::string name, float floorTop, int workedBlock,
                    const std::vector<std::string>& blocks) {
    // Subtracting half the card's width of 1080 turns a distance from the left edge into an offset
    // from the centre: the first block stands at -406, and block 2 at -406 + 2 * 115.8 = -174.4.
    constexpr float FIRST_BLOCK_X = 134 - 540;
    constexpr float BLOCK_PITCH = 115.8f;
    // The tunnel object itself stays at its parent's centre; floorTop alone moves the parts up or
    // down inside it.
    Object* tunnel = Ui::Create(std::move(name), parent, {1080, 150});
    Picture(tunnel, "Wall", "tunnel/back_wall", {0, floorTop + 60});
    Picture(tunnel, "Floor", "tunnel/floor", {0, floorTop - 15});
    for (size_t i = 0; i < blocks.size(); ++i) {
        // The index counts the gaps too, so an empty sprite name leaves its place free and the
        // later blocks stay where they are. With block 5 being worked, blocks 3 and 4 are left out
        // even if they have sprites.
        const int index = static_cast<int>(i);
        // The drill covers the two blocks behind it, which are always away while it works.
        if ((index < workedBlock && index >= workedBlock - 2) || blocks[i].empty()) continue;
        const Vector2 at{FIRST_BLOCK_X + index * BLOCK_PITCH, floorTop + 46};
        Picture(tunnel, "Block " + std::to_string(i + 1), blocks[i], at);
        if (index == workedBlock) Picture(tunnel, "Cracks", "blocks/cracks_2", at);
    }
    // The drill's centre is 100 units left of the worked block's. For block 2 that is -274.4,
    // which puts the sparks at -213.4, between the drill and the block.
    const Vector2 drill{FIRST_BLOCK_X + workedBlock * BLOCK_PITCH - 100, floorTop + 44};
    Picture(tunnel, "Drill", "worker/drill", drill);
    Picture(tunnel, "Bit", "worker/vortex", drill);
    Picture(tunnel, "Sparks", "worker/sparks", drill + Vector2{61, -1});
}

// The text box is 800 wide and centred at 60, so its left-aligned text begins at -340, just right
// of the icon centred at -410.
void FeatureLine(Object* parent, const std::string& icon, std::string text, float y) {
    Picture(parent, "Icon", icon, {-410, y}, 0.85f);
    engine::Text* line = Label(parent, "Text", std::move(text), 42, {800, 90}, {60, y});
    line->alignment = engine::Alignment::MiddleLeft;
}

// The full-screen house ad: "Ad" mark, countdown and close button along the top, the showcase
// of the game in the middle, the message and the progress bar along the bottom. It fits screens
// from 4:3 (1440 units high) to 21:9.
HouseAdCard* BuildCard(engine::Canvas& canvas) {
    Object* root = Ui::Create("Card", &canvas.object());
    RectOf(*root).Stretch();
    auto* card = root->AddComponent<HouseAdCard>();

    engine::Image* backdrop = Ui::CreateImage(root, "Backdrop", "ads/house_ad_backdrop");
    RectOf(backdrop->object()).Stretch();  // and it takes every tap meant for the game below

    engine::Image* mark = Ui::CreateImage(root, "Ad Mark", "ui/pill_dark", {120, 66});
    Anchor(&mark->object(), {0, 1}, {100, -84});
    RectOf(Label(&mark->object(), "Label", engine::Msg("Ad"), 36, {120, 66}, {}, Color::FromRgb(0xFADA58), 0)
               ->object())
        .Stretch();

    engine::Image* countdown = Ui::CreateImage(root, "Countdown", "ui/pill_dark", {470, 88});
    Anchor(&countdown->object(), {0.5f, 1}, {0, -84});
    card->countdownText = Label(&countdown->object(), "Label", "", 42, {470, 88}, {});

    engine::Button* close = Ui::CreateButton(root, "Close", "ui/button_close", {110, 110});
    Anchor(&close->object(), {1, 1}, {-90, -84});
    close->onClick.AddListener(card, &HouseAdCard::Close);
    card->closeButton = &close->object();

    Object* showcase = Ui::Create("Showcase", root, {1080, 1100}, {0, -20});
    Label(showcase, "Title", "STRATUM", 176, {1040, 200}, {0, 470}, Color::FromRgb(0xFADA58), 10)->font =
        engine::FontCache::NUMBERS_FONT;
    Label(showcase, "Tagline", engine::Msg("Dig deeper. Strike it rich."), 54, {1040, 80}, {0, 335});
    Object* mine = Ui::Create("Mine", showcase, {1080, 300}, {0, 110});
    ShowcaseTunnel(mine, "Tunnel 1", 0, 2,
                   {"", "", "blocks/block_4", "blocks/block_2", "blocks/super_money", "blocks/block_4",
                    "blocks/block_3", "blocks/block_4"});
    ShowcaseTunnel(mine, "Tunnel 2", -150, 5,
                   {"blocks/block_6", "blocks/block_8", "blocks/super_crystals", "", "", "blocks/block_7",
                    "blocks/block_8", "blocks/block_6"});
    Object* features = Ui::Create("Features", showcase, {1080, 320}, {0, -230});
    FeatureLine(Ui::Create("Drills", features, {1080, 100}), "icons/coin",
                engine::Msg("Drills dig on, even while you're away"), 100);
    FeatureLine(Ui::Create("Super blocks", features, {1080, 100}), "icons/crystal",
                engine::Msg("Break super blocks for crystals"), 0);
    FeatureLine(Ui::Create("Levels", features, {1080, 100}), "icons/level_star",
                engine::Msg("Level up to reach richer tunnels"), -100);

    card->messageText = Label(root, "Message", "", 42, {1000, 70}, {});
    Anchor(&card->messageText->object(), {0.5f, 0}, {0, 200});
    engine::Slider* bar = Ui::CreateSlider(root, "Progress", "ui/bar_back", "ui/bar_fill", {820, 48}, 7);
    Anchor(&bar->object(), {0.5f, 0}, {0, 120});
    bar->interactable = false;
    card->progress = bar;

    root->SetActive(false);
    return card;
}

// The house banner, the standard height across the bottom of the screen.
Object* BuildBanner(engine::Canvas& canvas) {
    Object* root = Ui::Create("House banner", &canvas.object(), {0, SimulatedAdNetwork::BANNER_HEIGHT});
    RectOf(*root).SetAnchors({0, 0}, {1, 0});
    RectOf(*root).SetPivot({0.5f, 0});
    RectOf(*root).SetAnchoredPosition({0, 0});
    engine::Image* plank = Ui::CreateImage(root, "Plank", "ads/house_banner");
    RectOf(plank->object()).Stretch();
    // A banner answers a tap like any button, though ours leads nowhere: we are already here.
    plank->object().AddComponent<engine::Button>();

    engine::Image* icon = Picture(root, "Icon", "icons/crystals_shop", {90, -4}, 0.9f);
    RectOf(icon->object()).SetAnchors({0, 0.5f}, {0, 0.5f});
    engine::Text* title =
        Label(root, "Title", "STRATUM", 54, {560, 60}, {180, 24}, Color::FromRgb(0xFADA58), 5);
    title->font = engine::FontCache::NUMBERS_FONT;
    engine::Text* line =
        Label(root, "Line", engine::Msg("Dig deeper. Strike it rich."), 34, {560, 50}, {180, -30});
    for (engine::Text* text : {title, line}) {
        RectOf(text->object()).SetAnchors({0, 0.5f}, {0, 0.5f});
        RectOf(text->object()).SetPivot({0, 0.5f});
        text->alignment = engine::Alignment::MiddleLeft;
    }
    // Drawn as a button, as banners do; the whole banner is what takes the tap.
    engine::Image* play = Ui::CreateImage(root, "Play", "ui/button_buy", {210, 96});
    play->raycastTarget = false;
    Anchor(&play->object(), {1, 0.5f}, {-180, -2});
    RectOf(Label(&play->object(), "Label", engine::Msg("PLAY"), 40, {210, 96}, {})->object()).Stretch();
    engine::Image* mark = Ui::CreateImage(root, "Ad Mark", "ui/pill_dark", {64, 36});
    Anchor(&mark->object(), {1, 1}, {-34, -28});
    RectOf(Label(&mark->object(), "Label", engine::Msg("Ad"), 22, {64, 36}, {}, Color::FromRgb(0xFADA58), 0)
               ->object())
        .Stretch();

    root->SetActive(false);
    return root;
}

}  // namespace

// The network comes first and Ads after it, so a network exists by the time Ads is added,
// whichever branch was taken.
void Scenes::BuildAds() {
    Object* object = Object::Create("Ads");
    // A network that lives across scenes (a phone's library, a test's double) is used as it is;
    // otherwise this build's own network serves the house ads.
    if (engine::Runtime::FindObjectsOfType<AdNetworkClient>().empty()) {
        auto* network = object->AddComponent<SimulatedAdNetwork>();
        // The component's own value is passed as the default, so a missing or rejected setting
        // leaves it as it was.
        network->loadSeconds =
            NumberSetting(SimulatedAdNetwork::LOAD_SECONDS_SETTING, network->loadSeconds, 0, 3600);
        network->fillRate = NumberSetting(SimulatedAdNetwork::FILL_RATE_SETTING, network->fillRate, 0, 1);
        network->watchSeconds =
            NumberSetting(SimulatedAdNetwork::WATCH_SECONDS_SETTING, network->watchSeconds, 0, 600);

        // Separate canvases give the banner and the full-screen ad their own sorting orders.
        engine::Canvas* bannerCanvas = Ui::CreateCanvas("Banner");
        bannerCanvas->sortingOrder = ScreenLayer::BANNER;
        network->banner = BuildBanner(*bannerCanvas);
        engine::Canvas* adCanvas = Ui::CreateCanvas("Ad");
        adCanvas->sortingOrder = ScreenLayer::AD;
        network->card = BuildCard(*adCanvas);
    }

    auto* ads = object->AddComponent<Ads>();
    ads->appID = SimulatedAdNetwork::APP_ID;
    ads->rewardedAdUnitID = SimulatedAdNetwork::REWARDED_AD_UNIT_ID;
    ads->bannerAdUnitID = SimulatedAdNetwork::BANNER_AD_UNIT_ID;

    if (engine::Settings::Has(ScheduledTestAd::SHOW_AD_AFTER_SETTING)) {
        // A value that is present but rejected still adds the component, with a delay of 0.
        object->AddComponent<ScheduledTestAd>()->showAfterSeconds =
            NumberSetting(ScheduledTestAd::SHOW_AD_AFTER_SETTING, 0, 0, 3600);
    }
}

}  // namespace game
