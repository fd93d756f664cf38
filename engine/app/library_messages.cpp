#include "engine/app/library_messages.h"

#include <SDL_log.h>

#include <string>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace engine {

namespace {

void FromSdl(void*, int, SDL_LogPriority priority, const char* message) {
    Log::Write(priority >= SDL_LOG_PRIORITY_ERROR ? LogLevel::Warning : LogLevel::Info,
               std::string("SDL: ") + message);
}

}  // namespace

void LibraryMessages::RouteToLog() {
    SDL_LogSetOutputFunction(FromSdl, nullptr);
    Platform::RouteSystemLibraryMessagesToLog();
}

}  // namespace engine
