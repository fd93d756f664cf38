#include <stdexcept>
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
#include "game/boosts/experience.h"
#include "game/foundation/big_integer.h"
#include "game/foundation/colors.h"
#include "game/scenes/panel_layout.h"
#include "game/scenes/scene_settings.h"
#include "game/scenes/scenes.h"
#include "game/scenes/screen_layers.h"
#include "game/scenes/top_bar_scene.h"
#include "game/services/adjust_with_ad_banner.h"
#include "game/ui/bottom_panel_background_ui.h"
#include "game/ui/level_panel.h"
#include "game/ui/level_panel_ui.h"
#include "game/ui/offline_income_panel.h"
#include "game/ui/panel_animation.h"
#include "game/ui/panel_background_ui.h"
#include "game/ui/panel_manager.h"

namespace game {

namespace {

using engine::Vector2;

// The centred panels sit between the top bar and the banner; on a 4:3 screen (1440 units tall)
// that leaves about 1020 units for the frame.
constexpr Vector2 MEDIUM_SIZE{900, 1000};
// How far the backdrop reaches beyond its panel's area on every side: past any screen's edges.
constexpr Vector2 BACKDROP_OVERHANG{200, 2000};
constexpr Vector2 TAB_SIZE{230, 120};
// How far a tab's lower edge reaches under the bottom frame's top border.
constexpr float TAB_TUCK = 38;

engine::RectTransform& Rect(engine::Object& object) {
    return engine::RectOf(object);
}

engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, float size,
                    Vector2 box, Vector2 position, engine::Color color, float outline = 0) {
    engine::Text* label = engine::Ui::CreateText(parent, name, text, size, box);
    label->color = color;
    label->outlineWidth = outline;
    Rect(label->object()).SetAnchoredPosition(position);
    return label;
}

engine::Button* CloseButton(engine::Object* frame, Vector2 position) {
    engine::Button* close = engine::Ui::CreateButton(frame, "Close", "ui/button_close", {});
    Rect(close->object()).SetAnchoredPosition(position);
    return close;
}

// A full-screen dark cover that takes every tap, so nothing under an open panel can be pressed.
engine::Object* BuildBackdrop(engine::Object* parent) {
    engine::Image* cover = engine::Ui::CreateImage(parent, "Background behind panel", "ui/backdrop");
    cover->type = engine::Image::Type::Simple;
    Rect(cover->object()).Stretch();
    Rect(cover->object()).SetSizeDelta(BACKDROP_OVERHANG * 2);
    auto* button = cover->object().AddComponent<engine::Button>();
    // Tapping the cover does not flicker it.
    button->pressedColor = button->normalColor;
    return &cover->object();
}

engine::Object* BuildMediumFrame(engine::Object* parent) {
    engine::Image* body = engine::Ui::CreateImage(parent, "Medium", "ui/panel_medium", MEDIUM_SIZE);
    engine::Object* frame = &body->object();
    auto* ui = frame->AddComponent<PanelBackgroundUI>();
    ui->title =
        Label(frame, "Title", "", 64, {MEDIUM_SIZE.x - 240, 100}, {0, MEDIUM_SIZE.y / 2 - 110}, Colors::ink);
    ui->close = CloseButton(frame, {MEDIUM_SIZE.x / 2 - 48, MEDIUM_SIZE.y / 2 - 44});
    return frame;
}

engine::Button* Tab(engine::Object* row, const std::string& name, const std::string& icon, float x) {
    engine::Button* tab = engine::Ui::CreateButton(row, name, "ui/tab_inactive", TAB_SIZE);
    engine::RectTransform& rect = Rect(tab->object());
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0.5f, 0});
    // The lower edge tucks under the frame's top border.
    rect.SetAnchoredPosition({x, -TAB_TUCK});
    engine::Image* picture = engine::Ui::CreateImage(&tab->object(), "Icon", icon, {78, 78});
    picture->preserveAspect = true;
    Rect(picture->object()).SetAnchoredPosition({0, 10});
    return tab;
}

