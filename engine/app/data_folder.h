#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where a player's own files live when the command line names no folder: the desktop's per-user
// data folder, `$XDG_DATA_HOME/NAME` (by default `~/.local/share/NAME`). The platform's one say
// in the matter; a build for another platform answers here with its own place.
class DataFolder {
public:
    // Where the player's files are kept, and what became of a folder of an older layout.
    struct Choice {
        std::filesystem::path folder;
        // For the log, once it is open; empty when there was nothing to move.
        std::string note;
        // The note tells of a folder that could not be moved.
        bool warning = false;
    };

    // The per-user data folder itself, `$XDG_DATA_HOME` or `~/.local/share`.
    static std::filesystem::path UserDataHome();
    // `UserDataHome() / name`, after moving `old` there once when `old` holds a game and the new
    // place does not. The move is a rename: all or nothing, never a copy and a delete. When it
    // cannot be made (the new place is taken by a file, another copy of the game plays from the
    // old folder, a read-only disk), the old folder is the one played from and the note says why.
    static Choice Choose(const std::string& name, const std::filesystem::path& old);
};

}  // namespace engine
