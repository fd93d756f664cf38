#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/foundation/colors.h"
#include "game/scenes/scenes.h"
#include "game/scenes/screen_layers.h"
#include "game/ui/backup_notice.h"

namespace game {

namespace {

// Just under the top bar (260 units tall on every screen, the canvas being scaled to the width),
// where it covers no button and the mine still shows around it.
constexpr float NOTICE_TOP = -290;
constexpr engine::Vector2 NOTICE_SIZE{1020, 96};

}  // namespace

void Scenes::BuildNotices() {
    engine::Canvas* canvas = engine::Ui::CreateCanvas("Notices");
    canvas->sortingOrder = ScreenLayer::NOTICES;

    engine::Image* plate =
        engine::Ui::CreateImage(&canvas->object(), "Backup Notice", "ui/pill_dark", NOTICE_SIZE);
    engine::RectTransform& rect = engine::RectOf(plate->object());
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetAnchoredPosition({0, NOTICE_TOP - NOTICE_SIZE.y / 2});
    // Only words: taps go on to the mine beneath.
    plate->raycastTarget = false;
    engine::Text* line = engine::Ui::CreateText(&plate->object(), "Line", "", 32, {NOTICE_SIZE.x - 60, 64});
    line->color = Colors::white;
    line->outlineWidth = 3;

    auto* notice = canvas->object().AddComponent<BackupNotice>();
    notice->notice = &plate->object();
    notice->line = line;
    notice->text = "Save damaged: backup of {0} restored";
    plate->object().SetActive(false);
}

}  // namespace game
