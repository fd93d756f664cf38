/*
 * Checks and splits a screen size written as two numbers around an x.
 */
#include "engine/app/screen_size_option.h"

#include <CLI/CLI.hpp>
#include <regex>

namespace engine {

CLI::Validator ScreenSizeOption::Validator() {
    return CLI::Validator(
        [](std::string& value) {
            // An empty string tells CLI11 that the value is accepted.
            return std::regex_match(value, std::regex("[1-9][0-9]{1,4}x[1-9][0-9]{1,4}"))
                       ? std::string()
                       : std::string("expected WxH, for example 540x960");
        },
        "WxH");
}

std::pair<int, int> ScreenSizeOption::Parse(const std::string& size) {
    // Needs validated text; "540x960" splits at index 3 into 540 and 960.
    const size_t x = size.find('x');
    return {std::stoi(size.substr(0, x)), std::stoi(size.substr(x + 1))};
}

}  // namespace engine
