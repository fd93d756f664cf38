// Feeds the script reader arbitrary files. Whatever a script holds, reading it never fails hard:
// each line is an event or is skipped with a line in the log, and the events come out in time
// order.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/app/script.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::Script script =
        engine::Script::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    double last = -1;
    for (const engine::Script::Step& step : script.steps()) {
        if (!(step.at >= last)) std::abort();
        last = step.at;
    }
    return 0;
}
