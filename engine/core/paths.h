#pragma once

#include <string>

namespace engine {

// Where the game's read-only data (fonts, art) lives: in a build tree the "data" folder beside
// the executable, or one level up (test programs sit in a subfolder of the build); once
// installed, share/stratum of the prefix the executable's bin/ folder is in.
class Paths {
public:
    static const std::string& DataDir();
    static std::string Data(const std::string& relative) { return DataDir() + relative; }
};

}  // namespace engine
