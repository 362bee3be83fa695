#include "app/desktop/DesktopApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/client/Gl.h"
#include "app/client/GlUtil.h"
#include "app/client/InputMapping.h"
#include "app/client/Overlays.h"
#include "app/client/SceneRenderer.h"
#include "app/client/UiRenderer.h"
#include "app/client/WindowLife.h"
#include "app/desktop/AudioOutput.h"
#include "app/desktop/DemoScene.h"
#include "app/desktop/DesktopPlatform.h"
#include "app/desktop/FrameCapture.h"
#include "app/desktop/SanitizerSupport.h"
#include "app/desktop/ScriptedTaps.h"
#include "app/desktop/SdlInput.h"
#include "engine/EngineTypes.h"
#include "engine/audio/ClipCache.h"
#include "engine/core/World.h"
#include "engine/platform/ContentDir.h"
#include "engine/platform/HostPause.h"
#include "engine/platform/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneFile.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "game/GameTypes.h"
#include "game/HostText.h"
#include "game/services/AdsServices.h"

namespace vl {
namespace {

constexpr float kFixedDelta = 1.0f / 60.0f;  // frames of --frames and --bench-frames runs

struct SdlSession {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~SdlSession() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

bool OpenWindow(SdlSession& s, const DesktopOptions& o) {
    // Touches arrive as finger events; do not let SDL turn them into a mouse as well.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    const char* chosenDriver = std::getenv("SDL_VIDEODRIVER");
    const std::string noDisplay = NoDisplayProblem(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), chosenDriver);
    if (!noDisplay.empty()) {
        log::Error(noDisplay);
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::Error(std::string("cannot start the video system: ") + SDL_GetError() + "; ./run --headless plays without a window");
        return false;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!(chosenDriver && *chosenDriver) && (driver == "offscreen" || driver == "dummy")) {
        log::Error("no display to open the game window on (SDL found only its " + driver +
                   " driver); ./run --headless plays the game without one");
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    s.window = SDL_CreateWindow("Vorlaine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) {
        log::Error(std::string("cannot open the game window: ") + SDL_GetError());
        return false;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        log::Error(std::string("no OpenGL ES 3.0 context: ") + SDL_GetError());
        return false;
    }
    const char* missing = nullptr;
    if (!LoadGl(&SDL_GL_GetProcAddress, &missing)) {
        log::Error(std::string("the OpenGL ES driver lacks ") + (missing ? missing : "an entry point"));
        return false;
    }
    // Timed runs and captures do not wait for the display.
    SDL_GL_SetSwapInterval(o.frames > 0 || o.benchFrames > 0 ? 0 : 1);
    log::Info(std::string("OpenGL ES: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

// The first scene: --scene, else build index 0. Without a build list the corridor of
// --scene-demo stands in, so the window still shows something.
bool LoadFirstScene(World& world, const DesktopOptions& o) {
    if (o.demoScene) {
        BuildDemoScene(world);
        return true;
    }
    FileSceneLoader& loader = UseSceneFiles(world);
    if (!loader.buildListError().empty()) log::Error(loader.buildListError());
    const std::vector<std::string> scenes = loader.BuildList();
    std::string first = o.scene;
    if (first.empty()) {
        if (scenes.empty()) {
            log::Info("the build list has no scenes; showing the demo corridor");
            BuildDemoScene(world);
            return true;
        }
        first = scenes.front();
    } else if (!loader.HasScene(first)) {
        log::Error(UnknownSceneLine(first, loader));
        return false;
    }
    StartServices(world, loader);      // ads and analytics, in a level as much as in the menu
    return world.LoadSceneNow(first);  // logs what is wrong
}

class Frame {
public:
    Frame(World& world, DesktopPlatform& platform) : world_(world), platform_(platform) {}

    bool Init() { return scene_.Init() && ui_.Init(); }

    // Draws the world into the window, or into captures when the game (or --screenshot) asked.
    void Render(int width, int height) {
        const std::vector<DesktopPlatform::Capture> captures = platform_.TakeCaptures();
        FrameStats().Reset();
        if (width <= 0 || height <= 0) {  // minimised: nothing to draw into
            for (const DesktopPlatform::Capture& c : captures) log::Error("screen capture " + c.path + " skipped: the window is minimised");
            return;
        }
        if (captures.empty()) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, width, height);
            Draw(width, height, 1);
            return;
        }
        for (const DesktopPlatform::Capture& c : captures) {
            const int w = width * c.scale, h = height * c.scale;
            if (!capture_.Begin(w, h)) continue;
            FrameStats().Reset();
            Draw(w, h, static_cast<float>(c.scale));
            capture_.End(c.path, width, height);
        }
    }

    SceneRenderer& scene() { return scene_; }

private:
    void Draw(int w, int h, float uiScale) {
        scene_.Render(world_, w, h);
        ui_.Begin(w, h, uiScale);
        ui_.DrawWorldUi(world_, scene_);
        DrawAdOverlays(ui_, w, h, uiScale);
        ui_.End();
    }

    World& world_;
    DesktopPlatform& platform_;
    SceneRenderer scene_;
    UiRenderer ui_;
    FrameCapture capture_;
};

struct BenchFigures {
    double msPerFrame = 0;
    double drawCalls = 0;
    double triangles = 0;
};

// Resident memory as a bench run builds up, to tell the window's share from the game's.
struct MemorySteps {
    double window = 0, renderer = 0, scene = 0, firstFrame = 0;
};

}  // namespace

int RunDesktop(const DesktopOptions& o) {
    SdlSession sdl;
    if (!OpenWindow(sdl, o)) return 1;
    MemorySteps memory;
    // Read only by a bench run, which prints them.
    const auto note = [&o](double& step) {
        if (o.benchFrames > 0) step = ResidentMemoryMiB();
    };
    note(memory.window);

    std::string languageNotice;
    const std::string language = o.language.empty() ? o.language : GameLanguageForFlag(o.language, languageNotice);
    if (!languageNotice.empty()) log::Info(languageNotice);
    DesktopPlatform platform(language);  // outlives the world, whose last steps may use it
    Registry types;                      // likewise
    RegisterEngineTypes(types);
    RegisterGameTypes(types);
    World world;
    world.SetRegistry(&types);
    world.SetPlatform(&platform);
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const std::string defaultStore = DefaultStorePath(xdg, home);
    const std::string storePath = o.storePath.empty() ? defaultStore : o.storePath;
    std::shared_ptr<SqliteStore> store;
    if (StoreFolderUsable(storePath, defaultStore)) {
        store = SqliteStore::Open(storePath);
        world.SetStore(store);
    } else {
        log::Error("progress file " + storePath + ": its folder does not exist; progress is kept in memory only this session");
        world.SetStore(std::make_shared<MemoryStore>());
    }
    // A run given a progress file of its own (tests, trials) keeps its sounds beside it.
    SetAudioClipCacheDir(o.storePath.empty() ? DefaultClipCacheDir(std::getenv("XDG_CACHE_HOME"), home) : store ? (std::filesystem::path(storePath).parent_path() / "clips").string() :
                                                                                                                  std::string());
    if (o.seed) world.random().Seed(*o.seed);

    AudioOutput audio;
    audio.Open(world);
    PinLoadedLibraries();

    int winW = 0, winH = 0, drawW = 0, drawH = 0;
    SDL_GetWindowSize(sdl.window, &winW, &winH);
    SDL_GL_GetDrawableSize(sdl.window, &drawW, &drawH);
    world.input().SetScreenSize({static_cast<float>(drawW), static_cast<float>(drawH)});

    auto frame = std::make_unique<Frame>(world, platform);
    if (!frame->Init()) return 1;
    note(memory.renderer);
    if (!LoadFirstScene(world, o)) return 1;
    note(memory.scene);

    InputMapping input;
    ScriptedTaps taps(o.presses);
    bool running = true;
    HostPause& pause = world.Install<HostPause>();
    const bool timed = o.frames > 0 || o.benchFrames > 0;
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();

    // --bench-frames: a bare clear-and-swap loop first, for the cost of the window itself.
    BenchFigures bare, full;
    if (o.benchFrames > 0) {
        const Clock::time_point t0 = Clock::now();
        for (int i = 0; i < o.benchFrames; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {}
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, drawW, drawH);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glFinish();  // as the scene loop does, so the two are read alike
            SDL_GL_SwapWindow(sdl.window);
        }
        bare.msPerFrame = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / o.benchFrames;
    }
    // The level's first frame (pattern textures, the driver's first shader compiles) is timed
    // on its own; the scene's figures are the frames after it.
    const Clock::time_point benchStart = Clock::now();
    Clock::time_point firstFrameEnd = benchStart;
    BenchFigures first;

