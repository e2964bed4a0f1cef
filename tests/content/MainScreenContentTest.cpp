/*
 * Checks the main screen's canvas template against the code and files it depends on: registered
 * classes, sprites, object references, button messages, panel places and font glyphs. SetUp
 * registers the types, parses the template and indexes its objects by slash-separated path. The
 * tests then either look objects up in that index or walk the raw JSON, which also reaches values
 * nested inside components. Mismatches are mostly reported with EXPECT, so one run lists many of
 * them.
 */
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/BuiltinSprites.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIRegistration.h"
#include "game/GameRegistration.h"
#include "game/ui/UIMain.h"
#include "tests/content/ContentTest.h"

namespace Game::Tidewend::Content {
namespace {

// Opened from the machine that runs the tests, so the glyph test stops at FT_New_Face where this
// font is not installed.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kCanvas = "assets/resources/UI/UIMain.json";

// The main screen's canvas template, read as data: what it names must exist.
class MainScreenContentTest : public ContentTest {
  protected:
    // The types are registered before any test body runs, because the tests resolve class names
    // through the registry. A failed parse is fatal here, so no test runs on an unindexed tree.
    void SetUp() override {
        tw::RegisterUiTypes();
        RegisterGameTypes();
        tw::RegisterBuiltinSprites();
        std::ifstream in(ContentData::SourcePath(kCanvas));
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        ASSERT_TRUE(tw::JsonValue::Parse(text.str(), tree, &error)) << error;
        Index(tree, "");
    }

    // Every object's path and the classes of its components.
    void Index(const tw::JsonValue& rNode, const std::string& rPath) {
        // The lookup creates the entry even for an object without components, so presence in the
        // map means that the object exists. Siblings of the same name share one entry.
        std::set<std::string>& kinds = objects[rPath];
        if (const tw::JsonValue* list = rNode.Find("components"))
            for (const tw::JsonValue& c : list->Items())
                if (const tw::JsonValue* type = c.Find("$type"))
                    kinds.insert(type->GetString());
        if (const tw::JsonValue* children = rNode.Find("children"))
            for (const tw::JsonValue& child : children->Items()) {
                const std::string name = child.Find("name")->GetString();
                // A child of the root is keyed by its bare name, deeper ones by the joined path:
                // "PackPlane", then "PackPlane/UIPack".
                Index(child, rPath.empty() ? name : rPath + "/" + name);
            }
    }
    // Runs rFn on every JSON object of the tree, with the path of names to it.
    template <class Fn>
    static void Walk(const tw::JsonValue& rValue, const std::string& rWhere, Fn&& rFn) {
        // Calls rFn on an object before its members, and passes the same rFn down, so counters
        // captured by a test add up over the whole tree. The path here is for messages only; it
        // uses dots and indexes, unlike the keys of the object index.
        if (rValue.IsObject()) {
            rFn(rValue, rWhere);
            for (const auto& [name, value] : rValue.Members())
                Walk(value, rWhere + "." + name, rFn);
        } else if (rValue.IsArray()) {
            for (size_t i = 0; i < rValue.Items().size(); ++i)
                Walk(rValue.Items()[i], rWhere + "[" + std::to_string(i) + "]", rFn);
        }
    }
    // Compares through the type registry rather than by name, so a component of a derived class
    // satisfies a request for its base. A name the registry does not know on either side never
    // matches.
    bool HasComponent(const std::string& rPath, const std::string& rClass) const {
        auto it = objects.find(rPath);
        if (it == objects.end())
            return false;
        const tw::TypeInfo* want = tw::TypeRegistry::Get().FindByFullName(rClass);
        for (const std::string& kind : it->second) {
            const tw::TypeInfo* have = tw::TypeRegistry::Get().FindByFullName(kind);
            if (have && want && have->IsAssignableTo(want))
                return true;
        }
        return false;
    }

