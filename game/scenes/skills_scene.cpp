/*
 * Builds the three skill buttons of the main screen and the Skills component that holds them.
 * BuildSkills puts Skills under the managers, and the buttons in a stretched row on a canvas of
 * their own. SkillButton makes each button with its skill component on the same object, then hands
 * that component the cover, flash and time label it works with. Clicks go to Skill::OnClick.
 */
#include <string>

#include "engine/core/object.h"
#include "engine/render/font_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/boosts/bomb.h"
#include "game/boosts/midas_touch.h"
#include "game/boosts/skills.h"
#include "game/boosts/super_speed.h"
#include "game/foundation/colors.h"
#include "game/mine/move_and_scale_object_based_on_screen_aspect.h"
#include "game/scenes/scenes.h"
#include "game/scenes/screen_layers.h"
#include "game/services/adjust_with_ad_banner.h"

namespace game {

namespace {

using engine::Vector2;

// The three round buttons stand in one row right of the double-income display, level with it
// above the bottom buttons, and clear of the camera's arrows at the right edge; like the display
// they rise a little on tall screens.
constexpr float BUTTON_SIZE = 120;
// Centres fall at 544, 684 and 824 from the screen's left edge; with buttons 120 wide, neighbours
// are 20 units apart.
constexpr float FIRST_X = 544;
constexpr float SPACING = 140;
constexpr float ROW_Y = 236;
constexpr float TALL_SCREEN_RISE = 24;
// The face of the button's sprite is 5 units above its centre (70 of 150 px from the top).
constexpr float FACE_Y = 4;
constexpr float PICTURE_SIZE = 86;

// T must derive from Skill and offer the button, cover, flash and text members filled in below.
// The place counts from 0 at the left.
template <class T>
T* SkillButton(engine::Object* row, const std::string& name, const std::string& picture, int place) {
    engine::Button* button =
        engine::Ui::CreateButton(row, name, "ui/button_skill", {BUTTON_SIZE, BUTTON_SIZE});
    engine::RectTransform& rect = engine::RectOf(button->object());
    // Anchored to the bottom left corner, so the row keeps its distance from that corner at any
    // screen size.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition({FIRST_X + SPACING * static_cast<float>(place), ROW_Y});
    button->disabledColor = engine::Color(0.8f, 0.8f, 0.8f, 1);
    button->object().AddComponent<MoveAndScaleObjectBasedOnScreenAspect>()->positionYMaxAddend =
        TALL_SCREEN_RISE;

    // Children are drawn in the order they are made: picture, shade, flash, then the time left on
    // top. Moving one of these blocks changes what covers what.
    engine::Image* icon =
        engine::Ui::CreateImage(&button->object(), "Icon", picture, {PICTURE_SIZE, PICTURE_SIZE});
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    engine::RectOf(icon->object()).SetAnchoredPosition({0, FACE_Y});

    auto* skill = button->object().AddComponent<T>();
    skill->button = button;

    engine::Image* cover = engine::Ui::CreateImage(&button->object(), "Cover", "ui/button_skill_shade",
                                                   {BUTTON_SIZE, BUTTON_SIZE});
    cover->raycastTarget = false;
    // The cover starts inactive, while the flash below stays active and is hidden by zero alpha.
    cover->object().SetActive(false);
    skill->cover = &cover->object();

    engine::Image* flash = engine::Ui::CreateImage(&button->object(), "Flash", "ui/button_skill_flash",
                                                   {BUTTON_SIZE, BUTTON_SIZE});
    flash->raycastTarget = false;
    flash->color.a = 0;
    skill->flash = flash;

    engine::Text* label = engine::Ui::CreateText(&button->object(), "Time left", "", 34, {BUTTON_SIZE, 50});
    label->font = engine::FontCache::NUMBERS_FONT;
    label->color = Colors::white;
    label->outlineWidth = 5;
    label->raycastTarget = false;
    engine::RectOf(label->object()).SetAnchoredPosition({0, FACE_Y});
    skill->text = label;

    // The cast makes the listener's type match the base class method, so the same line serves
    // every T.
    button->onClick.AddListener(static_cast<Skill*>(skill), &Skill::OnClick);
    return skill;
}

}  // namespace

void Scenes::BuildSkills(engine::Object* managers) {
    auto* skills = engine::Object::Create("Skills", managers)->AddComponent<Skills>();

    engine::Canvas* canvas = engine::Ui::CreateCanvas("Skills");
    canvas->sortingOrder = ScreenLayer::MAIN_SCREEN;
    engine::Object* row = engine::Ui::Create("Buttons", &canvas->object());
    engine::RectOf(*row).Stretch();
    // This sits on the whole row, whereas the rise on tall screens is set on each button by
    // itself.
    row->AddComponent<AdjustWithAdBanner>();

    skills->bomb = SkillButton<Bomb>(row, "Bomb", "skills/bomb", 0);
    skills->midasTouch = SkillButton<MidasTouch>(row, "Midas Touch", "skills/midas_touch", 1);
    skills->superSpeed = SkillButton<SuperSpeed>(row, "Super Speed", "skills/super_speed", 2);
}

}  // namespace game
