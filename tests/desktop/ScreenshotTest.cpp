// The game itself in a window under Xvfb: every scene of the build list draws something,
// scenes and languages look different, captures have the asked size, bad starts fail
// with a clear line, and every menu screen is shot with no label's text clipped (nor the
// level's HUD, measured headless). Each run is one `xvfb-run vorlaine --frames N --screenshot FILE`.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/client/TextFit.h"
#include "app/desktop/ScriptedTaps.h"
#include "engine/core/Engine.h"
#include "engine/input/BackHandler.h"
#include "engine/scene/SceneFile.h"
#include "engine/store/SqliteStore.h"
#include "engine/ui/UIEventSystem.h"
#include "harness/UITestDriver.h"
#include "support/Program.h"
#include "support/TempDir.h"
#include "support/Types.h"

namespace vl {
namespace {

namespace fs = std::filesystem;

using RunResult = test::ProgramRun;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // 3 bytes a pixel
    bool empty() const { return rgb.empty(); }
};

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

fs::path GameBinary() {
    if (const char* env = std::getenv("VORLAINE_BIN")) return env;
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "desktop" / "vorlaine";
}

RunResult Execute(const std::string& command) { return test::RunProgram(command); }

Picture Load(const fs::path& file) {
    Picture p;
    int n = 0;
    if (unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &n, 3)) {
        p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
        stbi_image_free(data);
    }
    return p;
}

// Standard deviation of the brightness, 0..255.
double Spread(const Picture& p) {
    double sum = 0, sq = 0;
    const size_t n = p.rgb.size() / 3;
    for (size_t i = 0; i < n; ++i) {
        const double y = 0.3 * p.rgb[i * 3] + 0.59 * p.rgb[i * 3 + 1] + 0.11 * p.rgb[i * 3 + 2];
        sum += y;
        sq += y * y;
    }
    const double mean = sum / static_cast<double>(n);
    return std::sqrt(std::max(0.0, sq / static_cast<double>(n) - mean * mean));
}

// Share of pixels whose colour differs noticeably.
double Changed(const Picture& a, const Picture& b) {
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 1;
    size_t changed = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d += std::abs(static_cast<int>(a.rgb[i + c]) - static_cast<int>(b.rgb[i + c]));
        if (d > 12) ++changed;
    }
    return static_cast<double>(changed) / static_cast<double>(a.rgb.size() / 3);
}

class DesktopScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        binary_ = GameBinary();
        if (!fs::exists(binary_)) GTEST_SKIP() << "vorlaine is not built at " << binary_;
        if (Execute("command -v xvfb-run").exitCode != 0) GTEST_SKIP() << "xvfb-run is not installed";
        scratch_ = std::make_unique<test::TempDir>();
        dir_ = scratch_->Path();
    }

    // Runs the game for `frames` frames under its own X server. Parallel test processes would
    // race for the same display number if each searched upwards from the default one, so each
    // starts its search at a number made from its own process id. (A lock file shared by all
    // of them stayed held for good when an X server outlived its xvfb-run and kept the lock's
    // descriptor: every later run waited forever.) Leak checking is off for the game
    // process: at its exit LeakSanitizer stops a world full of GL driver threads, and its
    // tracer has crashed doing so on a loaded machine. Memory errors still abort the run,
    // and our own leaks are caught by the unit tests.
    RunResult Game(const std::vector<std::string>& args, int frames = 30, const std::string& shot = "") {
        std::string cmd = "env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 xvfb-run -a -n " +
                          std::to_string(1000 + ::getpid()) + " -s " + Quote("-screen 0 1280x720x24") + " " + Quote(binary_.string()) +
                          " --store " + Quote((dir_ / "progress.db").string()) + " --frames " + std::to_string(frames);
        if (!shot.empty()) cmd += " --screenshot " + Quote((dir_ / shot).string());
        for (const std::string& a : args) cmd += " " + Quote(a);
        return Execute(cmd);
    }
    // The last frame of a run, checked to have worked. Only that frame is drawn unless
    // `everyFrame` (all of them are played either way).
    Picture Shot(std::vector<std::string> args, const std::string& name, bool everyFrame = false) {
        if (!everyFrame) args.push_back("--draw-shots-only");
        const RunResult r = Game(args, 30, name);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        // The sound library's own complaints about a machine without sound are kept quiet.
        EXPECT_EQ(r.output.find("ALSA lib"), std::string::npos) << r.output;
        const Picture p = Load(dir_ / name);
        EXPECT_FALSE(p.empty()) << name << " was not written:\n"
                                << r.output;
        return p;
    }
    static std::vector<std::string> Scenes() { return FileSceneLoader(test::Types()).BuildList(); }

    std::unique_ptr<test::TempDir> scratch_;
    fs::path binary_, dir_;
};

