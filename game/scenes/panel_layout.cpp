#include "game/scenes/panel_layout.h"

#include "engine/core/object.h"
#include "engine/render/font_cache.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/foundation/colors.h"
#include "game/services/ad_button.h"
#include "game/services/adjust_with_ad_banner.h"

namespace game {

namespace {

constexpr engine::Vector2 TAKE_SIZE{340, 130};
// Measured from the content's middle: with a height of 130 the row spans -400 to -270.
constexpr float TAKES_Y = -335;

}  // namespace

engine::Object* PanelLayout::BottomPanelContainer(engine::Object* panelsCanvas, const std::string& name) {
    engine::Object* container = engine::Ui::Create(name, panelsCanvas);
    // Created without a size, the container gets its extent from the parent here.
    engine::RectOf(*container).Stretch();
    container->AddComponent<AdjustWithAdBanner>();
    return container;
}

void PanelLayout::OverBottomFrame(engine::Object& object) {
    engine::RectTransform& rect = engine::RectOf(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0});
    // With anchors on the parent's corners the size delta is relative to the parent: a parent 1920
    // tall gives a frame 1260 tall. The pivot on the bottom edge makes the whole margin come off
    // the top; a centred pivot would take 330 from each end.
    rect.SetSizeDelta({0, -BOTTOM_PANEL_TOP_MARGIN});
    rect.SetAnchoredPosition({0, 0});
}

engine::Text* PanelLayout::Heading(engine::Object* content, const std::string& name, const std::string& text,
                                   float fontSize, engine::Vector2 box, float y) {
    engine::Text* heading = engine::Ui::CreateText(content, name, text, fontSize, box);
    heading->font = engine::FontCache::NUMBERS_FONT;
    heading->color = Colors::gold;
    // Unlike the font size, the outline is fixed, so a much smaller heading would look heavier.
    heading->outlineWidth = 9;
    heading->shadowColor = engine::Color(0, 0, 0, 0.35f);
    heading->shadowOffset = {0, -8};
    engine::RectOf(heading->object()).SetAnchoredPosition({0, y});
    return heading;
}

engine::Button* PanelLayout::TakeButton(engine::Object* content, const std::string& name,
                                        const std::string& label, float x) {
    engine::Button* button = engine::Ui::CreateButton(content, name, "ui/button_buy", TAKE_SIZE);
    button->disabledSprite = engine::SpriteAtlas::Get("ui/button_disabled");
    engine::RectOf(button->object()).SetAnchoredPosition({x, TAKES_Y});
    // The label's box is 300 by 110, which leaves a margin inside the button; a long label has to
    // fit that width.
    engine::Text* text =
        engine::Ui::CreateText(&button->object(), "Label", label, 60, TAKE_SIZE - engine::Vector2{40, 20});
    text->font = engine::FontCache::NUMBERS_FONT;
    text->outlineWidth = 5;
    engine::RectOf(text->object()).SetAnchoredPosition({0, 4});
    return button;
}

engine::Button* PanelLayout::AdTakeButton(engine::Object* content, const std::string& name,
                                          const std::string& label, float x) {
    engine::Button* button = TakeButton(content, name, label, x);
    button->object().AddComponent<AdButton>()->offer = {button->object().Find("Label")};
    return button;
}

}  // namespace game
