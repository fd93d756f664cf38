#pragma once

#include <string>
#include <utility>

namespace CLI {
class Validator;
}

namespace engine {

// The --size option of the game and of its tools: a screen of W by H pixels, written WxH.
class ScreenSizeOption {
public:
    // Takes two to five digits on either side of the x, the first of them not 0.
    static CLI::Validator Validator();
    // The width and height of a size the validator took.
    static std::pair<int, int> Parse(const std::string& size);
};

}  // namespace engine