    tw::JsonValue tree;
    std::map<std::string, std::set<std::string>> objects;
};

TEST_F(MainScreenContentTest, EveryClassSpriteAndReferenceOfTheCanvasResolves) {
    int sprites = 0;
    int refs = 0;
    Walk(tree, kCanvas, [&](const tw::JsonValue& rObject, const std::string& rWhere) {
        if (const tw::JsonValue* type = rObject.Find("$type")) {
            EXPECT_NE(tw::TypeRegistry::Get().FindByFullName(type->GetString()), nullptr)
                << rWhere << ": unknown class " << type->GetString();
        }
        if (const tw::JsonValue* asset = rObject.Find("$asset")) {
            ++sprites;
            EXPECT_NE(tw::Resources::Load<tw::Sprite>(asset->GetString()), nullptr)
                << rWhere << ": no sprite " << asset->GetString();
        }
        // The reference must name an indexed object. When it also names a component, that object
        // must hold one of that class or of a class derived from it.
        if (const tw::JsonValue* path = rObject.Find("$ref")) {
            ++refs;
            EXPECT_TRUE(objects.contains(path->GetString()))
                << rWhere << ": no object " << path->GetString();
            if (const tw::JsonValue* component = rObject.Find("component")) {
                EXPECT_TRUE(HasComponent(path->GetString(), component->GetString()))
                    << rWhere << ": " << path->GetString() << " has no " << component->GetString();
            }
        }
    });
    // Lower bounds keep the test from passing just because the walk found nothing to check; 50
    // sprites would still fail, 51 pass.
    EXPECT_GT(sprites, 50);
    EXPECT_GT(refs, 100);
}

TEST_F(MainScreenContentTest, EveryButtonClicksASoundAndCallsWhatTheScreenAnswers) {
    // A live component is needed to ask which messages the screen answers; the template itself is
    // only read as data.
    tw::GameObject* probe = tw::GameObject::Create("Probe");
    auto* screen = probe->AddComponent<UIMain>();
    int buttons = 0;
    for (const auto& [path, kinds] : objects) {
        // An exact name match, unlike HasComponent: a component of a class derived from the button
        // is not counted here.
        if (!kinds.contains("Engine.UI.Button"))
            continue;
        ++buttons;
        EXPECT_TRUE(kinds.contains("Game.Tidewend.ButtonClickSound")) << path;
    }
    Walk(tree, kCanvas, [&](const tw::JsonValue& rObject, const std::string& rWhere) {
        const tw::JsonValue* method = rObject.Find("Method");
        const tw::JsonValue* target = rObject.Find("Target");
        // Only calls whose target has an empty reference are put to the screen; calls aimed at
        // other objects are passed over.
        if (method && target && target->Find("$ref") && target->Find("$ref")->GetString().empty()) {
            EXPECT_TRUE(screen->AnswersMessage(method->GetString()))
                << rWhere << ": the screen does not answer " << method->GetString();
        }
    });
    EXPECT_GT(buttons, 10);
    // EXPECT failures do not leave the test, so the probe is still destroyed after them. An ASSERT
    // added above would skip this.
    tw::Object::DestroyImmediate(probe);
}

TEST_F(MainScreenContentTest, EveryPanelIsAuthoredWhereTheScreenShowsIt) {
    struct Case {
        const char* path;
        const char* panel;
    };
    const Case cases[] = {
        {"PackPlane/UIPack", "Game.Tidewend.UIPack"},
        {"StoragePlane/UIStorage", "Game.Tidewend.UIStorage"},
        {"QuickCreateCraftPlane/UIQuickCreateCraft", "Game.Tidewend.UIQuickCreateCraft"},
        {"BuildingListPlane/UIBuildingList", "Game.Tidewend.UIBuildingList"},
        {"BuildingCreatePlane/UIBuildingCreate", "Game.Tidewend.UIBuildingCreate"},
        {"PlayerPerkPlane/UIPlayerPerk", "Game.Tidewend.UIPlayerPerk"},
        {"TaskPlane/UITask", "Game.Tidewend.UITask"},
        {"ShopPlane/UIShop", "Game.Tidewend.UIShop"},
        {"GuidePlane/UIGuide", "Game.Tidewend.UIGuide"},
        {"UISetting", "Game.Tidewend.UISetting"},
        {"UIPlayerLevelUp", "Game.Tidewend.UIPlayerLevelUp"},
        {"UIVAdMask", "Game.Tidewend.UIVAdMask"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(HasComponent(c.path, c.panel)) << c.path << " holds no " << c.panel;
        // A stand-in box beside an authored panel would show through it.
        const std::string plane = std::string(c.path).substr(0, std::string(c.path).find('/'));
        // For "PackPlane/UIPack" the plane is "PackPlane", and "PackPlane/Box" must not exist.
        // "UISetting" has no slash, so the plane equals the whole path and the check is skipped.
        EXPECT_FALSE(plane != c.path && objects.contains(plane + "/Box")) << plane;
    }
    // The overlay lies just below the stand-in video panel, which takes the taps over it;
    // both draw over the pause veil, which a video brings up.
    const auto& children = tree.Find("children")->Items();
    // Starts at a value no index can reach. If "PausePlane" is absent, pause keeps it and the last
    // check fails, since mask can never be larger.
    size_t mask = children.size();
    size_t fake = children.size();
    size_t pause = children.size();
    for (size_t i = 0; i < children.size(); ++i) {
        const std::string& name = children[i].Find("name")->GetString();
        mask = name == "UIVAdMask" ? i : mask;
        fake = name == "FakeADPlane" ? i : fake;
        pause = name == "PausePlane" ? i : pause;
    }
    EXPECT_EQ(mask + 1, fake);
    EXPECT_LT(pause, mask) << "the pause veil would cover the video";
}

TEST_F(MainScreenContentTest, EveryTextOfTheCanvasHasGlyphsInTheGameFont) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Fatal, because the glyph lookups below need a valid library and face.
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    ASSERT_EQ(FT_New_Face(library, kFontPath, 0, &face), 0) << kFontPath;
    int chinese = 0;
    Walk(tree, kCanvas, [&](const tw::JsonValue& rObject, const std::string& rWhere) {
        const tw::JsonValue* text = rObject.Find("mText");
        if (text == nullptr)
            return;
        bool ok = false;
        for (char32_t cp : DecodeUtf8(text->GetString(), ok)) {
            // Counts code points from the start of the main CJK ideograph block upward, without an
            // upper limit, so it is a rough floor and not an exact count.
            chinese += cp >= 0x4E00 ? 1 : 0;
            // Control characters such as line breaks need no glyph and are skipped. FreeType
            // returns index 0 when the font has no glyph for a code point.
            if (cp >= 0x20 && FT_Get_Char_Index(face, cp) == 0) {
                char code[16];
                std::snprintf(code, sizeof(code), "U+%04X", static_cast<unsigned>(cp));
                ADD_FAILURE() << rWhere << ": no glyph for " << code;
            }
        }
        // The decoder sets ok when the loop starts, so it is checked after the loop.
        EXPECT_TRUE(ok) << rWhere << ": not UTF-8";
    });
    EXPECT_GT(chinese, 40);
    // The face is released first, because closing the library also destroys the faces it still
    // owns.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

}  // namespace
}  // namespace Game::Tidewend::Content
