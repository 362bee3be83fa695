// vorlaine in a browser: the same engine, game and renderer as the desktop game, on WebGL 2,
// driven by the browser's frame callback. The page (index.html) mounts the progress folder on
// IndexedDB, starts the sound on the first touch and turns the back button into vl_web_back.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/client/GlUtil.h"
#include "app/client/InputMapping.h"
#include "app/client/Overlays.h"
#include "app/client/SceneRenderer.h"
#include "app/client/UiRenderer.h"
#include "app/client/WindowLife.h"
#include "app/web/GlEntryPoints.h"
#include "app/web/WebKeys.h"
#include "app/web/WebPlatform.h"
#include "app/web/WebStore.h"
#include "engine/EngineTypes.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/BackHandler.h"
#include "engine/platform/ContentDir.h"
#include "engine/platform/HostPause.h"
#include "engine/platform/Log.h"
#include "engine/scene/FieldText.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "game/GameTypes.h"
#include "game/services/AdsServices.h"

namespace vl {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kStorePath = "/progress/progress.db";
constexpr double kMaxPixelRatio = 2;  // sharper than this costs a phone's GPU more than it shows

// The page's own language tag: ?lang= in the address, else the browser's first preferred one.
EM_JS(char*, PageLanguage, (), {
    var tag = new URLSearchParams(location.search).get('lang') ||
              (navigator.languages && navigator.languages[0]) || navigator.language || "";
    return stringToNewUTF8(tag);
});

// ?scene=Game in the address starts that scene instead of the build list's first (as --scene).
EM_JS(char*, PageScene, (), { return stringToNewUTF8(new URLSearchParams(location.search).get('scene') || ""); });

// The page's hidden text box raises the phone's keyboard while an input field has the focus.
EM_JS(void, ShowKeyboard, (int on), { if (Module.vlKeyboard) Module.vlKeyboard(!!on); });

EM_JS(void, SyncProgress, (), { if (Module.vlSyncProgress) Module.vlSyncProgress(); });
EM_JS(void, NoteFirstFrame, (), { if (Module.vlFirstFrame) Module.vlFirstFrame(); });

struct WebGame {
    explicit WebGame(const std::string& language) : platform(language) {
        RegisterEngineTypes(types);
        RegisterGameTypes(types);
        world.SetRegistry(&types);
    }

    WebPlatform platform;  // outlives the world, whose last steps may use it
    Registry types;        // likewise
    World world;
    InputMapping input;
    HostPause& pause = world.Install<HostPause>();
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UiRenderer> ui;
    std::shared_ptr<SoftwareMixer> mixer = std::make_shared<SoftwareMixer>();
    std::vector<float> mixBuffer;
    int drawW = 0, drawH = 0;
    double cssW = 1, cssH = 1;
    double lastMs = 0;
    bool started = false;  // the store is open and the first scene loaded
    bool drawnFirst = false;
    bool hidden = false;
    bool typing = false;  // an input field has the focus (the page shows the keyboard)
    long long frames = 0;
    std::string answer;  // the last text handed to the page
};

WebGame* game = nullptr;

// CSS pixels of the canvas (origin top-left) to drawable pixels (origin bottom-left).
Vec2 ToPixels(double x, double y) {
    return {static_cast<float>(x * game->drawW / game->cssW), static_cast<float>(game->drawH - y * game->drawH / game->cssH)};
}

void FitCanvas() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    if (w < 1 || h < 1) return;
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    const int pw = static_cast<int>(std::lround(w * ratio)), ph = static_cast<int>(std::lround(h * ratio));
    game->cssW = w;
    game->cssH = h;
    if (pw != game->drawW || ph != game->drawH) {
        emscripten_set_canvas_element_size(kCanvas, pw, ph);
        game->drawW = pw;
        game->drawH = ph;
    }
}

