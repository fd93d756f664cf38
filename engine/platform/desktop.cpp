#include <malloc.h>

#include <filesystem>

#include "engine/app/application.h"
#include "engine/core/settings.h"
#include "engine/platform/platform.h"
#include "engine/util/output_file.h"

namespace engine {

int Platform::RunFrames(const Frame& frame, const std::function<int()>& finish) {
    return RunFramesInTurn(frame, finish);
}

void Platform::PersistDataFolder() {}

void Platform::SetUpHeap() {
#ifdef M_MMAP_THRESHOLD
    // A threshold set by hand stays where it is: blocks of this size and more are mappings of
    // their own, returned to the system when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void Platform::ReturnFreedMemory() {
#ifdef M_TRIM_THRESHOLD
    malloc_trim(0);
#endif
}

std::optional<std::string> Platform::OfferDownload(const std::string& name, const std::string& text,
                                                   std::string& error) {
    const std::filesystem::path file = std::filesystem::path(Settings::DataDir()) / name;
    if (!OutputFile::Write(file, text, error)) return std::nullopt;
    return file.string();
}

bool Platform::CanPickFile() {
    return false;
}

bool Platform::KnowsPreferredLanguages() {
    return true;
}

void Platform::PickFile(std::function<void(const std::string&)> /*picked*/) {}

void Platform::RestartFromDataFolder() {
    Application::Quit();
}

}  // namespace engine
