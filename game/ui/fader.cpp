/*
 * Switches the cover's image on at start, so it may sit disabled until then, and fades in unscaled
 * time, which a paused game cannot stall.
 */
#include "game/ui/fader.h"

#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace game {

void Fader::Start() {
    if (auto* image = object().GetComponent<engine::Image>()) image->SetEnabled(true);
    if (!canvasGroup) return;
    engine::Tweens::Alpha(*canvasGroup, 0, fadeTime).SetUnscaled().OnComplete([group = canvasGroup] {
        if (group) group->blocksRaycasts = false;
    });
}

}  // namespace game
