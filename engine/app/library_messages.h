#pragma once

namespace engine {

// SDL and the system libraries under it (ALSA, the Wayland client) print their own diagnostics
// on stderr: eight lines of ALSA for a machine without a sound card, a Wayland complaint where
// there is no session. They are for whoever reads the log, not the player's terminal; their hooks
// send them to Log instead, as information (SDL's errors as warnings).
class LibraryMessages {
public:
    // Before SDL starts, so that its first messages are caught too. Libraries that are not
    // installed are left alone.
    static void RouteToLog();
};

}  // namespace engine
