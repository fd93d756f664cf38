#pragma once

#include <functional>
#include <optional>
#include <string>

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

    // Hands a file the player asked for to them: the browser downloads it, the desktop writes it
    // into the data folder. Returns where it went, for the player; none with the reason in `error`.
    static std::optional<std::string> OfferDownload(const std::string& name, const std::string& text,
                                                    std::string& error);
    // Whether the player can choose a file of their own to open in the game: the browser's page
    // can; the desktop's window library has no file chooser, and its command line opens files.
    static bool CanPickFile();
    // Asks the player for a file and, once they chose one, calls `picked` between two frames with
    // the path of a copy of it. Nothing happens where CanPickFile is false, or when the player
    // chooses none.
    static void PickFile(std::function<void(const std::string&)> picked);
    // Whether the system says which languages the player reads (SDL_GetPreferredLocales): the
    // desktop's locale does, as does the page's browser; the browser build run by Node, with no
    // page, cannot ask.
    static bool KnowsPreferredLanguages();
    // Starts the game again on what the data folder holds now, after what has been written there
    // is made to outlast the process: the browser reloads its page; the desktop ends the game,
    // whose next start reads it.
    static void RestartFromDataFolder();

    // Sets how the process's heap hands memory back. Pictures are read and freed as panels open
    // and close; the desktop's allocator would otherwise move its threshold for mapping a block on
    // its own up to the largest picture freed, and every later picture would leave holes in the
    // heap that the system never gets back. The browser's memory never shrinks: nothing to do.
    static void SetUpHeap();
    // Hands the free pages inside the heap back to the system. Copies of pictures come and go as
    // they are drawn; the space they leave is reused, but the desktop's allocator keeps what it has
    // grown to until asked. Costs a fraction of a millisecond.
    static void ReturnFreedMemory();

    // The messages of the system libraries under SDL (see LibraryMessages) sent to the log: the
    // desktop's sound and window system libraries; the browser has none of them.
    static void RouteSystemLibraryMessagesToLog();
};

}  // namespace engine