void Back() {
    if (AdOverlayShowing()) {  // the back button closes an ad, never the scene under it
        AdOverlayBack();
        return;
    }
    if (!PressBack(game->world)) game->platform.Quit();
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    if (!game->started) return EM_TRUE;
    const PointerPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? PointerPhase::Down : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerPhase::Move :
                                                                                                                               PointerPhase::Up;  // end, cancel
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const Vec2 p = ToPixels(t.targetX, t.targetY);
        if (AdOverlayShowing()) {
            if (phase == PointerPhase::Down) AdOverlayPress(p, game->drawW, game->drawH);
            continue;
        }
        game->input.OnFinger(game->world, t.identifier, phase, p);
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (!game->started) return EM_FALSE;
    const Vec2 p = ToPixels(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (!AdOverlayShowing())
            game->input.OnMouseMove(game->world, p, ToPixels(e->movementX, e->movementY) - ToPixels(0, 0));
        return EM_FALSE;
    }
    if (e->button != 0 && e->button != 2) return EM_FALSE;
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (AdOverlayShowing()) {
        if (down && e->button == 0) AdOverlayPress(p, game->drawW, game->drawH);
        return EM_TRUE;
    }
    game->input.OnMouseButton(game->world, e->button == 0 ? MouseButton::Left : MouseButton::Right, down, p);
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    if (!game->started) return EM_FALSE;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    const Key key = KeyFromDomCode(e->code);
    if (key == Key::Escape) {
        if (down && !e->repeat) Back();
        return EM_TRUE;
    }
    if (AdOverlayShowing()) return key != Key::None;
    if (down && !e->ctrlKey && !e->metaKey && !e->altKey && IsTypedCharacter(e->key)) {
        game->input.OnText(game->world, e->key);
        if (key == Key::None) return EM_TRUE;  // typed here, so not again through the page's text box
    }
    if (key == Key::None) return EM_FALSE;
    game->input.OnKey(game->world, key, down, e->repeat);
    return EM_TRUE;  // Tab, Space, Backspace and the arrows stay in the game
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    // Like a phone app sent to the background: game time stops while the tab is hidden.
    game->hidden = e->hidden;
    if (e->hidden) {
        game->pause.Set(HostPause::Reason::WindowAway, true);
    } else {
        game->pause.Set(HostPause::Reason::WindowAway, false);
        game->lastMs = emscripten_get_now();  // the time away is no leap
    }
    return EM_FALSE;
}

void StartGame(bool storageOk, const std::string& storageError) {
    World& world = game->world;
    world.SetStore(OpenWebStore(kStorePath, storageOk, storageError, &SyncProgress));
    FileSceneLoader& loader = UseSceneFiles(world);
    if (!loader.buildListError().empty()) log::Error(loader.buildListError());
    const std::vector<std::string> scenes = loader.BuildList();
    char* asked = PageScene();
    std::string first = asked ? asked : "";
    std::free(asked);
    if (first.empty() && !scenes.empty()) first = scenes.front();
    StartServices(world, loader);  // ads and analytics, in a level as much as in the menu
    if (first.empty() || !world.LoadSceneNow(first)) {
        log::Error("the game's first scene cannot start");
        return;
    }
    game->started = true;
    game->lastMs = emscripten_get_now();
}

void Clear() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, game->drawW, game->drawH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Render() {
    FrameStats().Reset();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, game->drawW, game->drawH);
    game->scene->Render(game->world, game->drawW, game->drawH);
    game->ui->Begin(game->drawW, game->drawH, 1);
    game->ui->DrawWorldUi(game->world, *game->scene);
    DrawAdOverlays(*game->ui, game->drawW, game->drawH, 1);
    game->ui->End();
}

void Frame() {
    FitCanvas();
    if (!game->started) {
        Clear();
        return;
    }
    World& world = game->world;
    game->input.Update(world);
    world.input().SetScreenSize({static_cast<float>(game->drawW), static_cast<float>(game->drawH)});
    const double now = emscripten_get_now();
    const float delta = std::clamp(static_cast<float>((now - game->lastMs) / 1000.0), 0.0f, 0.25f);
    game->lastMs = now;
    AdsServices::Tick(delta);
    // As on a phone, a full-screen ad covers the game and holds it still.
    game->pause.Set(HostPause::Reason::FullScreenAd, AdOverlayShowing());
    world.RunFrame(delta, &Render);
    const UIEventSystem* ui = world.Find<UIEventSystem>();
    const bool typing = ui && ui->focusedInputField();
    if (typing != game->typing) {
        game->typing = typing;
        ShowKeyboard(typing);
    }
    ++game->frames;
    if (!game->drawnFirst) {
        game->drawnFirst = true;
        NoteFirstFrame();
    }
}

