// Per-object texts and pictures chosen by the device language at creation.
#include <memory>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localization/Localizations.h"
#include "tests/localization/LanguageFixture.h"

namespace vl {
namespace {

// Builds scene objects that carry a Localizations component next to a Text or an Image, then
// compares the shown content with the device language. Each case that expects a given variant sets
// platform.language before making the object, because the choice is taken at creation and a later
// switch has no effect. MakeLabel covers the text cases, while the picture cases add their
// components by hand. Logged errors are compared in full where empty strings matter, so an extra
// line fails the test.
class LocalizationsTest : public test::LanguageTest {
protected:
    Text& MakeLabel(const std::string& rus, const std::string& eng, const std::string& name = "Title",
                    SceneObject* parent = nullptr) {
        // The Text is added before Localizations so that it is already there to receive the
        // string. Its "authored" placeholder differs from the strings the tests expect, including
        // the empty one, so a label that was never written fails.
        SceneObject& o = Make(name, parent);
        Text* label = o.AddComponent<Text>([](Text& t) { t.text = "authored"; });
        o.AddComponent<Localizations>([&](Localizations& l) {
            l.kind = LocalizationKind::Text;
            l.rusString = rus;
            l.engString = eng;
        });
        return *label;
    }
};

TEST_F(LocalizationsTest, TextFollowsTheDeviceLanguage) {
    struct Case {
        const char* language;
        const char* shown;
    };
    // A region suffix does not matter, as "ru-RU" still picks Russian. French, German and even an
    // empty language code fall back to English.
    for (const Case& c : {Case{"ru", "Играть"}, Case{"ru-RU", "Играть"}, Case{"en", "Play"}, Case{"fr", "Play"},
                          Case{"de", "Play"}, Case{"", "Play"}}) {
        platform.language = c.language;
        EXPECT_EQ(MakeLabel("Играть", "Play").text, c.shown) << c.language;
    }
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(LocalizationsTest, PictureFollowsTheDeviceLanguage) {
    auto rus = std::make_shared<Sprite>();
    auto eng = std::make_shared<Sprite>();
    struct Case {
        const char* language;
        bool russian;
    };
    for (const Case& c : {Case{"ru", true}, Case{"en", false}, Case{"de", false}}) {
        platform.language = c.language;
        SceneObject& o = Make("Logo");
        Image* image = o.AddComponent<Image>();
        o.AddComponent<Localizations>([&](Localizations& l) {
            l.kind = LocalizationKind::Image;
            l.rusSprite = rus;
            l.engSprite = eng;
        });
        EXPECT_EQ(image->sprite, c.russian ? rus : eng) << c.language;
    }
}

TEST_F(LocalizationsTest, TextIsNotChangedWhenTheLanguageChangesLater) {
    platform.language = "ru";
    Text& label = MakeLabel("Играть", "Play");
    platform.language = "en";
    // Several frames pass so that a per-frame update of the text would show up here.
    Step(3);
    EXPECT_EQ(label.text, "Играть");
}

TEST_F(LocalizationsTest, EmptyVariantIsLoggedWithTheObjectPathAndStillApplied) {
    platform.language = "en";
    SceneObject& menu = Make("Menu");
    SceneObject& canvas = Make("Canvas", &menu);
    Text& label = MakeLabel("Заголовок", "", "Title", &canvas);
    EXPECT_EQ(label.text, "");
    // The path joins the ancestors' names with slashes, from the root down to the object itself.
    EXPECT_EQ(logs.Errors(), (std::vector<std::string>{"Menu/Canvas/Title - Пустое поле локализации"}));
}

TEST_F(LocalizationsTest, EmptyVariantOnATopLevelObjectLogsItsName) {
    platform.language = "en";
    Text& label = MakeLabel("", "Title text");
    // English is shown and filled in, yet the empty Russian string is still logged: both variants
    // are checked, not just the one in use.
    EXPECT_EQ(label.text, "Title text");
    EXPECT_EQ(logs.Errors(), (std::vector<std::string>{"Title - Пустое поле локализации"}));
}

TEST_F(LocalizationsTest, ImagesAreNotCheckedForEmptyTexts) {
    SceneObject& o = Make("Logo");
    o.AddComponent<Image>();
    // Both strings stay unset on this component, which would log an error if its kind were Text.
    o.AddComponent<Localizations>([](Localizations& l) { l.kind = LocalizationKind::Image; });
    EXPECT_TRUE(logs.Errors().empty());
}

}  // namespace
}  // namespace vl
