// The desktop host's own logic, without a window: flags, the progress file's place, text
// layout with the game's font, image fills, and how SDL events become the engine's input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/client/GlyphAtlas.h"
#include "app/client/InputMapping.h"
#include "app/client/Overlays.h"
#include "app/client/UiRenderer.h"
#include "app/client/WindowLife.h"
#include "app/desktop/DesktopPlatform.h"
#include "app/desktop/Options.h"
#include "app/desktop/SdlInput.h"
#include "engine/audio/AudioWorld.h"
#include "engine/input/BackHandler.h"
#include "engine/platform/HostPause.h"
#include "engine/ui/UI.h"
#include "game/HostText.h"
#include "game/player/JoystickPlayerController.h"
#include "game/player/SwipePlayerController.h"
#include "game/services/AdsServices.h"
#include "support/Fixture.h"
#include "support/TempDir.h"

namespace vl {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- flags

TEST(DesktopOptionsTest, ValidFlags) {
    DesktopOptions o;
    std::string error;
    // The parser reports failure through its return value and puts the reason in the error text,
    // which is printed here if valid flags are refused. The seed is the largest 32-bit value,
    // 4294967295; the next test shows that one more is rejected.
    ASSERT_TRUE(ParseDesktopOptions({"--scene", "Game", "--store", "/tmp/p.db", "--seed", "4294967295", "--lang", "ru",
                                     "--frames", "30", "--screenshot", "out.png", "--screenshot-scale", "2", "--size",
                                     "640x360", "--press", "/Canvas/Play", "--press", "back", "--press", "wait-ad:5.5",
                                     "--draw-shots-only"},
                                    o, error))
        << error;
    // A repeated --press adds to the list in the order given, and a step keeps its argument as
    // plain text.
    EXPECT_EQ(o.presses, (std::vector<std::string>{"/Canvas/Play", "back", "wait-ad:5.5"}));
    EXPECT_EQ(o.scene, "Game");
    EXPECT_EQ(o.storePath, "/tmp/p.db");
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.language, "ru");
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.screenshotScale, 2);
    EXPECT_TRUE(o.drawShotsOnly);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 360);
    DesktopOptions defaults;
    // No arguments at all is a valid command line.
    ASSERT_TRUE(ParseDesktopOptions({}, defaults, error));
    EXPECT_TRUE(defaults.scene.empty());
    // An unset seed is kept apart from a seed of 0, so the field is an optional and not a number
    // with a default.
    EXPECT_FALSE(defaults.seed.has_value());
    EXPECT_EQ(defaults.width, 1280);
    EXPECT_EQ(defaults.height, 720);
}