bool OpenContext() {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.antialias = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context <= 0) {
        log::Error("no WebGL 2 context: this browser cannot draw the game");
        return false;
    }
    emscripten_webgl_make_context_current(context);
    const char* missing = nullptr;
    if (!LoadGl(&WebGlProc, &missing)) {
        log::Error(std::string("the WebGL library lacks ") + (missing ? missing : "an entry point"));
        return false;
    }
    log::Info(std::string("WebGL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

}  // namespace
}  // namespace vl

using vl::game;

extern "C" {

// The page calls these (index.html).

// The progress folder is mounted and read from IndexedDB (ok = 1), or cannot be (ok = 0, why).
EMSCRIPTEN_KEEPALIVE void vl_web_storage_ready(int ok, const char* error) {
    if (game && !game->started) vl::StartGame(ok != 0, error ? error : "");
}

// The browser's back button: 1 when the game took it (the page stays), 0 when it leaves.
EMSCRIPTEN_KEEPALIVE int vl_web_back() {
    if (!game || !game->started) return 0;
    if (!vl::AdOverlayShowing() && !vl::FindBackHandler(game->world)) return 0;
    vl::Back();
    return 1;
}

// Text from the page's text box (a phone's keyboard): `text` typed after `deletions` presses of
// its delete key.
EMSCRIPTEN_KEEPALIVE void vl_web_type(const char* text, int deletions) {
    if (!game || !game->started) return;
    if (const vl::UIEventSystem* ui = game->world.Find<vl::UIEventSystem>())
        if (vl::InputField* field = ui->focusedInputField())
            for (int i = 0; i < deletions; ++i) field->Backspace();
    if (text && *text) game->input.OnText(game->world, text);
}

// `frames` interleaved stereo samples at `rate` for the page's audio output.
EMSCRIPTEN_KEEPALIVE float* vl_web_mix(int frames, int rate) {
    if (!game || frames <= 0) return nullptr;
    game->mixBuffer.resize(static_cast<size_t>(frames) * 2);
    game->mixer->MixInto(game->mixBuffer.data(), frames, rate);
    return game->mixBuffer.data();
}

// Test hook: a field as a scenario reads it ("/GameManager:GameManager.booksFound"), or
// "error: ..." / "missing: ...".
EMSCRIPTEN_KEEPALIVE const char* vl_web_value(const char* subject) {
    if (!game) return "error: not started";
    std::string actual, error;
    bool missing = false;
    if (vl::ReadFieldText(game->world, subject ? subject : "", actual, missing, error))
        game->answer = actual;
    else
        game->answer = (missing ? "missing: " : "error: ") + error;
    return game->answer.c_str();
}

// Test hook: where an interface object is on the page, "x y width height" in CSS pixels from
// the top-left corner, or "" when it is absent, inactive or not on a canvas.
EMSCRIPTEN_KEEPALIVE const char* vl_web_rect(const char* path) {
    if (!game) return "";
    game->answer.clear();
    const vl::SceneObject* o = game->world.FindByPath(path ? path : "");
    const vl::RectTransform* rt = o && o->activeInHierarchy() ? o->GetComponent<vl::RectTransform>() : nullptr;
    if (!rt || game->drawW <= 0 || game->drawH <= 0) return game->answer.c_str();
    const vl::UIRect r = rt->screenRect();
    const double sx = game->cssW / game->drawW, sy = game->cssH / game->drawH;
    char line[128];
    std::snprintf(line, sizeof line, "%.1f %.1f %.1f %.1f", r.min.x * sx, (game->drawH - r.max.y) * sy,
                  (r.max.x - r.min.x) * sx, (r.max.y - r.min.y) * sy);
    game->answer = line;
    return game->answer.c_str();
}

// Test hook: a stored value as text ("1", "0.8", "Alex"), or "absent".
EMSCRIPTEN_KEEPALIVE const char* vl_web_stored(const char* key) {
    if (!game || !game->started) return "absent";
    const vl::StoreValue* v = game->world.store().Find(key ? key : "");
    if (!v) game->answer = "absent";
    else if (const auto* i = std::get_if<std::int32_t>(v)) game->answer = std::to_string(*i);
    else if (const auto* f = std::get_if<float>(v)) game->answer = std::to_string(*f);
    else game->answer = std::get<std::string>(*v);
    return game->answer.c_str();
}

// Benchmark: `frames` frames back to back, each read back from the GPU (one pixel, which waits
// for the frame to be drawn); milliseconds per frame. Mode 0: the world runs at 60 frames a
// second of game time and is drawn; 1: only a clear (the cost of the page itself); 2: the world
// runs and nothing is drawn.
EMSCRIPTEN_KEEPALIVE double vl_web_bench(int frames, int mode) {
    if (!game || !game->started || frames <= 0) return -1;
    const double start = emscripten_get_now();
    unsigned char pixel[4];
    for (int i = 0; i < frames; ++i) {
        if (mode == 1) vl::Clear();
        else if (mode == 2) game->world.RunFrame(1.0f / 60.0f);
        else game->world.RunFrame(1.0f / 60.0f, &vl::Render);
        vl::glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    return (emscripten_get_now() - start) / frames;
}

// Test hook: the game's state in one JSON line.
EMSCRIPTEN_KEEPALIVE const char* vl_web_state() {
    if (!game) return "{}";
    const vl::World& w = game->world;
    char line[512];
    std::snprintf(line, sizeof line,
                  "{\"started\":%s,\"scene\":\"%s\",\"frames\":%lld,\"time\":%.4f,\"timeScale\":%.3f,\"paused\":%s,"
                  "\"width\":%d,\"height\":%d,\"drawCalls\":%d}",
                  game->started ? "true" : "false", w.activeSceneName().c_str(), game->frames, w.time().time,
                  w.time().timeScale, game->pause.paused() ? "true" : "false", game->drawW, game->drawH,
                  vl::FrameStats().drawCalls);
    game->answer = line;
    return game->answer.c_str();
}

}  // extern "C"

int main() {
    // Information lines on the page's console as plain messages, errors as errors.
    vl::log::SetSink([](const vl::LogLine& line) {
        const bool error = line.level == vl::LogLevel::Error;
        std::fprintf(error ? stderr : stdout, "%s %s\n", error ? "[error]" : "[info]", line.text.c_str());
    });
    vl::SetContentDir("/content");  // where the page's packaged file system holds it
    char* tag = vl::PageLanguage();
    game = new vl::WebGame(tag ? tag : "");
    std::free(tag);
    vl::FitCanvas();
    if (!vl::OpenContext()) return 1;
    game->scene = std::make_unique<vl::SceneRenderer>();
    game->ui = std::make_unique<vl::UiRenderer>();
    if (!game->scene->Init() || !game->ui->Init()) return 1;
    game->world.SetPlatform(&game->platform);
    game->world.Install<vl::AudioWorld>().SetBackend(game->mixer);

    emscripten_set_touchstart_callback(vl::kCanvas, nullptr, EM_TRUE, vl::OnTouch);
    emscripten_set_touchmove_callback(vl::kCanvas, nullptr, EM_TRUE, vl::OnTouch);
    emscripten_set_touchend_callback(vl::kCanvas, nullptr, EM_TRUE, vl::OnTouch);
    emscripten_set_touchcancel_callback(vl::kCanvas, nullptr, EM_TRUE, vl::OnTouch);
    emscripten_set_mousedown_callback(vl::kCanvas, nullptr, EM_TRUE, vl::OnMouse);
    emscripten_set_mouseup_callback(vl::kCanvas, nullptr, EM_TRUE, vl::OnMouse);
    emscripten_set_mousemove_callback(vl::kCanvas, nullptr, EM_TRUE, vl::OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, vl::OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, vl::OnKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, vl::OnVisibility);

    // The page mounts the progress folder and calls vl_web_storage_ready when it is read.
    EM_ASM({ if (Module.vlMountProgress) Module.vlMountProgress(); else _vl_web_storage_ready(0, 0); });
    emscripten_set_main_loop(vl::Frame, 0, false);
    return 0;
}