    int frameCount = 0;
    const int lastFrame = o.frames > 0 ? o.frames : o.benchFrames;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
            if (e.type == SDL_WINDOWEVENT && !timed) {
                // Like a phone app sent to the background: game time stops while the window is away.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    pause.Set(HostPause::Reason::WindowAway, true);
                    if (store) store->Checkpoint();  // a quiet moment: nothing plays while the window is away
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) pause.Set(HostPause::Reason::WindowAway, false);
            }
            SDL_GetWindowSize(sdl.window, &winW, &winH);
            SDL_GL_GetDrawableSize(sdl.window, &drawW, &drawH);
            if (HandleOverlayInput(e, winW, winH, drawW, drawH)) continue;  // an ad covers the game
            if (HandleSdlEvent(e, input, world, winW, winH, drawW, drawH)) {
                // Escape is the phone's back button.
                if (!PressBack(world)) running = false;
            }
        }
        input.Update(world);
        SDL_GL_GetDrawableSize(sdl.window, &drawW, &drawH);
        world.input().SetScreenSize({static_cast<float>(drawW), static_cast<float>(drawH)});

        const Clock::time_point now = Clock::now();
        float delta = std::chrono::duration<float>(now - last).count();
        last = now;
        if (timed) delta = kFixedDelta;
        delta = std::clamp(delta, 0.0f, 0.25f);  // a stall (debugger, drag of the window) is not a leap