TEST(DesktopOptionsTest, BadFlagsNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // The message must name what has to change, which is not always the flag that was given: a
    // screenshot without a frame count complains about --frames. The number cases cover a sign,
    // trailing letters and a value one above the 32-bit limit. The wait-ad cases cover a missing,
    // zero, suffixed and not-a-number duration.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--scene"}, "--scene needs a value"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "12x"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--lang", "russian"}, "--lang"},
        {{"--lang", "RU"}, "--lang"},
        {{"--frames", "0"}, "--frames"},
        {{"--bench-frames", "many"}, "--bench-frames"},
        {{"--screenshot", "a.png"}, "--frames"},
        {{"--frames", "2", "--screenshot", "a.png", "--screenshot-scale", "5"}, "--screenshot-scale"},
        {{"--draw-shots-only"}, "--frames"},
        {{"--frames", "2", "--bench-frames", "2", "--draw-shots-only"}, "--bench-frames"},
        {{"--size", "1280"}, "--size"},
        {{"--size", "10x10"}, "--size"},
        {{"--headless"}, "vorlaine-sim"},
        {{"--press", "Canvas/Play"}, "--press"},
        {{"--press", "wait-ad:"}, "wait-ad:"},
        {{"--press", "wait-ad:0"}, "wait-ad:"},
        {{"--press", "wait-ad:5s"}, "wait-ad:"},
        {{"--press", "wait-ad:nan"}, "wait-ad:"},
    };
    for (const Case& c : cases) {
        DesktopOptions o;
        std::string error;
        EXPECT_FALSE(ParseDesktopOptions(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(DesktopOptionsTest, ProgressFileFollowsXdgDataHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An empty variable counts the same as an unset one. With neither variable usable the result
    // is a bare file name, which is relative to the working directory.
    const Case cases[] = {
        {"/data", "/home/p", "/data/vorlaine/progress.db"},
        {"relative/dir", "/home/p", "/home/p/.local/share/vorlaine/progress.db"},  // not absolute: ignored
        {"", "/home/p", "/home/p/.local/share/vorlaine/progress.db"},
        {nullptr, "/home/p", "/home/p/.local/share/vorlaine/progress.db"},
        {nullptr, nullptr, "progress.db"},
    };
    for (const Case& c : cases) EXPECT_EQ(DefaultStorePath(c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "(unset)");
}

// The help and the parser are one list: a flag the help names is one the parser takes.
TEST(DesktopOptionsTest, EveryFlagTheHelpNamesIsTaken) {
    // The test reads the printed help as data, so it depends on the layout: two spaces, the flag,
    // then an optional placeholder in capitals.
    std::istringstream help(DesktopUsage());
    int flags = 0;
    for (std::string line; std::getline(help, line);) {
        // Headings and wrapped description lines do not start with two spaces and two dashes, so
        // they are skipped.
        if (line.rfind("  --", 0) != 0) continue;
        std::istringstream words(line);
        std::string flag, value;
        words >> flag >> value;
        std::vector<std::string> args{flag};
        // A second word in lower case is the start of the description, so the flag is passed
        // without a value. The cast is needed because isupper is undefined for negative char
        // values.
        if (!value.empty() && std::isupper(static_cast<unsigned char>(value[0]))) {
            // Placeholders whose value must have a certain form are listed here, and others get
            // "x". A new placeholder with a stricter form needs its own entry, or the parser will
            // refuse the sample.
            static const std::map<std::string, std::string> samples = {
                {"WxH", "640x360"}, {"N", "2"}, {"CODE", "ru"}, {"STEP", "back"}};
            const auto known = samples.find(value);
            const std::string sample = known != samples.end() ? known->second : "x";
            args.push_back(sample);
        }
        // These two flags are refused on their own because they need a frame count.
        if (flag == "--screenshot" || flag == "--draw-shots-only") args.insert(args.end(), {"--frames", "2"});
        DesktopOptions o;
        std::string error;
        EXPECT_TRUE(ParseDesktopOptions(args, o, error)) << line << ": " << error;
        ++flags;
    }
    // Without this the test would pass on a help text in which the loop recognised no flag.
    EXPECT_GT(flags, 0);
}

// Only the game's own data folder is made when missing; a --store elsewhere in a folder that
// is not there keeps progress in memory (the host says so).
TEST(DesktopOptionsTest, StoreFolderIsMadeOnlyInTheGamesDataFolder) {
    test::TempDir dir;
    const fs::path home = dir.Path();
    // Only the temporary folder itself exists at the start; the share and game folders below it
    // are not there yet.
    const fs::path defaultStore = home / "share" / "vorlaine" / "progress.db";
    struct Case {
        fs::path store;
        bool usable;
    };
    // The path with ".." begins with the game's folder when read as text but leads to a sibling of
    // it, so a plain prefix comparison would give the wrong answer.
    const Case cases[] = {
        {home / "p.db", true},                                   // an existing folder
        {defaultStore, true},                                    // the default, not made yet
        {home / "share" / "vorlaine" / "trial" / "p.db", true},  // below the game's folder
        {home / "share" / "vorlaine" / ".." / "other" / "p.db", false},
        {home / "typo" / "p.db", false},
        {home / "share" / "p.db", false},  // the folder above the game's is not its own
    };
    for (const Case& c : cases) EXPECT_EQ(StoreFolderUsable(c.store, defaultStore), c.usable) << c.store;
}

TEST(DesktopOptionsTest, NoDisplayUnlessOneIsSetOrADriverChosen) {
    // An empty result means there is no problem. Any one of the three values is enough to get it,
    // and an empty string counts as not set.
    EXPECT_NE(NoDisplayProblem(nullptr, nullptr, nullptr).find("./run --headless"), std::string::npos);
    EXPECT_FALSE(NoDisplayProblem("", "", "").empty());
    EXPECT_TRUE(NoDisplayProblem(":0", nullptr, nullptr).empty());
    EXPECT_TRUE(NoDisplayProblem(nullptr, "wayland-0", nullptr).empty());
    EXPECT_TRUE(NoDisplayProblem(nullptr, nullptr, "offscreen").empty());
}

// Both hosts say these in the same words; a language without texts falls back to English.
TEST(HostTextTest, UnknownLanguageIsEnglishWithOneLine) {
    struct Case {
        const char* code;
        const char* language;
        bool notice;
    };
    const Case cases[] = {{"ru", "ru", false}, {"en", "en", false}, {"de", "en", true}, {"xx", "en", true}};
    for (const Case& c : cases) {
        // The text is filled beforehand so that a known language has to clear it; leaving it
        // untouched would fail the next check but one.
        std::string notice = "stale";
        EXPECT_EQ(GameLanguageForFlag(c.code, notice), c.language) << c.code;
        EXPECT_EQ(!notice.empty(), c.notice) << c.code;
        if (c.notice) {
            EXPECT_NE(notice.find(std::string("\"") + c.code + "\"; English is used"), std::string::npos) << notice;
        }
    }
}

// ---------------------------------------------------------------- platform

// The scheme is compared without regard to case, as addresses are; nothing else is opened.
TEST(OpenableAddressTest, HttpAndHttpsInAnyCaseWithAHost) {
    const std::pair<const char*, bool> cases[] = {
        {"https://vorlaine.example/about", true},
        {"HTTPS://vorlaine.example/about", true},
        {"Http://a.org", true},
        {"hTTp://a.org/x?y=1", true},
        {"HTTPS://", false},
        {"HTTP:///etc/passwd", false},
        {"FILE:///etc/passwd", false},
        {"JavaScript:alert(1)", false},
        {"httpx://a.org", false},
        {"HTTPSS://a.org", false},
        {"FTP://a.org", false},
        {"http:/a.org", false},
        {"HTTPS://a b", false},
        {"", false},
    };
    for (const auto& [url, openable] : cases) EXPECT_EQ(IsOpenableAddress(url), openable) << url;
}

TEST(DesktopPlatformTest, OnlyHttpAddressesAreOpenedAndLaunchFailuresAreLogged) {
    LogCapture logs;
    DesktopPlatform platform("en");
    // A refusal must be logged as an error that contains the address itself, so each address is
    // searched for after its own attempt.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "http://a b", "ftp://x.org"}) {
        EXPECT_FALSE(platform.OpenUrl(bad)) << bad;
        EXPECT_TRUE(logs.AnyErrorContains(bad)) << bad;
    }
    // With no browser launcher on the path the attempt fails with one clear line.
    const char* oldPath = std::getenv("PATH");
    // The value is copied before setenv runs, because changing the environment may invalidate the
    // pointer that getenv returned.
    const std::string saved = oldPath ? oldPath : "";
    test::TempDir empty;
    setenv("PATH", empty.Path().c_str(), 1);
    // Dropping the earlier refusals makes sure the launcher line found below comes from this
    // attempt.
    logs.Clear();
    EXPECT_FALSE(platform.OpenUrl("https://example.org/privacy"));
    setenv("PATH", saved.c_str(), 1);
    EXPECT_TRUE(logs.AnyErrorContains("xdg-open")) << "no line about the launcher";
}

TEST(DesktopPlatformTest, LanguageFromTheFlagElseFromTheDesktop) {
    // A language given to the constructor wins over whatever the environment says.
    EXPECT_EQ(DesktopPlatform("ru").SystemLanguage(), "ru");
    struct Case {
        const char* lang;
        const char* expected;
    };
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // Only variables that are set get saved, so the restore at the end can tell an unset one from
    // an empty one.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* n : names)
        if (const char* v = std::getenv(n)) saved.emplace_back(n, v);
    for (const Case& c : {Case{"ru_RU.UTF-8", "ru"}, Case{"de_DE", "de"}, Case{"C", "en"}}) {
        // All four are cleared for each case, since a LANGUAGE or LC_ALL left over from the
        // machine running the test could take precedence over LANG.
        for (const char* n : names) unsetenv(n);
        setenv("LANG", c.lang, 1);
        // The territory and encoding are dropped, so ru_RU.UTF-8 becomes ru, and the C locale,
        // which names no language, becomes en.
        EXPECT_EQ(DesktopPlatform("").SystemLanguage(), c.expected) << c.lang;
    }
    // Clearing comes first so that a variable that was unset before the test ends up unset again.
    for (const char* n : names) unsetenv(n);
    for (const auto& [n, v] : saved) setenv(n.c_str(), v.c_str(), 1);
}

TEST(DesktopPlatformTest, CapturesAreHandedToTheRendererOnce) {
    LogCapture logs;
    DesktopPlatform platform("en");
    platform.CaptureScreen("screenshot0.png", 2);
    platform.CaptureScreen("wide.png", 40);  // out of range: logged, taken at 1
    platform.CaptureScreen("", 1);           // no name: logged, dropped
    const auto captures = platform.TakeCaptures();
    // Three requests give two captures: a bad scale is corrected, while a missing name leaves
    // nothing to write to.
    ASSERT_EQ(captures.size(), 2u);
    EXPECT_EQ(captures[0].path, "screenshot0.png");
    EXPECT_EQ(captures[0].scale, 2);
    EXPECT_EQ(captures[1].scale, 1);
    // One error for the scale of 40 and one for the empty name; the valid request logs nothing.
    EXPECT_EQ(logs.Errors().size(), 2u);
    EXPECT_TRUE(platform.TakeCaptures().empty());
}

// ---------------------------------------------------------------- text

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::vector<uint32_t> expected;
    };
    // Valid sequences join the payload bits of their bytes: D0 96 gives 0x10 shifted left by 6
    // plus 0x16, which is 0x416. In a malformed sequence each byte becomes its own U+FFFD and
    // decoding goes on with the next byte. That is why the three-byte surrogate gives three
    // replacements and the cut-short dash gives two.
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xD0\x96\xD1\x91", {0x416, 0x451}},        // Жё
        {"\xE2\x80\x94", {0x2014}},                  // em dash
        {"\xF0\x9F\x91\x81", {0x1F441}},             // four bytes
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong '/'
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
        {"a\xE2\x82", {'a', 0xFFFD, 0xFFFD}},        // cut short
        {"\xFF", {0xFFFD}},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.expected);
}

