// Feeds the player's settings file arbitrary bytes. Whatever the file holds, reading it never fails
// hard, and a file that is not read is kept aside byte for byte, not lost.

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/prefs/json_file_preferences.h"

namespace {

namespace fs = std::filesystem;

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string folder = (base / "stratum-settings-fuzz-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    Folder() = folder;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(Folder(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path path = Folder() / "settings.json";
    const fs::path aside = path.string() + ".damaged";
    fs::remove(aside);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const engine::JsonFilePreferences settings(path);
    // Read, or moved aside whole.
    if (!fs::exists(path) && ReadFile(aside) != bytes) std::abort();
    if (fs::exists(path) && ReadFile(path) != bytes) std::abort();
    return 0;
}
