/*
 * Finds the data folder on first use and keeps the result for the rest of the run, with a trailing
 * slash so that relative names can be appended directly.
 */
#include "engine/core/paths.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <filesystem>

namespace engine {

const std::string& Paths::DataDir() {
    static const std::string DATA_DIR = [] {
        std::filesystem::path base;
        if (char* path = SDL_GetBasePath()) {
            base = path;
            SDL_free(path);
        }
        // The base path ends in a separator, so the first parent_path() only strips that:
        // /app/tests/ becomes /app/tests, then /app.
        for (const auto& candidate : {base / "data", base.parent_path().parent_path() / "data"}) {
            if (std::filesystem::is_directory(candidate)) return candidate.string() + "/";
        }
        // With neither folder present, the path beside the executable is returned anyway.
        return (base / "data").string() + "/";
    }();
    return DATA_DIR;
}

}  // namespace engine