// The atlas keeps no picture: what the texture shows is what it handed over, so every glyph
// must come once, whole, where its coordinates point, and never on top of another.
TEST(GlyphAtlasTest, EachBakedGlyphIsHandedOverOnceWhereItsCoordinatesPoint) {
    GlyphAtlas atlas;
    if (!atlas.Load(VL_FONT_FILE, "")) GTEST_SKIP() << "font " << VL_FONT_FILE << " is not installed";
    const float size = GlyphAtlas::kSize;
    // Texture coordinates are fractions of the atlas side, so multiplying by the side must give
    // back the upload's pixel rectangle. The comparison is exact, which means the coordinates may
    // not be inset or rounded.
    const auto placedAt = [&](const Glyph& g, const GlyphUpload& u) {
        return g.u0 * size == u.x && g.v0 * size == u.y && g.u1 * size == u.x + u.width && g.v1 * size == u.y + u.height;
    };
    // Taken before any glyph is asked for, so this holds just what loading the font baked.
    const std::vector<GlyphUpload> loaded = atlas.TakeUploads();
    size_t visible = 0;
    for (uint32_t c = 32; c < 127; ++c) {
        const Glyph& g = atlas.Get(c, false);
        // A character without a picture, such as the space, has no upload to look for.
        if (!g.visible) continue;
        ++visible;
        EXPECT_EQ(std::count_if(loaded.begin(), loaded.end(), [&](const GlyphUpload& u) { return placedAt(g, u); }), 1) << c;
    }
    // Together with the count of one per glyph, this rules out uploads that belong to no printable
    // ASCII character.
    EXPECT_EQ(loaded.size(), visible);
    for (size_t i = 0; i < loaded.size(); ++i) {
        const GlyphUpload& a = loaded[i];
        // One element per pixel, with no padding at the end of a row.
        EXPECT_EQ(a.pixels.size(), static_cast<size_t>(a.width) * a.height);
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= GlyphAtlas::kSize && a.y + a.height <= GlyphAtlas::kSize);
        for (size_t j = i + 1; j < loaded.size(); ++j) {
            const GlyphUpload& b = loaded[j];
            // Two rectangles overlap when each starts before the other ends on both axes. Touching
            // edges are allowed: a glyph over x 0 to 10 and one starting at x = 10 fail the test
            // 10 < 10 and count as apart.
            EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height) << i << " " << j;
        }
    }
    EXPECT_TRUE(atlas.TakeUploads().empty()) << "handed over once";
    atlas.Get('A', false);
    EXPECT_TRUE(atlas.TakeUploads().empty()) << "a glyph baked before comes from the atlas";
    const Glyph& zhe = atlas.Get(0x416, false);  // Ж, baked when first asked for
    // Only the new glyph may come out; a second copy of the earlier ones would make the size
    // larger than 1.
    const std::vector<GlyphUpload> later = atlas.TakeUploads();
    ASSERT_EQ(later.size(), 1u);
    EXPECT_TRUE(placedAt(zhe, later[0]));
}

