#pragma once

#include <functional>
#include <optional>

namespace engine {

// What the desktop and the browser builds do differently. Each build links one implementation:
// desktop*.cpp or browser*.cpp, chosen by engine/CMakeLists.txt.
class Platform {
public:
    // One frame of the game: the seconds until the next one should start, counted from this one's
    // start, or none when the game has ended.
    using Frame = std::function<std::optional<double>()>;

    // Runs `frame` until it returns none, then `finish`, and returns what `finish` returns. A page
    // must give each frame back to the browser (a loop that never returns freezes the tab): there
    // the page's animation frames call `frame`, this never returns, and the process ends with
    // `finish`'s code once the game has ended.
    static int RunFrames(const Frame& frame, const std::function<int()>& finish);
    // The same as a plain loop that sleeps between frames: the desktop's way, and the browser
    // build's where no page shows it.
    static int RunFramesInTurn(const Frame& frame, const std::function<int()>& finish);

    // Makes what has been written to the data folder outlast the process. The desktop's files are
    // on disk already; the browser's live in memory until they are copied to the page's storage.
    static void PersistDataFolder();

    // The messages of the system libraries under SDL (see LibraryMessages) sent to the log: the
    // desktop's sound and window system libraries; the browser has none of them.
    static void RouteSystemLibraryMessagesToLog();
};

}  // namespace engine
