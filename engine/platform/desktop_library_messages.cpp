#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace engine {

namespace {

std::string Format(const char* format, va_list arguments) {
    char text[1024];
    std::vsnprintf(text, sizeof text, format, arguments);
    std::string line = text;
    while (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

// The handler types of libasound's snd_lib_error_set_handler and libwayland's
// wl_log_set_handler_client, declared here so that neither library's headers are needed.
using AlsaHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                             ...);
using WaylandHandler = void (*)(const char* format, va_list arguments);

void FromAlsa(const char* file, int line, const char* function, int error, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string message = "ALSA: " + Format(format, arguments);
    va_end(arguments);
    if (error != 0) message += std::string(": ") + std::strerror(std::abs(error));
    Log::Info(message + " (" + file + ":" + std::to_string(line) + ", " + function + ")");
}

void FromWayland(const char* format, va_list arguments) {
    Log::Info("Wayland: " + Format(format, arguments));
}

// The library stays loaded for the life of the process: SDL loads the same one later and
// inherits the handler.
template <class Handler>
void SetHandler(const char* library, const char* setter, Handler handler) {
    void* loaded = dlopen(library, RTLD_NOW | RTLD_GLOBAL);
    if (!loaded) return;
    if (auto* set = reinterpret_cast<int (*)(Handler)>(dlsym(loaded, setter))) set(handler);
}

}  // namespace

void Platform::RouteSystemLibraryMessagesToLog() {
    SetHandler("libasound.so.2", "snd_lib_error_set_handler", static_cast<AlsaHandler>(FromAlsa));
    SetHandler("libwayland-client.so.0", "wl_log_set_handler_client",
               static_cast<WaylandHandler>(FromWayland));
}

}  // namespace engine
