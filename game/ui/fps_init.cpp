#include "game/ui/fps_init.h"

#include "engine/app/application.h"
#include "engine/app/frame_pacing.h"
#include "game/services/events_manager.h"

namespace game {

void FPSInit::Start() {
    // The loop keeps the rate itself; waiting for the display as well would only add to it.
    engine::Application::SetVSync(false);
    engine::FramePacing::SetTargetFrameRate(TARGET_FRAME_RATE);
    EventsManager::Initialize();
}

}  // namespace game