class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Loading the font is done once for the whole suite, and the tests share the atlas through
        // static members. Glyphs baked by one test therefore stay in it for the next.
        atlas_ = new GlyphAtlas;
        loaded_ = atlas_->Load(VL_FONT_FILE, "");
    }
    static void TearDownTestSuite() {
        delete atlas_;
        atlas_ = nullptr;
    }
    void SetUp() override {
        // The load result is checked before each test, so a machine without the font reports
        // skipped tests and not failed ones.
        if (!loaded_) GTEST_SKIP() << "font " << VL_FONT_FILE << " is not installed";
    }
    static TextLayout Lay(const std::string& text, float width, TextAlignment a = TextAlignment::UpperLeft) {
        // The rectangle starts at x = 100 and spans y from 100 to 300, with y growing upwards; the
        // bounds in the tests come from here. A width of 400 puts the centre at x = 300 and the
        // right edge at 500.
        return LayoutText(*atlas_, text, {{100, 100}, {100 + width, 300}}, 40, a, false);
    }
    static GlyphAtlas* atlas_;
    static bool loaded_;
};
GlyphAtlas* TextLayoutTest::atlas_ = nullptr;
bool TextLayoutTest::loaded_ = false;

TEST_F(TextLayoutTest, WrapsOnSpacesBreaksLongWordsAndKeepsNewlines) {
    // Spaces and newlines produce no quad, so "dark hall" has nine characters but 8 glyphs. A line
    // count of 0 stands for "more than one", used where the exact number depends on the font's
    // widths. Empty text still has one line, which gives the caret a place.
    struct Case {
        const char* text;
        float width;
        int lines;
        size_t glyphs;  // visible glyphs
    };
    const Case cases[] = {
        {"dark hall", 1000, 1, 8},
        {"dark hall", 120, 2, 8},  // each word fits alone
        {"dark\nhall", 1000, 2, 8},
        {"aaaaaaaaaaaaaaaaaaaa", 100, 0, 20},  // one word wider than the rect: broken anywhere (lines checked > 1)
        {"", 100, 1, 0},
        {"Тёмный коридор", 1000, 1, 13},  // Cyrillic from the same font
    };
    for (const Case& c : cases) {
        const TextLayout l = Lay(c.text, c.width);
        if (c.lines) EXPECT_EQ(l.lines, c.lines) << c.text;
        else EXPECT_GT(l.lines, 1) << c.text;
        EXPECT_EQ(l.quads.size(), c.glyphs) << c.text;
        for (const GlyphQuad& q : l.quads) {
            EXPECT_GE(q.rect.min.x, 100 - 6) << c.text;  // the distance-field margin may stick out a little
            EXPECT_LE(q.rect.max.x, 100 + std::max(c.width, 0.0f) + 6) << c.text;
        }
    }
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlock) {
    const TextLayout left = Lay("Hi", 400, TextAlignment::UpperLeft);
    const TextLayout centre = Lay("Hi", 400, TextAlignment::MiddleCenter);
    const TextLayout right = Lay("Hi", 400, TextAlignment::LowerRight);
    ASSERT_EQ(left.quads.size(), 2u);
    // The caret sits after the last character, so its distance from the left edge is the width of
    // the text. Measuring it here avoids tying the test to one font's metrics.
    const float width = left.caret.x - 100;
    // A centred block ends half its width past the middle, and a right-aligned one ends on the
    // right edge whatever its width.
    EXPECT_NEAR(centre.caret.x, 300 + width / 2, 1.0f);
    EXPECT_NEAR(right.caret.x, 500, 1.0f);
    // Since y grows upwards, the upper alignment must have the largest y and the lower one the
    // smallest.
    EXPECT_GT(left.quads[0].rect.max.y, centre.quads[0].rect.max.y);
    EXPECT_GT(centre.quads[0].rect.max.y, right.quads[0].rect.max.y);
    EXPECT_LE(left.quads[0].rect.max.y, 300 + 6);
    EXPECT_GE(right.quads[0].rect.min.y, 100 - 12);  // descender margin below the rect's bottom
}

