#include "engine/core/object.h"
#include "engine/locale/language.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/foundation/colors.h"
#include "game/scenes/scenes.h"
#include "game/scenes/screen_layers.h"
#include "game/services/adjust_with_ad_banner.h"
#include "game/ui/backup_notice.h"
#include "game/ui/save_notice.h"

namespace game {

namespace {

using engine::Object;
using engine::RectOf;
using engine::Ui;

// Just under the top bar (260 units tall on every screen, the canvas being
// scaled to the width), where it covers no button and the mine still shows
// around it.
constexpr float NOTICE_TOP = -290;
constexpr engine::Vector2 NOTICE_SIZE{1020, 96};

// Above the bottom buttons and the mine's move buttons, lifted with them over
// the banner: the top of the screen holds the first tunnel and its pay button,
// which a new player needs most, and this notice stays for as long as saving
// fails.
constexpr float SAVE_NOTICE_BOTTOM = 330;
constexpr engine::Vector2 SAVE_NOTICE_SIZE{940, 140};

engine::Text* Line(Object* parent, std::string name, std::string text, float size, float y,
                   engine::Color color) {
    engine::Text* line =
        Ui::CreateText(parent, std::move(name), std::move(text), size, {SAVE_NOTICE_SIZE.x - 80, 64});
    RectOf(line->object()).SetAnchoredPosition({0, y});
    line->color = color;
    line->outlineWidth = 3;
    return line;
}

void BuildBackupNotice(engine::Canvas& canvas) {
    engine::Image* plate = Ui::CreateImage(&canvas.object(), "Backup Notice", "ui/pill_dark", NOTICE_SIZE);
    engine::RectTransform& rect = RectOf(plate->object());
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetAnchoredPosition({0, NOTICE_TOP - NOTICE_SIZE.y / 2});
    // Only words: taps go on to the mine beneath.
    plate->raycastTarget = false;
    engine::Text* line = Ui::CreateText(&plate->object(), "Line", "", 32, {NOTICE_SIZE.x - 60, 64});
    line->color = Colors::white;
    line->outlineWidth = 3;

    auto* notice = canvas.object().AddComponent<BackupNotice>();
    notice->notice = &plate->object();
    notice->line = line;
    notice->text = engine::Msg("Save damaged: backup of {0} restored");
    plate->object().SetActive(false);
}

void BuildSaveNotice(engine::Canvas& canvas) {
    auto* saveNotice = canvas.object().AddComponent<SaveNotice>();
    Object* area = Ui::Create("Area", &canvas.object());
    RectOf(*area).Stretch();
    area->AddComponent<AdjustWithAdBanner>();
    engine::Image* plate = Ui::CreateImage(area, "Save Notice", "ui/pill_dark", SAVE_NOTICE_SIZE);
    RectOf(plate->object()).SetAnchors({0.5f, 0}, {0.5f, 0});
    RectOf(plate->object()).SetAnchoredPosition({0, SAVE_NOTICE_BOTTOM + SAVE_NOTICE_SIZE.y / 2});
    plate->raycastTarget = false;
    Line(&plate->object(), "Title", engine::Msg("Your progress is not being saved"), 40, 28, Colors::gold);
    saveNotice->reasonText = Line(&plate->object(), "Reason", "", 34, -30, Colors::white);
    saveNotice->notice = &plate->object();
    saveNotice->readOnlyReason = engine::Msg("The save file can only be read");
    saveNotice->diskFullReason = engine::Msg("The disk is full");
    saveNotice->unwritableReason = engine::Msg("The save file cannot be written");
    plate->object().SetActive(false);
}

}  // namespace

void Scenes::BuildNotices() {
    engine::Canvas* canvas = Ui::CreateCanvas("Notices");
    canvas->sortingOrder = ScreenLayer::NOTICES;
    BuildBackupNotice(*canvas);
    BuildSaveNotice(*canvas);
}

}  // namespace game
