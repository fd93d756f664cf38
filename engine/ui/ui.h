#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/canvas.h"

namespace engine {

class Button;
class Image;
class Object;
class ScrollView;
class Slider;
class Text;

// Builders of UI objects in one call each. Every object they make has a RectTransform; sizes
// and positions are canvas units, anchored at the parent's centre unless said otherwise.
class Ui {
public:
    static Object* Create(std::string name, Object* parent, Vector2 size = {100, 100},
                          Vector2 anchoredPosition = {});
    static Canvas* CreateCanvas(std::string name, Canvas::RenderMode mode = Canvas::RenderMode::Screen,
                                Object* parent = nullptr);
    // An image of an atlas sprite (a plain rectangle for an empty name); sliced when the sprite
    // has a border. A zero size takes the sprite's own.
    static Image* CreateImage(Object* parent, std::string name, const std::string& sprite, Vector2 size = {});
    static Text* CreateText(Object* parent, std::string name, std::string text, float fontSize, Vector2 size);
    // A button on an image of `sprite`, with a label filling it when `label` is not empty.
    static Button* CreateButton(Object* parent, std::string name, const std::string& sprite, Vector2 size,
                                std::string label = {});
    // A track of `back` with a fill of `fill` inset by `inset` on every side.
    static Slider* CreateSlider(Object* parent, std::string name, const std::string& back,
                                const std::string& fill, Vector2 size, float inset = 0);
    // A masked vertical list; add rows under its content (ScrollView::content), which stacks
    // them and grows to hold them.
    static ScrollView* CreateScrollView(Object* parent, std::string name, Vector2 size, float spacing = 0);
};

}  // namespace engine