// ---------------------------------------------------------------- fills

float Area(const std::vector<Vec2>& p) {
    // Twice the signed area is summed from the cross products of neighbouring corners, with the
    // modulo closing the polygon back to its first corner. The absolute value makes the winding
    // direction irrelevant, and an empty polygon gives 0.
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::fabs(a) * 0.5f;
}

TEST(FilledPolygonTest, CoversTheFillFractionOfTheRect) {
    // The sides differ on purpose for the area check: 5000 in total, so a horizontal fill of 0.3
    // must cover 1500 from either end.
    const UIRect r{{10, 20}, {110, 70}};  // 100 x 50
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.3f},
        {FillMethod::Horizontal, 1, true, 0.7f},
        {FillMethod::Vertical, 0, true, 0.5f},
        {FillMethod::Vertical, 1, true, 1.0f},
        {FillMethod::Radial360, 0, true, 0.1f},
        {FillMethod::Radial360, 2, false, 0.375f},
        {FillMethod::Radial360, 3, true, 0.8f},
        {FillMethod::Radial360, 1, true, 1.0f},
    };
    for (const Case& c : cases) {
        const std::vector<Vec2> p = FilledPolygon(r, c.method, c.origin, c.clockwise, c.amount);
        // A radial sweep covers its angle's share only on a square; compare against the rect's
        // own sweep by sampling instead.
        if (c.method != FillMethod::Radial360 || c.amount == 1.0f) {
            EXPECT_NEAR(Area(p), 5000 * c.amount, 1.0f) << static_cast<int>(c.method) << " " << c.amount;
        } else {
            // For a partial sweep on this rectangle the test asks only that something, but not
            // everything, is covered.
            EXPECT_GT(Area(p), 0);
            EXPECT_LT(Area(p), 5000);
        }
    }
    // A fill of zero gives no polygon at all, not one with zero area.
    EXPECT_TRUE(FilledPolygon(r, FillMethod::Horizontal, 0, true, 0).empty());
}

TEST(FilledPolygonTest, RadialSweepsFromItsOriginInItsDirection) {
    // On a square a quarter sweep from the middle of a side covers 2500 of 10000 whichever side it
    // starts from, so the area can be checked exactly here.
    const UIRect r{{0, 0}, {100, 100}};
    struct Case {
        int origin;
        bool clockwise;
        Vec2 quadrant;  // where the centroid of a quarter sweep lies, relative to the centre
    };
    // Read together, the cases fix the origins: 0 starts at the bottom, 1 at the right, 2 at the
    // top and 3 at the left. From the top, clockwise goes into the upper right quarter and
    // counter-clockwise into the upper left.
    const Case cases[] = {{2, true, {1, 1}}, {2, false, {-1, 1}}, {0, true, {-1, -1}}, {1, true, {1, -1}}, {3, false, {-1, -1}}};
    for (const Case& c : cases) {
        const std::vector<Vec2> p = FilledPolygon(r, FillMethod::Radial360, c.origin, c.clockwise, 0.25f);
        EXPECT_NEAR(Area(p), 2500, 1.0f);
        Vec2 sum;
        for (Vec2 v : p) sum += v;
        // The mean of the corners is enough because only its side of the centre matters. The
        // quarter with corners (50, 50), (50, 100), (100, 100) and (100, 50) averages (75, 75),
        // which is (25, 25) from the centre.
        const Vec2 centroid = sum / static_cast<float>(p.size()) - Vec2{50, 50};
        // The product is positive exactly when the offset has the same sign as the expected
        // quadrant.
        EXPECT_GT(centroid.x * c.quadrant.x, 0) << c.origin << (c.clockwise ? " cw" : " ccw");
        EXPECT_GT(centroid.y * c.quadrant.y, 0) << c.origin << (c.clockwise ? " cw" : " ccw");
    }
}

// ---------------------------------------------------------------- input

