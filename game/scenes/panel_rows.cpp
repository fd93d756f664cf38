#include "game/scenes/panel_rows.h"

#include "engine/core/object.h"
#include "engine/render/font_cache.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/foundation/colors.h"
#include "game/ui/layout_element_ui.h"
#include "game/ui/pay_button.h"

namespace game {

namespace {

using engine::Vector2;

// The list sits inside the frame's parchment and below its close button, so rows scrolled up
// never cover that button.
constexpr float LIST_LEFT = 40, LIST_RIGHT = 40, LIST_TOP = 76, LIST_BOTTOM = 28;
// Room above the first row for its tooltip, which rises above its row.
constexpr float LIST_TOP_PADDING = 30;
constexpr float ROW_HEIGHT = 150;
constexpr float ROW_SPACING = 10;
constexpr Vector2 PICTURE_SIZE{116, 116};
constexpr Vector2 INFO_SIZE{64, 64};
constexpr Vector2 BUY_SIZE{290, 90};
constexpr Vector2 TOOLTIP_SIZE{820, 120};
// Where the tooltip's tail ends, from its lower left corner: the sprite draws it there.
constexpr Vector2 TOOLTIP_TAIL{46, 8};

engine::RectTransform& Rect(engine::Object& object) {
    return engine::RectOf(object);
}

// Fills the parent less the given margins.
void Inset(engine::Object& object, float left, float right, float top, float bottom) {
    engine::RectTransform& rect = Rect(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({-(left + right), -(top + bottom)});
    rect.SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
}

// A text whose box starts at `left` (from the row's centre) and runs `width` to the right.
engine::Text* RowText(engine::Object* row, const std::string& name, float size, float left, float width,
                      float y, engine::Color color) {
    engine::Text* text = engine::Ui::CreateText(row, name, "", size, {width, size * 1.5f});
    text->alignment = engine::Alignment::MiddleLeft;
    text->color = color;
    Rect(text->object()).SetAnchoredPosition({left + width / 2, y});
    return text;
}

}  // namespace

// One row: the picture on the left; the name across the top; below it the info button, the
// current value, the next level's gain and the buy button with the price.
engine::Object* PanelRows::BuildRowTemplate(engine::Object* list, const std::string& name) {
    engine::Image* card = engine::Ui::CreateImage(list, name, "ui/pill", {0, ROW_HEIGHT});
    engine::Object* row = &card->object();
    auto* element = row->AddComponent<LayoutElementUI>();
    const float left = -(1080 - LIST_LEFT - LIST_RIGHT) / 2;  // the row's left edge

    element->image = engine::Ui::CreateImage(row, "Picture", "", PICTURE_SIZE);
    element->image->preserveAspect = true;
    element->image->raycastTarget = false;
    Rect(element->image->object()).SetAnchoredPosition({left + 30 + PICTURE_SIZE.x / 2, 0});

    const float textLeft = left + 184;
    element->name = RowText(row, "Name", 34, textLeft, 760, 34, Colors::ink);

    const Vector2 info{textLeft + INFO_SIZE.x / 2, -36};
    element->tooltipButton = engine::Ui::CreateButton(row, "Info", "ui/button_info", INFO_SIZE);
    Rect(element->tooltipButton->object()).SetAnchoredPosition(info);

    element->currentValue = RowText(row, "Value", 50, info.x + 52, 150, info.y, Colors::white);
    element->currentValue->font = engine::FontCache::NUMBERS_FONT;
    element->currentValue->outlineWidth = 6;
    element->upgradeValue = RowText(row, "Gain", 46, info.x + 210, 130, info.y, Colors::green);
    element->upgradeValue->font = engine::FontCache::NUMBERS_FONT;
    element->upgradeValue->outlineWidth = 6;
    element->upgradeValue->outlineColor = engine::Color::FromRgb(0x1E5A24);

    element->buy = engine::Ui::CreateButton(row, "Buy", "ui/button_buy", BUY_SIZE);
    element->buy->disabledSprite = engine::SpriteAtlas::Get("ui/button_disabled");
    Rect(element->buy->object()).SetAnchoredPosition({-left - 24 - BUY_SIZE.x / 2, info.y + 6});
    element->buy->object().AddComponent<PayButton>();
    element->buyText =
        engine::Ui::CreateText(&element->buy->object(), "Price", "", 48, {BUY_SIZE.x - 30, 80});
    element->buyText->font = engine::FontCache::NUMBERS_FONT;
    element->buyText->color = Colors::white;
    element->buyText->outlineWidth = 5;
    Rect(element->buyText->object()).SetAnchoredPosition({0, 4});

    // The bubble rises from the info button with its tail on the button's top edge.
    engine::Image* bubble = engine::Ui::CreateImage(row, "Tooltip", "ui/tooltip", TOOLTIP_SIZE);
    bubble->raycastTarget = false;
    const Vector2 tail{info.x, info.y + INFO_SIZE.y / 2 - 2};
    Rect(bubble->object())
        .SetAnchoredPosition(
            {tail.x - TOOLTIP_TAIL.x + TOOLTIP_SIZE.x / 2, tail.y - TOOLTIP_TAIL.y + TOOLTIP_SIZE.y / 2});
    element->tooltip = &bubble->object();
    element->tooltipText =
        engine::Ui::CreateText(&bubble->object(), "Text", "", 28, {TOOLTIP_SIZE.x - 66, 84});
    element->tooltipText->color = Colors::ink;
    element->tooltipText->wrap = true;
    element->tooltipText->alignment = engine::Alignment::MiddleLeft;
    // The body runs from 4 below the top to 32 above the bottom, where the tail begins.
    Rect(element->tooltipText->object()).SetAnchoredPosition({-1, 14});
    bubble->object().SetActive(false);
    return row;
}

engine::ScrollView* PanelRows::BuildList(engine::Object* root) {
    engine::ScrollView* list = engine::Ui::CreateScrollView(root, "List", {}, ROW_SPACING);
    Inset(list->object(), LIST_LEFT, LIST_RIGHT, LIST_TOP, LIST_BOTTOM);
    auto* layout = list->content->GetComponent<engine::VerticalLayoutGroup>();
    layout->padding.top = LIST_TOP_PADDING;
    layout->padding.bottom = ROW_SPACING;
    return list;
}

}  // namespace game