TEST_F(DesktopScreenshotTest, DemoCorridorIsDarkButNotBlank) {
    const Picture p = Shot({"--scene-demo"}, "demo.png");
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.width, 1280);
    EXPECT_EQ(p.height, 720);
    EXPECT_GT(Spread(p), 4.0);
    double mean = 0;
    for (unsigned char c : p.rgb) mean += c;
    EXPECT_LT(mean / static_cast<double>(p.rgb.size()), 60.0) << "a horror corridor should be mostly dark";
    // Its camera sways and its lamp flickers frame by frame: the frames that were not drawn
    // were still played.
    EXPECT_LT(Changed(Shot({"--scene-demo"}, "demo-every-frame.png", true), p), 0.001);
}

TEST_F(DesktopScreenshotTest, EverySceneOfTheBuildListDraws) {
    const std::vector<std::string> scenes = Scenes();
    if (scenes.empty()) GTEST_SKIP() << "content/build.json lists no scenes";
    for (const std::string& scene : scenes) {
        // The ads test scene holds only the ad services, and on a fresh store (no privacy
        // policy accepted yet) they show nothing, not even the banner.
        if (scene == "AdsTest") continue;
        SCOPED_TRACE(scene);
        const Picture p = Shot({"--scene", scene}, scene + ".png");
        if (p.empty()) continue;
        EXPECT_GT(Spread(p), 2.0) << scene << " looks blank";
    }
}

TEST_F(DesktopScreenshotTest, DifferentScenesLookDifferent) {
    const std::vector<std::string> scenes = Scenes();
    const Picture a = scenes.empty() ? Shot({"--scene-demo", "--lang", "en"}, "a.png") : Shot({"--scene", scenes[0]}, "a.png");
    const Picture b = scenes.size() >= 2 ? Shot({"--scene", scenes[1]}, "b.png") : Shot({"--scene-demo", "--lang", "en"}, "b.png");
    if (scenes.size() < 2 && scenes.empty()) {
        // Only the demo: the same run twice must give the same picture (frames are fixed steps).
        EXPECT_LT(Changed(a, b), 0.001);
        return;
    }
    EXPECT_GT(Changed(a, b), 0.02);
}

TEST_F(DesktopScreenshotTest, LanguageChangesTheText) {
    const Picture en = Shot({"--scene-demo", "--lang", "en"}, "en.png");
    const Picture ru = Shot({"--scene-demo", "--lang", "ru"}, "ru.png");
    EXPECT_GT(Changed(en, ru), 0.001);
    // The menu too, once its texts come from the localisation tables.
    const std::vector<std::string> scenes = Scenes();
    std::ifstream menuFile(fs::path(DefaultContentDir()) / "scenes" / "Main.json");
    const std::string menu((std::istreambuf_iterator<char>(menuFile)), std::istreambuf_iterator<char>());
    if (std::find(scenes.begin(), scenes.end(), "Main") != scenes.end() &&
        menu.find("\"Localizations\"") != std::string::npos) {
        const Picture menuEn = Shot({"--scene", "Main", "--lang", "en"}, "main-en.png");
        const Picture menuRu = Shot({"--scene", "Main", "--lang", "ru"}, "main-ru.png");
        EXPECT_GT(Changed(menuEn, menuRu), 0.001) << "the menu should show other words in Russian";
    }
}

TEST_F(DesktopScreenshotTest, CaptureAtTwiceTheWindowSize) {
    const RunResult r = Game({"--scene-demo", "--screenshot-scale", "2"}, 5, "big.png");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Picture p = Load(dir_ / "big.png");
    EXPECT_EQ(p.width, 2560);
    EXPECT_EQ(p.height, 1440);
}

TEST_F(DesktopScreenshotTest, UnknownSceneFailsNamingIt) {
    const RunResult r = Game({"--scene", "NoSuchRoom"}, 3);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("no scene named \"NoSuchRoom\"; the scenes are: Main, Game"), std::string::npos) << r.output;
}

// ---------------------------------------------------------------- every menu screen

// A walk through every menu screen from a first start, one step a turn: a tap on a path,
// "back" (the back button), "shot:NAME" where a screen is to be looked at, or "covered:PATH"
// for what a popup must hide from a finger. Each screen is reached the way a player reaches it.
const std::string kPlay = "/Canvas/TitleScreen/PlayButton", kMode = "/Canvas/ModeSelect/", kRate = kMode + "Rate/",
                  kCustom = "/Canvas/CustomGame/MainArea/";