class InputMappingTest : public test::WorldTest {
protected:
    // A 100 x 100 window whose drawable is 200 x 200 (a high-density screen).
    bool Send(const SDL_Event& e) { return HandleSdlEvent(e, mapping, world, 100, 100, 200, 200); }
    static SDL_Event Key(SDL_Scancode code, bool down, bool repeat = false) {
        // Clearing the event first leaves the fields a test does not set at zero rather than at
        // stack garbage.
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union whose motion and button members are laid out differently, so the
        // position must be written through the member that matches the event type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // SDL gives finger positions as fractions of the window from its top left corner, not as
        // pixels.
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    std::vector<PointerInput> Pointers() {
        // Sent events wait in the input until a frame begins, so this both reads them and clears
        // the way for the next batch. Some tests call it just to discard what is pending.
        world.input().BeginFrame();
        return world.input().pointerEvents();
    }
    // A widget under a full-screen canvas, anchored at the lower-left corner.
    SceneObject& Widget(const char* name, Vec2 position, Vec2 size) {
        // The size the widgets are laid out in is separate from the 100 x 100 window and 200 x 200
        // drawable used for sending events.
        world.input().SetScreenSize({1920, 1080});
        // The canvas is made on first use and shared, so a second widget in the same test lands
        // under the same one.
        if (!canvas_) {
            canvas_ = &Make("Canvas");
            canvas_->AddComponent<Canvas>();
            canvas_->AddComponent<RectTransform>([](RectTransform& r) {
                r.anchorMin = {0, 0};
                r.anchorMax = {1, 1};
                r.sizeDelta = {0, 0};
            });
        }
        SceneObject& o = Make(name, canvas_);
        o.AddComponent<RectTransform>([&](RectTransform& r) {
            // With both anchors at one point the size delta is the widget's full size. The canvas
            // above is anchored to opposite corners instead, where a delta of zero means filling
            // its parent.
            r.anchorMin = r.anchorMax = {0, 0};
            r.anchoredPosition = position;
            r.sizeDelta = size;
        });
        o.AddComponent<Image>();
        return o;
    }
    InputMapping mapping;
    SceneObject* canvas_ = nullptr;
};

TEST_F(InputMappingTest, KeysByPositionRepeatsIgnoredEscapeReported) {
    // The return value does not say whether the key was used: it is true for Escape, the back
    // request, and false for keys that just go to the input.
    EXPECT_FALSE(Send(Key(SDL_SCANCODE_W, true)));
    EXPECT_FALSE(Send(Key(SDL_SCANCODE_W, true, true)));
    EXPECT_FALSE(Send(Key(SDL_SCANCODE_LSHIFT, true)));
    EXPECT_TRUE(Send(Key(SDL_SCANCODE_ESCAPE, true)));
    world.input().BeginFrame();
    EXPECT_TRUE(world.input().GetKeyDown(Key::W));
    EXPECT_TRUE(world.input().GetKey(Key::LeftShift));
    EXPECT_EQ(world.input().GetAxis("Vertical"), 1);
    // A key the game has no use for maps to None.
    EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_F12), Key::None);
}

TEST_F(InputMappingTest, MouseIsPointerZeroInDrawablePixelsFromTheBottom) {
    Send(Mouse(SDL_MOUSEMOTION, 5, 5));  // not pressed: no pointer
    // Window position (10, 20) doubles to (20, 40) in the drawable, and measuring y from the
    // bottom gives 200 - 40 = 160. The later position (30, 20) becomes (60, 160) in the same way.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    Send(Mouse(SDL_MOUSEMOTION, 30, 20));
    Send(Mouse(SDL_MOUSEBUTTONUP, 30, 20));
    const std::vector<PointerInput> p = Pointers();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].pointerId, 0);
    EXPECT_EQ(p[0].phase, PointerPhase::Down);
    EXPECT_EQ(p[0].position, Vec2(20, 160));
    EXPECT_EQ(p[1].phase, PointerPhase::Move);
    EXPECT_EQ(p[1].position, Vec2(60, 160));
    EXPECT_EQ(p[2].phase, PointerPhase::Up);
}

TEST_F(InputMappingTest, EveryFingerIsItsOwnPointerAndIdsAreReused) {
    // A quarter of the 200 pixel drawable is 50, and y is flipped to 200 - 50 = 150.
    Send(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, 78, 0.75f, 0.5f));
    Send(Finger(SDL_FINGERUP, 77, 0.25f, 0.25f));
    // Finger ids are numbered from 1, as 0 belongs to the mouse. Finger 77 takes 1 and 78 takes 2;
    // lifting 77 frees 1, and the new finger 79 gets it although 78 is still down.
    Send(Finger(SDL_FINGERDOWN, 79, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERMOTION, 1234, 0.5f, 0.5f));  // never went down: ignored
    const std::vector<PointerInput> p = Pointers();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].pointerId, 1);
    EXPECT_EQ(p[0].position, Vec2(50, 150));
    EXPECT_EQ(p[1].pointerId, 2);
    EXPECT_EQ(p[2].pointerId, 1);
    EXPECT_EQ(p[2].phase, PointerPhase::Up);
    EXPECT_EQ(p[3].pointerId, 1);  // the freed id
}

TEST_F(InputMappingTest, RightDragDrivesTheLookSurface) {
    SceneObject& surface = Widget("LookSurface", {1400, 500}, {800, 800});
    surface.AddComponent<SwipePlayerController>();
    SDL_Event motion = Mouse(SDL_MOUSEMOTION, 50, 50);
    // The drag uses the relative motion. SDL counts y downwards, so -5 is upwards, and with the
    // drawable at twice the window size the pointer moves by (20, 10).
    motion.motion.xrel = 10;
    motion.motion.yrel = -5;
    Send(motion);  // no button: nothing
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT));
    Send(motion);
    Send(Mouse(SDL_MOUSEBUTTONUP, 50, 50, SDL_BUTTON_RIGHT));
    const std::vector<PointerInput> p = Pointers();
    ASSERT_EQ(p.size(), 3u);
    // The drag starts at the middle of the surface and not under the mouse, so the press lands on
    // the surface wherever the cursor is.
    const Vec2 centre = surface.GetComponent<RectTransform>()->screenRect().center();
    EXPECT_EQ(p[0].pointerId, InputMapping::kLookPointer);
    EXPECT_EQ(p[0].phase, PointerPhase::Down);
    EXPECT_EQ(p[0].position, centre);
    EXPECT_EQ(p[1].position, centre + Vec2(20, 10));  // window motion in drawable pixels, y up
    EXPECT_EQ(p[2].phase, PointerPhase::Up);
}