// The frame of the panels that rise from the bottom edge: the body spans the screen's width from
// its lower edge up to below the top bar, with the three tabs standing on its top edge.
engine::Object* BuildBottomFrame(engine::Object* parent) {
    engine::Object* frame = engine::Ui::Create("Bottom", parent);
    PanelLayout::OverBottomFrame(*frame);

    // An opaque band the tabs stand on, beneath the body and the tabs: nothing of the mine shows
    // between them.
    engine::Image* strip = engine::Ui::CreateImage(frame, "Tab strip", "ui/tab_strip", {0, TAB_SIZE.y});
    engine::RectTransform& stripRect = Rect(strip->object());
    stripRect.SetAnchors({0, 1}, {1, 1});
    stripRect.SetPivot({0.5f, 0});
    stripRect.SetAnchoredPosition({0, -TAB_TUCK});
    strip->raycastTarget = false;
    engine::Image* body = engine::Ui::CreateImage(frame, "Body", "ui/panel_bottom");
    Rect(body->object()).Stretch();
    // The tabs' row covers the frame exactly, so a tab moved up to the frame keeps its place.
    engine::Object* tabs = engine::Ui::Create("Tabs", frame);
    Rect(*tabs).Stretch();

    auto* ui = frame->AddComponent<BottomPanelBackgroundUI>();
    ui->tabStrip = &strip->object();
    ui->upgrades = Tab(tabs, "Upgrades", "icons/upgrades", 190);
    ui->skills = Tab(tabs, "Skills", "icons/skills", 445);
    ui->crystals = Tab(tabs, "Crystals", "icons/crystals_shop", 700);
    ui->upgradeSprite = engine::SpriteAtlas::Get("icons/upgrades");
    ui->skillsSprite = engine::SpriteAtlas::Get("icons/skills");
    ui->crystalsSprite = engine::SpriteAtlas::Get("icons/crystals_shop");
    ui->activeTabSprite = engine::SpriteAtlas::Get("ui/tab_active");
    engine::Image* title = engine::Ui::CreateImage(tabs, "Title image", "", {96, 96});
    title->preserveAspect = true;
    title->raycastTarget = false;
    ui->titleImage = title;

    auto* frameUi = frame->AddComponent<PanelBackgroundUI>();
    frameUi->title = Label(frame, "Title", "", 56, {600, 90}, {0, 0}, Colors::ink);
    engine::RectTransform& titleRect = Rect(frameUi->title->object());
    titleRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    titleRect.SetAnchoredPosition({0, -80});
    frameUi->close = CloseButton(frame, {0, 0});
    engine::RectTransform& closeRect = Rect(frameUi->close->object());
    closeRect.SetAnchors({1, 1}, {1, 1});
    closeRect.SetAnchoredPosition({-80, -20});
    return frame;
}

engine::Object* BuildLevelContent(engine::Object* parent) {
    engine::Object* root = engine::Ui::Create("Level", parent, MEDIUM_SIZE);
    auto* ui = root->AddComponent<LevelPanelUI>();

    PanelLayout::Heading(root, "Heading", engine::Msg("Level up!"), 104, {760, 140}, 350);

    // The star carries the level about to be reached on its middle, like the top bar's.
    engine::Image* star = engine::Ui::CreateImage(root, "Star", "icons/level_star", {310, 310});
    Rect(star->object()).SetAnchoredPosition({0, 130});
    ui->level = Label(&star->object(), "Level", "2", 90, {230, 120}, {0, -14}, Colors::white, 7);
    ui->level->font = engine::FontCache::NUMBERS_FONT;

    Label(root, "Reward caption", engine::Msg("Reward"), 48, {600, 70}, {0, -70}, Colors::ink);
    engine::Image* plate = engine::Ui::CreateImage(root, "Reward plate", "ui/pill", {620, 124});
    Rect(plate->object()).SetAnchoredPosition({0, -155});
    ui->reward = Label(&plate->object(), "Reward", "", 76, {580, 110}, {0, 0}, Colors::white, 6);
    ui->reward->font = engine::FontCache::NUMBERS_FONT;

    ui->take = PanelLayout::TakeButton(root, "Take", engine::Msg("Take"), -190);
    ui->doubleIt = PanelLayout::AdTakeButton(root, "Double it", "x2 <sprite name=\"Advertisement\">", 190);
    return root;
}