const std::vector<std::string> kMenuTour = {
    "shot:privacy",
    "/Canvas/Privacy/Panel/Window/Accept",
    "shot:title",
    "/Canvas/TitleScreen/PopupButton",
    "shot:about",
    "covered:/Canvas/TitleScreen/LinkButton",
    "back",
    "back",
    "shot:quit",
    "covered:" + kPlay,
    "/Canvas/QuitPrompt/No",
    kPlay,
    "shot:rate",
    "covered:" + kMode + "BackButton",
    "covered:" + kMode + "DayButton",
    kRate + "Stars/Star2",
    kRate + "Submit",
    "shot:mode",
    kMode + "DayButton",
    "shot:day",
    "back",
    kMode + "NightButton",
    "shot:night",
    "back",
    kMode + "LocationsButton",
    "shot:locations",
    "back",
    kMode + "CustomButton",  // opening it shows an interstitial when one is loaded
    "shot:custom",
    kCustom + "Buttons/Challenges",
    "shot:challenges",
    kCustom + "Challenges/Challenge0",
    "shot:needed",
    "/Canvas/CustomGame/NeedPanel/ContinueButton",
    "back",
    kCustom + "Buttons/Location",
    "shot:place",
    "back",
    "back",
    "shot:mode-again",
};

// The store of a first start, with the locations open so that their cards show their names.
void SeedTourStore(KeyValueStore& store) {
    for (int i = 1; i <= 3; ++i) store.SetInt("ProductCap" + std::to_string(i), 1);
}

// A headless world on the game's scenes with a 1280x720 screen, the platform speaking `language`.
struct HeadlessGame {
    HeadlessPlatform platform;
    World world;
    explicit HeadlessGame(const std::string& language) {
        platform.language = language;
        world.SetRegistry(&test::Types());
        world.SetPlatform(&platform);
        world.SetSceneLoader(std::make_shared<FileSceneLoader>(test::Types()));
        world.input().SetScreenSize({1280, 720});
    }
    ~HeadlessGame() { world.SetPlatform(nullptr); }
};

// Walks the tour in a headless world. At each shot, the labels whose text is clipped by its box
// are problems; so is a tap that lands on something other than what it names (something covers it).
std::vector<std::string> ClippedOnTour(const std::string& language, GlyphAtlas& atlas) {
    HeadlessGame game(language);
    World& world = game.world;
    SeedTourStore(world.store());
    std::vector<std::string> problems;
    if (!world.LoadSceneNow("Main")) return {"Main does not load"};
    world.RunFrames(ScriptedTaps::kFirstFrame, 1.0f / 60);
    UITestDriver ui(world);
    for (const std::string& step : kMenuTour) {
        if (step.rfind("shot:", 0) == 0) {
            for (const ClippedText& c : FindClippedText(world, atlas))
                problems.push_back(step.substr(5) + ": " + c.path + " \"" + c.text + "\": " + c.problem);
        } else if (step.rfind("covered:", 0) == 0) {
            const std::string path = step.substr(8);
            const SceneObject* o = world.FindByPath(path);
            const std::optional<Vec2> centre = o ? UIEventSystem::ScreenCenterOf(*o) : std::nullopt;
            const SceneObject* hit = centre ? world.Get<UIEventSystem>().Raycast(*centre) : nullptr;
            if (!centre || (hit && hit->Path().rfind(path, 0) == 0)) problems.push_back(path + " is not covered");
            continue;  // nothing was pressed: no turn passes
        } else if (step == "back") {
            if (BackHandler* back = FindBackHandler(world)) back->OnBack();
        } else if (const UIDriveResult r = ui.Press(step); !r) {
            problems.push_back("tap " + step + ": " + r.error);
        } else if (r.hitPath.rfind(step, 0) != 0) {
            problems.push_back("tap " + step + " landed on " + (r.hitPath.empty() ? "nothing" : r.hitPath));
        }
        world.RunFrames(ScriptedTaps::kGap, 1.0f / 60);
    }
    return problems;
}

class MenuScreensTest : public DesktopScreenshotTest, public ::testing::WithParamInterface<const char*> {
protected:
    static void SetUpTestSuite() {
        atlas_ = new GlyphAtlas;
        loaded_ = atlas_->LoadUiFont();
    }
    static void TearDownTestSuite() {
        delete atlas_;
        atlas_ = nullptr;
    }
    static GlyphAtlas* atlas_;
    static bool loaded_;
};
GlyphAtlas* MenuScreensTest::atlas_ = nullptr;
bool MenuScreensTest::loaded_ = false;