// The controls are the live ones the scene has: a disabled stick (the player caught) takes no
// press, and the one enabled after it does.
TEST_F(InputMappingTest, OnlyAnEnabledStickIsPressed) {
    SceneObject& first = Widget("First", {300, 300}, {200, 200});
    auto* disabled = first.AddComponent<JoystickPlayerController>();
    SceneObject& second = Widget("Second", {900, 300}, {200, 200});
    auto* live = second.AddComponent<JoystickPlayerController>();
    Step();
    disabled->SetEnabled(false);
    Pointers();  // what the set-up queued
    Send(Key(SDL_SCANCODE_D, true));
    // The key event by itself does not press the stick; Update turns the held keys into a pointer
    // on it, which is why it runs before the pointers are read.
    mapping.Update(world);
    const std::vector<PointerInput> p = Pointers();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p[0].pointerId, InputMapping::kStickPointer);
    EXPECT_EQ(p[0].position, second.GetComponent<RectTransform>()->screenRect().center());
    // The stick is switched off and the key released, and one more update lets the old press end.
    // Draining the pointers then makes sure the last loop sees just what the new key causes.
    live->SetEnabled(false);
    Send(Key(SDL_SCANCODE_D, false));
    mapping.Update(world);
    Pointers();
    Send(Key(SDL_SCANCODE_A, true));
    mapping.Update(world);
    // Other phases would be accepted, and so would no events at all; what must not appear is a new
    // press.
    for (const PointerInput& q : Pointers()) EXPECT_NE(q.phase, PointerPhase::Down) << "no stick is live";
}

TEST_F(InputMappingTest, WasdDrivesTheOnScreenStick) {
    SceneObject& base = Widget("Joystick", {300, 300}, {200, 200});
    SceneObject& knob = Make("Knob", &base);
    knob.AddComponent<RectTransform>();
    knob.AddComponent<Image>();
    auto* stick = base.AddComponent<JoystickPlayerController>();
    Step();
    Send(Key(SDL_SCANCODE_D, true));
    mapping.Update(world);
    // The order is key, Update, Step: the update queues the pointer events and the step delivers
    // them to the stick.
    Step();
    EXPECT_NEAR(stick->GetHorizontal(), 1, 0.02f);
    EXPECT_NEAR(stick->GetVertical(), 0, 0.02f);
    Send(Key(SDL_SCANCODE_W, true));
    mapping.Update(world);
    Step();
    // Two keys together must not push the stick past its rim: the length stays 1 where adding both
    // directions would give about 1.41. An even diagonal has a vertical part of about 0.71, above
    // the limit below.
    EXPECT_NEAR(stick->inputVector.Length(), 1, 0.02f);
    EXPECT_GT(stick->GetVertical(), 0.5f);
    Send(Key(SDL_SCANCODE_D, false));
    Send(Key(SDL_SCANCODE_W, false));
    mapping.Update(world);
    Step();
    // Letting go must bring the stick back to exactly zero, with no small drift left over.
    EXPECT_EQ(stick->inputVector, Vec2(0, 0));
}

}  // namespace
}  // namespace vl

