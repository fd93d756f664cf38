#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/platform.h"
#include "engine/ui/ui_snapshot.h"

// In web/library.js.
extern "C" int stratum_shows_page();
extern "C" void stratum_persist_data_folder();

namespace engine {

namespace {

struct Loop {
    Platform::Frame frame;
    std::function<int()> finish;
};

Loop& TheLoop() {
    static Loop loop;
    return loop;
}

void Tick() {
    const std::optional<double> wait = TheLoop().frame();
    if (!wait) {
        emscripten_cancel_main_loop();
        emscripten_force_exit(TheLoop().finish());
        return;
    }
    // The battery saver's pace, in whole display refreshes (60 a second on most phones).
    emscripten_set_main_loop_timing(EM_TIMING_RAF, std::max(1, static_cast<int>(std::lround(*wait * 60))));
}

}  // namespace

int Platform::RunFrames(const Frame& frame, const std::function<int()>& finish) {
    // Under Node (the tests' headless runs) there is no page to freeze and no animation frame:
    // the frames run one after the other, as on the desktop.
    if (!stratum_shows_page()) {
        return RunFramesInTurn(frame, finish);
    }
    TheLoop() = {frame, finish};
    // Never returns: the page's animation frames run Tick from here on.
    emscripten_set_main_loop(Tick, 0, 1);
    return 0;
}

void Platform::PersistDataFolder() {
    stratum_persist_data_folder();
}

void Platform::RouteSystemLibraryMessagesToLog() {}

}  // namespace engine

// For the browser tests, which read the interface while the game plays: the one shown now, as
// --dump-ui writes it at exit. 1 when written.
extern "C" EMSCRIPTEN_KEEPALIVE int stratum_write_ui_dump(const char* path) {
    return engine::UiSnapshot::Take().WriteTo(path) ? 1 : 0;
}