        ++frameCount;
        const bool finalFrame = lastFrame > 0 && frameCount >= lastFrame;
        // --screenshot takes the game's own capture path, as the screenshot key does.
        if (finalFrame && !o.screenshot.empty()) platform.CaptureScreen(o.screenshot, o.screenshotScale);
        AdsServices::Tick(delta);
        taps.BeforeFrame(
            world, frameCount,
            [&] {
                if (AdOverlayShowing()) AdOverlayBack();
                else if (!PressBack(world)) running = false;
            },
            [](double seconds) { AdsServices::Tick(seconds); });
        // As on a phone, a full-screen ad covers the game and holds it still.
        pause.Set(HostPause::Reason::FullScreenAd, AdOverlayShowing());
        const std::string sceneBefore = world.activeSceneName();
        bool drawn = false;
        world.RunFrame(delta, [&] {
            // --draw-shots-only: a frame no picture is taken of is played, not drawn (drawing
            // reads the world and changes nothing in it).
            if (o.drawShotsOnly && !platform.capturePending()) return;
            frame->Render(drawW, drawH);
            drawn = true;
        });
        // Right after a scene load, so that no gameplay write pays for folding the store's log.
        if (store && world.activeSceneName() != sceneBefore) store->Checkpoint();
        if (o.benchFrames > 0) {
            glFinish();  // count the rendering, not only the queueing
            full.drawCalls += FrameStats().drawCalls;
            full.triangles += static_cast<double>(FrameStats().triangles);
        }
        if (drawn) SDL_GL_SwapWindow(sdl.window);
        if (o.benchFrames > 0 && frameCount == 1) {
            firstFrameEnd = Clock::now();
            first = full;
            first.msPerFrame = std::chrono::duration<double, std::milli>(firstFrameEnd - benchStart).count();
            note(memory.firstFrame);
        }
        platform.ReapChildren();
        if (platform.quitRequested() || finalFrame) running = false;
    }

    if (o.benchFrames > 0) {
        // A one-frame run has no frames after the first: its scene figures are the first frame's.
        const int after = std::max(frameCount - 1, 1);
        if (frameCount > 1) {
            full.msPerFrame = std::chrono::duration<double, std::milli>(Clock::now() - firstFrameEnd).count() / after;
            full.drawCalls -= first.drawCalls;
            full.triangles -= first.triangles;
        } else {
            full = first;
        }
        std::printf("bench %dx%d, %d frames\n", drawW, drawH, frameCount);
        std::printf("  clear+swap      %8.3f ms/frame\n", bare.msPerFrame);
        std::printf("  first frame     %8.3f ms  %.0f draw calls  %.0f triangles (textures and first compiles)\n",
                    first.msPerFrame, first.drawCalls, first.triangles);
        std::printf(
            "  scene           %8.3f ms/frame  %.1f draw calls  %.0f triangles  %d static batches"
            " (the %d frames after the first)\n",
            full.msPerFrame, full.drawCalls / after, full.triangles / after, frame->scene().staticBatchCount(),
            frameCount - 1);
        std::printf("  scene rate      %8.1f %% of clear+swap (goal: at least 25 %%)\n",
                    100 * bare.msPerFrame / full.msPerFrame);
        std::printf("  peak memory     %8.1f MiB (goal: at most 120 MiB)\n", PeakMemoryMiB());
        std::printf(
            "  resident        %8.1f MiB with the window and GL context, %.1f with the renderer's shaders and font,"
            " %.1f with the scene, %.1f after the first frame\n",
            memory.window, memory.renderer, memory.scene, memory.firstFrame);
    }
    frame.reset();  // GL objects go while the context lives
    return 0;
}

}  // namespace vl
