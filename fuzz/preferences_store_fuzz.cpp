// Feeds whole database files to the preferences store's open-and-read path, as a player's disk
// might hold them after a crash, a bad sector or a hand edit. Whatever the file holds, opening
// never fails hard and the player's file is never lost: the store uses it, or the file is still
// there byte for byte, left in place or moved aside.
//
// The input is the database file; bytes after the marker WAL_MARKER are its write-ahead log, as a
// store that was killed before it checkpointed leaves it.

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/prefs/sqlite_preferences.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view WAL_MARKER = "\n--stratum-wal--\n";

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

void Fail(std::string_view what) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) Fail("cannot write the input file");
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void Empty(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
}

bool HasMovedAside(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    }
    return false;
}

// True when some file of the folder holds exactly these bytes.
bool KeptSomewhere(const fs::path& folder, std::string_view bytes) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.file_size() == bytes.size() && ReadFile(entry.path()) == bytes) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Clock::UseVirtual(std::chrono::sys_days{std::chrono::year{2026} / 12 / 23});
    // Memory-backed where the system has it: the store is opened thousands of times a second.
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string folder = (base / "stratum-store-fuzz-XXXXXX").string();
    if (!mkdtemp(folder.data())) Fail("cannot make the work folder");
    Folder() = folder;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(Folder(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& folder = Folder();
    Empty(folder);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t marker = input.find(WAL_MARKER);
    const std::string_view database = input.substr(0, marker);
    const fs::path path = folder / engine::SqlitePreferences::FILE_NAME;
    WriteFile(path, database);
    if (marker != std::string_view::npos) {
        WriteFile(fs::path(path.string() + "-wal"), input.substr(marker + WAL_MARKER.size()));
    }

    engine::SqlitePreferences store(folder);
    // A file the store refused is moved aside whole, before anything writes to the fresh one.
    if (HasMovedAside(folder) && !KeptSomewhere(folder, database)) Fail("a refused store was not kept");
    if (!store.IsPersistent() && !KeptSomewhere(folder, database)) Fail("a store that was not used is gone");
    return 0;
}