// `--set experience=N` starts the game with N experience (held at the level's threshold), to
// reach the level-up without playing up to it.
void ApplyExperienceSwitch() {
    if (!engine::Settings::Has(SceneSettings::EXPERIENCE)) return;
    const std::string text = engine::Settings::Get(SceneSettings::EXPERIENCE);
    try {
        const BigInteger value(text, 10);
        if (value < BigInteger()) throw std::invalid_argument("negative");
        Experience::Instance().startingExperience = value;
    } catch (const std::exception&) {
        engine::Log::Error("The setting experience=" + text +
                           " is not a whole number of points; it is left out.");
    }
}

// A centred panel's controller object: the screen below the top bar and above the banner, so the
// panel never hides either; its backdrop reaches over both.
engine::Object* CentredPanelContainer(engine::Object* canvas, const std::string& name) {
    engine::Object* container = engine::Ui::Create(name, canvas);
    engine::RectTransform& rect = Rect(*container);
    rect.Stretch();
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({0, -TOP_BAR_HEIGHT});
    rect.SetAnchoredPosition({0, 0});
    container->AddComponent<AdjustWithAdBanner>();
    return container;
}

}  // namespace

void Scenes::RegisterPanels() {
    engine::Resources::Register(std::string(PanelManager::BACKGROUND_BEHIND_PANEL_DIRECTORY), BuildBackdrop);
    engine::Resources::Register(std::string(PanelManager::PANEL_BACKGROUND_DIRECTORY) + "Medium",
                                BuildMediumFrame);
    engine::Resources::Register(std::string(PanelManager::PANEL_BACKGROUND_DIRECTORY) + "Bottom",
                                BuildBottomFrame);
    engine::Resources::Register(std::string(PanelManager::PANELS_DIRECTORY) + "Level", BuildLevelContent);
    RegisterUpgradesPanel();
    RegisterSkillsPanel();
    RegisterCrystalsPanel();
    RegisterWorkerPanel();
    RegisterOfflineIncomePanel();
    RegisterPowerUpPanel();
    RegisterBlockPanel();
}

LevelPanel& Scenes::BuildPanels() {
    engine::Canvas* canvas = engine::Ui::CreateCanvas("Panels");
    canvas->sortingOrder = ScreenLayer::PANELS;
    engine::Object* root = &canvas->object();
    root->AddComponent<PanelManager>();
    root->AddComponent<PanelAnimation>();
    ApplyExperienceSwitch();
    // Each panel controller's object, in the order their panels are drawn over each other.
    UpgradesPanel& upgrades = BuildUpgradesPanel(root);
    SkillsPanel& skills = BuildSkillsPanel(root);
    CrystalsPanel& crystals = BuildCrystalsPanel(root);
    BuildBottomButtons(upgrades, skills, crystals);
    BuildWorkerPanel(*CentredPanelContainer(root, "Worker panel"));
    LevelPanel& level = *CentredPanelContainer(root, "Level panel")->AddComponent<LevelPanel>();
    BuildPowerUpPanel(*CentredPanelContainer(root, "Power up panel"));
    BuildBlockPanel(*CentredPanelContainer(root, "Block panel"));
    // The greeting of a returning player stands over every other panel.
    CentredPanelContainer(root, "Offline income panel")->AddComponent<OfflineIncomePanel>();
    return level;
}

}  // namespace game
