/*
 * Assembles ready-to-use widgets out of objects, components and rectangles. Create is the base
 * step that gives an object its RectTransform; the other builders go through it, directly or by
 * way of CreateImage and CreateText, then add components and wire their references. They return
 * the main component, from which the caller reaches the object.
 */
#include "engine/ui/ui.h"

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine {

Object* Ui::Create(std::string name, Object* parent, Vector2 size, Vector2 anchoredPosition) {
    Object* object = Object::Create(std::move(name), parent);
    // Has to come before RectOf, which throws for an object with a plain Transform.
    object->SetTransform(std::make_unique<RectTransform>());
    RectTransform& rect = RectOf(*object);
    // A new rectangle has both anchors at one point, so sizeDelta equals the size here.
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(anchoredPosition);
    return object;
}

Canvas* Ui::CreateCanvas(std::string name, Canvas::RenderMode mode, Object* parent) {
    Object* object = Create(std::move(name), parent, Canvas::ScreenCanvasSize());
    auto* canvas = object->AddComponent<Canvas>();
    canvas->renderMode = mode;
    return canvas;
}

Image* Ui::CreateImage(Object* parent, std::string name, const std::string& sprite, Vector2 size) {
    Object* object = Create(std::move(name), parent, size);
    auto* image = object->AddComponent<Image>();
    if (!sprite.empty()) image->SetSprite(sprite);
    // Has to follow SetSprite, since the border is read from the sprite just set.
    if (image->sprite && !image->sprite->border.IsEmpty()) image->type = Image::Type::Sliced;
    if (size == Vector2{}) image->SetNativeSize();
    return image;
}

Text* Ui::CreateText(Object* parent, std::string name, std::string text, float fontSize, Vector2 size) {
    auto* label = Create(std::move(name), parent, size)->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    return label;
}

Button* Ui::CreateButton(Object* parent, std::string name, const std::string& sprite, Vector2 size,
                         std::string label) {
    Image* image = CreateImage(parent, std::move(name), sprite, size);
    auto* button = image->object().AddComponent<Button>();
    if (!label.empty()) {
        // The font size follows the button's height: 100 units high gives 40.
        Text* text = CreateText(&image->object(), "Label", std::move(label), size.y * 0.4f, size);
        // Replaces the fixed size with anchors on the button's corners, so the label follows later
        // changes of the button's size.
        RectOf(text->object()).Stretch();
        text->color = Color{1, 1, 1};
        text->outlineWidth = 4;
    }
    return button;
}

Slider* Ui::CreateSlider(Object* parent, std::string name, const std::string& back, const std::string& fill,
                         Vector2 size, float inset) {
    Image* track = CreateImage(parent, std::move(name), back, size);
    Object* area = Create("Fill Area", &track->object());
    RectOf(*area).Stretch();
    // Stretch clears sizeDelta, so the inset must be set after it. An inset of 10 on a track of
    // 300 by 40 leaves an area of 280 by 20, centred by the default pivot.
    RectOf(*area).SetSizeDelta({-2 * inset, -2 * inset});
    // The size is a placeholder until Stretch clears it; a zero size would make CreateImage take
    // the sprite's own.
    Image* bar = CreateImage(area, "Fill", fill, {1, 1});
    RectOf(bar->object()).Stretch();
    auto* slider = track->object().AddComponent<Slider>();
    slider->fillRect = &bar->object();
    // Both x anchors at 0 give the fill no width until the slider updates its visuals.
    RectOf(bar->object()).SetAnchors({0, 0}, {0, 1});  // the slider's value, 0
    return slider;
}

ScrollView* Ui::CreateScrollView(Object* parent, std::string name, Vector2 size, float spacing) {
    Object* object = Create(std::move(name), parent, size);
    // An invisible image makes the whole list draggable, gaps between rows included.
    object->AddComponent<Image>()->color = Color{1, 1, 1, 0};
    object->AddComponent<RectMask>();
    Object* content = Create("Content", object);
    RectTransform& rect = RectOf(*content);
    // Anchored along the top edge with the pivot at the top, the content takes the view's width
    // and grows downwards. At an anchored position of zero its top meets the view's top, which is
    // the scroll offset 0.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->spacing = spacing;
    layout->controlChildWidth = true;
    layout->fitToContent = true;
    auto* scroll = object->AddComponent<ScrollView>();
    // The viewport is left unset, so the scroll view uses its own object, the one that carries the
    // mask.
    scroll->content = content;
    return scroll;
}

}  // namespace engine
