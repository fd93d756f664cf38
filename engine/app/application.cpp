#include "engine/app/application.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/app/frame_pacing.h"
#include "engine/app/library_messages.h"
#include "engine/app/script.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/font_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/surface_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_snapshot.h"
#include "engine/util/output_file.h"
#include "engine/world/screen.h"
#include "engine/world/world_drawable.h"

namespace engine {

namespace {

std::atomic<bool> signalledQuit{false};

// A graphics card draws the window through SDL's renderer. Without one, SDL's renderers draw on
// the processor many times slower than ours, which then writes straight into the window.
std::unique_ptr<Renderer> WindowRenderer(SDL_Window* window) {
    auto accelerated = std::make_unique<SdlRenderer>(window, false);
    if (!accelerated->DrawsInSoftware()) return accelerated;
    accelerated.reset();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Log::Info("No graphics card draws the window: the game draws it in memory.");
    return std::make_unique<SurfaceRenderer>(window);
}

void OnSignal(int) {
    signalledQuit = true;
}

struct State {
    AppConfig config;
    std::unique_ptr<Renderer> renderer;
    SDL_Window* window = nullptr;
    bool running = false;
    bool quitRequested = false;
    bool quitHandled = false;
    bool paused = false;
    // A touch, a mouse move or a key in this frame: the battery saver's full rate comes back.
    bool sawInput = false;
    std::vector<std::function<void(const SDL_Event&)>> eventHandlers;
    std::vector<std::function<void(Renderer&)>> drawPasses;
    std::vector<std::function<void()>> quitHandlers;
    // The loop's own, kept here because a page's loop outlives Run's call.
    std::optional<Script> script;
    int exitCode = 0;
    double elapsed = 0;
    // Set by the battery saver at the end of each frame, for the next one.
    double frameSeconds = FramePacing::FULL_RATE_SECONDS;
    std::chrono::steady_clock::time_point last;
};

State& S() {
    static State state;
    return state;
}

void SetPaused(bool paused) {
    if (S().paused == paused) return;
    S().paused = paused;
    Runtime::DispatchApplicationPause(paused);
}

void RunQuitHandlers() {
    if (S().quitHandled) return;
    S().quitHandled = true;
    Runtime::DispatchApplicationQuit();
    for (auto& handler : S().quitHandlers) handler();
}

// Held by the loop for each frame's work. Some phone ports call the event filter from the
// system's own thread; taking this first makes that call wait for the frame in progress and keeps
// the next one waiting until it is done. On the loop's own thread it is simply taken again.
std::recursive_mutex frameLock;

// Phones may give no more time once the app is entering the background, so pausing (and the
// store's forced commit behind it) happens inside the event filter, not on a later frame.
int EventFilter(void*, SDL_Event* event) {
    // A page hidden (another app or tab in front, or the tab closing) may never run another frame.
    const bool hidden = event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_HIDDEN;
    if (event->type == SDL_APP_WILLENTERBACKGROUND || hidden) {
        std::lock_guard lock(frameLock);
        SetPaused(true);
    }
    if (event->type == SDL_APP_TERMINATING) {
        std::lock_guard lock(frameLock);
        RunQuitHandlers();
    }
    return 1;
}

// A desktop player's keys: full screen, and quitting without reaching for the mouse.
void HandleWindowKeys(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;
    if (key.keysym.sym == SDLK_F11 && !S().config.headless) {
        const bool full = (SDL_GetWindowFlags(S().window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (SDL_SetWindowFullscreen(S().window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Log::Warning(std::string("Full screen could not be changed: ") + SDL_GetError());
        else
            Log::Info(full ? "The window left full screen." : "The window went full screen.");
    }
    if (key.keysym.sym == SDLK_q && (key.keysym.mod & KMOD_CTRL)) Application::Quit();
}

void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    SetPaused(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_KEYDOWN:
            S().sawInput = true;
            if (event.type == SDL_KEYDOWN) HandleWindowKeys(event.key);
            break;
        default:
            break;
    }
    Input::HandleSdlEvent(event);
    for (auto& handler : S().eventHandlers) handler(event);
}

// The window's size in pixels, the game's screen inside it, and how window coordinates (mouse)
// map to pixels on dense screens.
void MeasureScreen() {
    const Vector2 output = S().renderer->OutputSize();
    Screen::SetWindowSize(static_cast<int>(output.x), static_cast<int>(output.y));
    int w = 0, h = 0;
    SDL_GetWindowSize(S().window, &w, &h);
    if (w > 0 && h > 0)
        Input::SetPixelRatio({output.x / static_cast<float>(w), output.y / static_cast<float>(h)});
}

// The screenshot is drawn into a file beside its name and takes the name only once it is whole.
bool SaveScreenshot(const std::string& path) {
    std::string error;
    const std::optional<std::filesystem::path> temporary = OutputFile::Begin(path, error);
    if (temporary && S().renderer->SaveScreenshot(temporary->string()) &&
        OutputFile::Finish(*temporary, path, error)) {
        return true;
    }
    if (temporary) std::filesystem::remove(*temporary);
    if (!error.empty()) Log::Error("Could not write the screenshot '" + path + "': " + error + ".");
    return false;
}

void DrawFrame() {
    Renderer& renderer = *S().renderer;
    // Set every frame: a resize may have reset the renderer's own. The background fills the bands
    // beside a column too.
    renderer.SetViewport(Screen::area());
    renderer.Clear(Color::FromRgb(0x241810));
    WorldDrawable::DrawAll(renderer);
    Canvas::DrawScreenCanvases(renderer);
    for (auto& pass : S().drawPasses) pass(renderer);
}

// One frame of the loop (see the order in InstallFrameSystems): the seconds until the next one
// starts, or none once the game has quit.
std::optional<double> RunFrame() {
    State& s = S();
    std::unique_lock frame(frameLock);
    const auto frameStart = std::chrono::steady_clock::now();
    double delta;
    if (s.config.headless) {
        delta = s.frameSeconds;
        Clock::Advance(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(delta)));
    } else {
        delta = std::chrono::duration<double>(frameStart - s.last).count();
    }
    s.last = frameStart;
    s.elapsed += delta;
    MeasureScreen();
    if (s.script) s.script->Advance(s.elapsed);

    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    if (signalledQuit) Application::Quit();
    if (s.config.runFor && s.elapsed >= *s.config.runFor) Application::Quit();
    if (s.config.crashAfter && s.elapsed >= *s.config.crashAfter) {
        // No quit handler, no flush: as if the battery died.
        kill(getpid(), SIGKILL);
    }

    if (!s.paused) {
        Runtime::BeginFrame(static_cast<float>(delta));
        Runtime::RunUpdate();
        Runtime::RunLateUpdate();
    }
    // Fast headless runs are watched by nobody: only the last frame, which the screenshot
    // takes, is drawn.
    if (!(s.config.headless && s.config.fast) || s.quitRequested) DrawFrame();
    if (s.quitRequested) {
        if (!s.config.screenshotPath.empty() && !SaveScreenshot(s.config.screenshotPath)) s.exitCode = 1;
        if (!s.config.uiDumpPath.empty() && !UiSnapshot::Take().WriteTo(s.config.uiDumpPath)) s.exitCode = 1;
        RunQuitHandlers();
        s.running = false;
    }
    s.renderer->Present();
    if (!s.paused) Runtime::EndFrame();

    // A held or just released pointer (scripted taps come this way) counts as much as an event.
    if (s.sawInput || Input::touchCount() > 0) FramePacing::NotifyActivity(s.elapsed);
    s.sawInput = false;
    s.frameSeconds = FramePacing::FrameSeconds(s.elapsed);
    if (!s.running) return std::nullopt;
    return s.config.headless && s.config.fast ? 0.0 : s.frameSeconds;
}

// After the last frame: everything Run opened is closed, and the exit code is the run's.
int Finish() {
    State& s = S();
    Runtime::Reset();
    FontCache::Clear();
    s.renderer.reset();
    SDL_DestroyWindow(s.window);
    Audio::Close();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return s.exitCode;
}

}  // namespace

void Application::InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Every signal that would end the process, and that a handler may take, ends the game like any
    // other quit: the quit handlers commit the player's progress. Closing the terminal (SIGHUP),
    // asking for a core (SIGQUIT), a timer or a CPU or file-size limit running out, a signal of
    // the user's own. Faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP) keep their
    // default: after one, nothing in memory can be trusted to be saved.
    for (int quitSignal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                           SIGXCPU, SIGXFSZ, SIGIO, SIGPWR, SIGSTKFLT}) {
        sigaction(quitSignal, &action, nullptr);
    }
    for (int realTime = SIGRTMIN; realTime <= SIGRTMAX; ++realTime) sigaction(realTime, &action, nullptr);
    // Output piped into a reader that has gone (`stratum | head`) must not end the game; the
    // failed writes are dropped and the log file goes on.
    signal(SIGPIPE, SIG_IGN);
}

void Application::Quit() {
    S().quitRequested = true;
}
bool Application::isPaused() {
    return S().paused;
}
bool Application::isRunning() {
    return S().running;
}
const AppConfig& Application::config() {
    return S().config;
}
Renderer* Application::renderer() {
    return S().renderer.get();
}
void Application::Pause() {
    SetPaused(true);
}
void Application::Resume() {
    SetPaused(false);
}

void Application::SetVSync(bool on) {
    if (S().renderer) S().renderer->SetVSync(on);
}

void Application::AddEventHandler(std::function<void(const SDL_Event&)> handler) {
    S().eventHandlers.push_back(std::move(handler));
}
void Application::AddDrawPass(std::function<void(Renderer&)> pass) {
    S().drawPasses.push_back(std::move(pass));
}
void Application::AddQuitHandler(std::function<void()> handler) {
    S().quitHandlers.push_back(std::move(handler));
}

void Application::InstallFrameSystems() {
    // The frame, in order:
    //   SDL events (HandleEvent, below) → time → input → Start and Update → routines → tweens
    //   → LateUpdate → draw passes → end of frame (destroyed objects freed, pending scene loaded).
    // Runtime runs time, the component hooks and routines; the systems below run at their place.
    Runtime::ClearSystems();
    Runtime::RegisterSystem(FramePhase::Input, &Input::ProcessFrame);
    Runtime::RegisterSystem(FramePhase::Tweens, &Tweens::Update);
}

int Application::Run(const AppConfig& config) {
    Platform::SetUpHeap();
    State& s = S();
    s.config = config;
    s.script.reset();
    if (!config.scriptPath.empty()) {
        s.script = Script::Load(config.scriptPath);
        if (!s.script) return 1;
    }
    if (config.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        Clock::UseVirtual(std::chrono::system_clock::now());
    }
    InstallSignalHandlers();
    LibraryMessages::RouteToLog();
    // SDL would put its own quit handlers over ours.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, config.appId.c_str());
    // SDL reads the window class from these; one set by the user stays theirs.
    setenv("SDL_VIDEO_X11_WMCLASS", config.appId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", config.appId.c_str(), 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Could not start SDL: ") + SDL_GetError());
        return 1;
    }
    // Without a window system SDL falls back to drawing in memory, and the game would run where
    // nobody can see it. A driver the user chose (SDL_VIDEODRIVER) is theirs to pick.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!config.headless && !SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
        Log::Error(
            "No display was found (no X11 or Wayland session). To play without a window, "
            "run with --headless.");
        SDL_Quit();
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    Audio::Open(config.headless);
    s.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                config.width, config.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) {
        Log::Error(std::string("Could not open the window: ") + SDL_GetError());
        Audio::Close();
        SDL_Quit();
        return 1;
    }
    if (!config.iconPath.empty()) {
        if (SDL_Surface* icon = IMG_Load(config.iconPath.c_str())) {
            SDL_SetWindowIcon(s.window, icon);
            SDL_FreeSurface(icon);
        } else {
            Log::Warning("The window's icon '" + config.iconPath + "' could not be read: " + IMG_GetError());
        }
    }
    try {
        // Headless runs draw in memory: faster than SDL's software renderer, and screenshots
        // need no display.
        if (config.headless)
            s.renderer = std::make_unique<SurfaceRenderer>(s.window);
        else
            s.renderer = WindowRenderer(s.window);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        SDL_DestroyWindow(s.window);
        Audio::Close();
        SDL_Quit();
        return 1;
    }

    SDL_SetEventFilter(EventFilter, nullptr);

    InstallFrameSystems();
    MeasureScreen();
    SceneManager::LoadScene(0);
    SceneManager::ProcessPending();

    s.running = true;
    s.exitCode = 0;
    s.elapsed = 0;
    s.frameSeconds = FramePacing::FULL_RATE_SECONDS;
    s.last = std::chrono::steady_clock::now();
    return Platform::RunFrames(RunFrame, Finish);
}

}  // namespace engine
