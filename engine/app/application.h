#pragma once

#include <functional>
#include <optional>
#include <string>

union SDL_Event;

namespace engine {

class Renderer;

struct AppConfig {
    std::string title = "Stratum";
    // The name the desktop knows the program by: the window's class (X11) and application id
    // (Wayland), which the desktop entry's StartupWMClass names, and the audio stream's name.
    std::string appId = "stratum";
    // A PNG shown as the window's icon; none when empty or unreadable.
    std::string iconPath;
    int width = 540;
    int height = 960;
    // No window: SDL's offscreen driver, the software renderer and virtual clocks.
    bool headless = false;
    // With headless: frames as fast as possible, each 1/60 s of virtual time.
    bool fast = false;
    // Quit normally after this many seconds (virtual in headless runs).
    std::optional<double> runFor;
    // End the process abruptly after this many seconds, running no quit handler.
    std::optional<double> crashAfter;
    // PNG of the last frame before exit.
    std::string screenshotPath;
    // JSON of the interface shown in that frame (UiSnapshot); the run fails when it cannot be
    // written.
    std::string uiDumpPath;
    // Timed input (see Script); the run fails when the file cannot be read.
    std::string scriptPath;
};

// The application loop. One frame: SDL events → input → Update → routines → tweens → LateUpdate →
// draw passes → end-of-frame destroys and scene loads. Focus lost or minimised pauses the game
// (nothing is updated while paused), focus regained or restored resumes it; the window's close
// button, Ctrl+Q, SIGINT, SIGTERM, SIGHUP and SIGQUIT quit: the quit handlers run once, then the
// loop ends. F11 puts the window in full screen and back.
class Application {
public:
    // Opens the window, loads scene 0 and runs until quit. Returns the process exit code.
    static int Run(const AppConfig& config);
    // SIGINT, SIGTERM, SIGHUP and SIGQUIT quit through the loop; SIGPIPE is ignored. Run installs
    // them too; a caller that opens the player's store first installs them before it, so that
    // an early signal cannot end the process in the middle of opening it.
    static void InstallSignalHandlers();

    // Ends the loop after the current frame.
    static void Quit();
    static bool isPaused();
    static bool isRunning();
    static const AppConfig& config();
    static Renderer* renderer();

    // Every SDL event, before the frame's update (the input system listens here).
    static void AddEventHandler(std::function<void(const SDL_Event&)> handler);
    // Drawing, in the order added, after LateUpdate.
    static void AddDrawPass(std::function<void(Renderer&)> pass);
    // Runs once when the application quits, after the components' OnApplicationQuit.
    static void AddQuitHandler(std::function<void()> handler);

    // Whether drawing waits for the display's refresh; the loop keeps its own frame rate either way.
    static void SetVSync(bool on);

    // Pausing and resuming from outside the window (scripted runs).
    static void Pause();
    static void Resume();

    // Puts the engine's own systems into the frame (see the list in application.cpp). Run does it;
    // so does Engine::Reset, so that tests tick the same frame as the game.
    static void InstallFrameSystems();
};

}  // namespace engine
