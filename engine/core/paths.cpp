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
        // SDL's base path ends in a slash: its parent_path() is the executable's folder itself.
        const std::filesystem::path folder = base.parent_path();
        for (const auto& candidate :
             {folder / "data", folder.parent_path() / "data", folder.parent_path() / "share" / "stratum"}) {
            if (std::filesystem::is_directory(candidate)) return candidate.string() + "/";
        }
        return (base / "data").string() + "/";
    }();
    return DATA_DIR;
}

}  // namespace engine
