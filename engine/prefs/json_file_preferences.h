#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/prefs/preferences.h"

namespace engine {

// A small table of preferences in one JSON object file, for what must live apart from the saved
// game (the player's settings survive a deleted game). Each Save writes a new file beside the old
// one and renames it over, so a kill leaves the old file or the new one, never half of either. A
// file that cannot be read is moved aside, never deleted, and the table starts empty.
class JsonFilePreferences final : public Preferences {
public:
    explicit JsonFilePreferences(std::filesystem::path path);

    const std::filesystem::path& FilePath() const { return _path; }

private:
    SaveFailure WriteChanges(bool clearFirst, std::span<const Change> changes) override;
    SaveFailure PreserveStoredCopy() override;

    std::filesystem::path _path;
    std::map<std::string, std::string> _stored;
};

}  // namespace engine
