#pragma once

#include <string>

namespace engine {

// Where the game's read-only data (fonts, art) lives: the "data" folder beside the executable,
// or one level up (test programs sit in a subfolder of the build).
class Paths {
public:
    static const std::string& DataDir();
    static std::string Data(const std::string& relative) { return DataDir() + relative; }
};

}  // namespace engine