// The tour in the game's window takes a picture of each screen (kept in $VORLAINE_SHOTS when
// set, to be looked at), and in the UI model no label on any of them is clipped by its box or
// crowds the card it sits on.
TEST_P(MenuScreensTest, EveryScreenIsShotAndNoTextIsClipped) {
    ASSERT_TRUE(loaded_) << "the UI's font " << VL_FONT_FILE << " cannot be read";
    const std::string language = GetParam();
    for (const std::string& problem : ClippedOnTour(language, *atlas_)) ADD_FAILURE() << language << ": " << problem;

    SeedTourStore(*SqliteStore::Open(dir_ / "progress.db"));
    std::vector<std::string> args = {"--lang", language, "--size", "960x540", "--draw-shots-only"}, shots;
    int steps = 0;
    auto add = [&](const std::string& step) {
        args.insert(args.end(), {"--press", step});
        ++steps;
    };
    for (const std::string& step : kMenuTour) {
        if (step.rfind("covered:", 0) == 0) continue;
        if (step.rfind("shot:", 0) == 0) {
            shots.push_back(step.substr(5) + "-" + language + ".png");
            add("shot:" + (dir_ / shots.back()).string());
        } else {
            add(step);
        }
        // The interstitial the custom game opens with is waited out and closed by the back button,
        // which cannot close it before its five seconds.
        if (step == kMode + "CustomButton") {
            add("wait-ad:5");
            add("back");
        }
    }
    const RunResult r = Game(args, ScriptedTaps::FramesFor(steps));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("--press"), std::string::npos) << r.output;
    const char* keep = std::getenv("VORLAINE_SHOTS");
    for (const std::string& shot : shots) {
        const Picture p = Load(dir_ / shot);
        EXPECT_FALSE(p.empty()) << shot << " was not written";
        if (!p.empty()) EXPECT_GT(Spread(p), 2.0) << shot << " looks blank";
        if (keep && !p.empty()) fs::copy_file(dir_ / shot, fs::path(keep) / shot, fs::copy_options::overwrite_existing);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuScreensTest, ::testing::Values("en", "ru"));

// ---------------------------------------------------------------- the level's HUD

class LevelHudTest : public ::testing::TestWithParam<const char*> {};

// The day level from a first start, in a headless world: the objective and each first-time hint
// as they come, then every panel a level raises, one at a time. No label on them may be clipped
// by its box or crowd the card it sits on.
TEST_P(LevelHudTest, NoTextIsClippedFromTheObjectiveToTheLevelsEnd) {
    static GlyphAtlas atlas;
    static const bool loaded = atlas.LoadUiFont();
    ASSERT_TRUE(loaded) << "the UI's font " << VL_FONT_FILE << " cannot be read";
    const std::string language = GetParam();
    HeadlessGame game(language);
    World& world = game.world;
    ASSERT_TRUE(world.LoadSceneNow("Game"));
    std::set<std::string> problems;
    auto check = [&](const std::string& when) {
        for (const ClippedText& t : FindClippedText(world, atlas))
            problems.insert(when + ": " + t.path + " \"" + t.text + "\": " + t.problem);
    };
    // Half a second a look, through the objective and the four hints (nobody touches the screen).
    for (int look = 0; look < 40; ++look) {
        world.RunFrames(30, 1.0f / 60);
        check("briefing");
    }
    for (const char* panel : {"NeedKey", "SearchPanel", "AllBooks", "CaughtNotice", "LevelComplete"}) {
        SceneObject* o = world.FindByPath(std::string("/Canvas/HUD/") + panel);
        ASSERT_NE(o, nullptr) << panel;
        o->SetActive(true);
        world.RunFrames(30, 1.0f / 60);
        check(panel);
        o->SetActive(false);
    }
    for (const std::string& p : problems) ADD_FAILURE() << language << ": " << p;
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelHudTest, ::testing::Values("en", "ru"));

TEST(DesktopCommandLineTest, BadFlagsExitWithUsage) {
    const fs::path binary = GameBinary();
    if (!fs::exists(binary)) GTEST_SKIP() << "vorlaine is not built at " << binary;
    for (const char* args : {"--frames 0", "--lang russian", "--bogus", "--screenshot out.png"}) {
        const RunResult r = Execute(Quote(binary.string()) + " " + args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.output.find("vorlaine: "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("usage:"), std::string::npos) << r.output;
    }
}

// Without a display SDL would open a window nobody sees and run until killed.
TEST(DesktopCommandLineTest, NoDisplaySaysSoAndPointsToTheHeadlessRunner) {
    const fs::path binary = GameBinary();
    if (!fs::exists(binary)) GTEST_SKIP() << "vorlaine is not built at " << binary;
    const RunResult r = Execute("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 timeout 60 " +
                                Quote(binary.string()));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("./run --headless"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace vl