namespace vl {
namespace {

// ---------------------------------------------------------------- window life

// What back means is the scene's: the host hands the press to the first live handler, and
// leaves the game only when the scene has none.
struct CountingBack final : Component, BackHandler {
    // Counts the presses delivered to this instance, so a test can tell which of several handlers
    // was chosen.
    int presses = 0;
    // Nothing in this type takes the registration back when it is disabled, so passing over such
    // handlers is left to the side that delivers the press.
    void OnEnable() override { world().Install<BackHandlers>().Add(*this, *this); }
    void OnBack() override { ++presses; }
};

TEST(WindowLifeTest, BackGoesToTheScenesFirstLiveHandlerAndLeavesWithoutOne) {
    World world;
    // False means that no handler took the press, and the host then leaves the game.
    EXPECT_FALSE(PressBack(world)) << "a scene without a handler is left";
    CountingBack* off = world.CreateObject("Off").AddComponent<CountingBack>();
    off->object().SetActive(false);
    CountingBack* disabled = world.CreateObject("Disabled").AddComponent<CountingBack>();
    disabled->SetEnabled(false);
    EXPECT_FALSE(PressBack(world)) << "inactive and disabled handlers do not count";
    CountingBack* live = world.CreateObject("Live").AddComponent<CountingBack>();
    world.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(PressBack(world));
    EXPECT_EQ(live->presses, 1);
    // Neither the inactive nor the disabled handler may have received the press, even though both
    // were created before the live one.
    EXPECT_EQ(off->presses + disabled->presses, 0);
}

TEST(WindowLifeTest, FocusLossStopsGameTimeAndGivesTheGamesScaleBack) {
    World world;
    Time& time = world.time();
    time.timeScale = 0.5f;  // the game's own slow motion
    HostPause& pause = world.Install<HostPause>();
    pause.Set(HostPause::Reason::WindowAway, false);  // focus without a loss first: nothing to restore
    EXPECT_EQ(time.timeScale, 0.5f);
    pause.Set(HostPause::Reason::WindowAway, true);
    // Saving the current scale on every call would store the 0 set by the first, and the game
    // would stay frozen after the focus returned.
    pause.Set(HostPause::Reason::WindowAway, true);  // twice in a row must not save the 0
    EXPECT_EQ(time.timeScale, 0);
    EXPECT_TRUE(pause.paused());
    pause.Set(HostPause::Reason::WindowAway, false);
    EXPECT_EQ(time.timeScale, 0.5f);
    EXPECT_FALSE(pause.paused());
}

// A window that comes back while an ad still covers the game stays paused, and the sound with
// it; a scale the game set meanwhile is the one given back.
TEST(WindowLifeTest, PauseReasonsOverlapAndHoldTheSound) {
    World world;
    Time& time = world.time();
    AudioWorld& audio = world.Install<AudioWorld>();
    HostPause& pause = world.Install<HostPause>();
    using R = HostPause::Reason;
    pause.Set(R::FullScreenAd, true);
    pause.Set(R::WindowAway, true);
    pause.Set(R::FullScreenAd, true);  // hosts say it every frame
    // One reason ends while the other still holds, so time and sound must stay stopped. A single
    // variable for "paused" would let the game run under the ad.
    pause.Set(R::WindowAway, false);
    EXPECT_EQ(time.timeScale, 0);
    EXPECT_TRUE(audio.muted());
    time.timeScale = 2;  // the game asks for fast motion under the ad
    // The repeated call finds the scale at 2, stops time again and remembers 2 as the value to
    // give back.
    pause.Set(R::FullScreenAd, true);
    EXPECT_EQ(time.timeScale, 0);
    // A single call ends the reason although it was set three times, so reasons are flags and not
    // counters.
    pause.Set(R::FullScreenAd, false);
    EXPECT_EQ(time.timeScale, 2);
    EXPECT_FALSE(audio.muted());
}

}  // namespace
}  // namespace vl

namespace vl {
namespace {

// ---------------------------------------------------------------- ad overlay

class AdOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ads::TestAdSettings settings = AdsServices::DefaultTestSettings();
        // The delay and the closing time are set here so the tests do not depend on the defaults;
        // the 5 seconds match the amount the tests advance by.
        settings.loadDelaySeconds = 0;
        settings.interstitialCloseAfterSeconds = 5;
        network = std::make_shared<ads::TestAdNetwork>(settings);
        // The input handler under test receives no network, only the event and the sizes, so the
        // network has to be installed where the game's ad services find it.
        AdsServices::InstallTestNetwork(network);
        network->Initialize("app");
        ad = network->CreateInterstitial("unit");
        ad->Load(ads::AdRequest{});
        // Time in the test network moves only when it is advanced, and the load is expected to be
        // finished after this small step.
        network->Advance(0.1);
        // A fatal failure here keeps the test body from running with an ad that cannot be shown.
        ASSERT_TRUE(ad->IsLoaded());
    }
    // The installed network is shared state, so it is removed to keep one test's ad from taking
    // another test's input.
    void TearDown() override { AdsServices::Reset(); }
    // A window of 1280 x 720 with a drawable of the same size.
    bool Send(const SDL_Event& e) { return HandleOverlayInput(e, 1280, 720, 1280, 720); }
    static SDL_Event Press(Vec2 bottomLeftPixels) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(bottomLeftPixels.x);
        // The layout measures y from the bottom and SDL from the top, so y = 60 is sent as 660.
        e.button.y = static_cast<int>(720 - bottomLeftPixels.y);
        return e;
    }
    std::shared_ptr<ads::TestAdNetwork> network;
    std::shared_ptr<ads::InterstitialAd> ad;
};

TEST_F(AdOverlayTest, TakesEveryPressWhileShownAndClosesOnlyWhenItMay) {
    // The layout is computed for the same size that Send uses, otherwise the press would miss the
    // button.
    const Vec2 close = LayoutAdOverlay(1280, 720).closeButton.center();
    EXPECT_FALSE(Send(Press(close))) << "no ad shown: the game gets the press";
    ad->Show();
    ASSERT_EQ(network->CurrentOverlay().kind, ads::OverlayKind::Interstitial);
    EXPECT_TRUE(Send(Press({640, 360})));  // the game under the ad sees nothing
    // The press is taken even though the ad stays open, so it cannot reach the game beneath.
    EXPECT_TRUE(Send(Press(close)));       // too early to close
    EXPECT_EQ(network->CurrentOverlay().kind, ads::OverlayKind::Interstitial);
    // Exactly the configured 5 seconds are enough; the limit itself counts as closable.
    network->Advance(5);
    EXPECT_TRUE(Send(Press(close)));
    EXPECT_EQ(network->CurrentOverlay().kind, ads::OverlayKind::None);
}

TEST_F(AdOverlayTest, BackButtonClosesTheAdInsteadOfLeavingTheScene) {
    ad->Show();
    // The ad must be closable by now, since this test checks where Escape goes and not the waiting
    // time.
    network->Advance(5);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    EXPECT_TRUE(Send(back));
    EXPECT_EQ(network->CurrentOverlay().kind, ads::OverlayKind::None);
    EXPECT_FALSE(Send(back)) << "with the ad gone Escape is the game's again";
}

}  // namespace
}  // namespace vl
