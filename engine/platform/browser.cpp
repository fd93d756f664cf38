#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/platform/platform.h"
#include "engine/ui/ui_snapshot.h"

// In web/library.js.
extern "C" int stratum_shows_page();
extern "C" void stratum_persist_data_folder();
extern "C" void stratum_offer_download(const char* name, const char* text, int size);
extern "C" void stratum_pick_file(const char* copy);
extern "C" void stratum_restart_from_data_folder();

namespace engine {

namespace {

struct Loop {
    Platform::Frame frame;
    std::function<int()> finish;
};

// Where the page copies the file the player chose: the process's memory, outside the data folder.
constexpr const char* PICKED_FILE = "/picked-file";

std::function<void(const std::string&)>& Picked() {
    static std::function<void(const std::string&)> picked;
    return picked;
}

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

std::optional<std::string> Platform::OfferDownload(const std::string& name, const std::string& text,
                                                   std::string& /*error*/) {
    stratum_offer_download(name.c_str(), text.data(), static_cast<int>(text.size()));
    return "the browser's downloads as " + name;
}

bool Platform::CanPickFile() {
    return stratum_shows_page() != 0;
}

bool Platform::KnowsPreferredLanguages() {
    return stratum_shows_page() != 0;
}

void Platform::PickFile(std::function<void(const std::string&)> picked) {
    if (!CanPickFile()) return;
    Picked() = std::move(picked);
    stratum_pick_file(PICKED_FILE);
}

void Platform::RestartFromDataFolder() {
    stratum_restart_from_data_folder();
}

void Platform::RouteSystemLibraryMessagesToLog() {}

void Platform::SetUpHeap() {}

void Platform::ReturnFreedMemory() {}

}  // namespace engine

// For the browser tests, which read the interface while the game plays: the one shown now, as
// --dump-ui writes it at exit. 1 when written.
extern "C" EMSCRIPTEN_KEEPALIVE int stratum_write_ui_dump(const char* path) {
    return engine::UiSnapshot::Take().WriteTo(path) ? 1 : 0;
}

// The page's answer to stratum_pick_file, between two frames: the chosen file has been copied to
// the path it was given.
extern "C" EMSCRIPTEN_KEEPALIVE void stratum_file_picked() {
    const auto picked = std::exchange(engine::Picked(), nullptr);
    if (picked) picked(engine::PICKED_FILE);
}
