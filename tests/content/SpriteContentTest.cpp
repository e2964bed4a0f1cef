/*
 * Checks the icon names in the content tables against the sprites registered for them, and the
 * sprites' pixels against the names they should show. The fixture registers the UI types and then
 * the icon sprites, built from the tables it inherits. One test loads the icons by name through
 * the resources; the other finds the item icons in the registry, counts their near-white pixels
 * and writes the sheet behind them to a PNG under the build directory.
 */
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UIRegistration.h"
#include "game/ui/IconSprites.h"
#include "tests/content/ContentTest.h"

namespace Game::Tidewend::Content {
namespace {

class SpriteContentTest : public ContentTest {
  protected:
    void SetUp() override {
        tw::RegisterUiTypes();
        // SetUp runs before each test, but registered sprites can outlast one. The first item's
        // icon stands for the whole set, so a later test skips the second registration.
        if (!tw::SpriteRegistry::Contains(FirstItemIcon()))
            RegisterIconSprites(data, setting);
    }
    std::string FirstItemIcon() const {
        // Calling front() on an empty vector is undefined, so an empty table gives an empty name.
        return data.ItemTable.empty() ? std::string() : data.ItemTable.front().Icon;
    }
    // Pixels of the sprite that are nearly white and opaque: its name's ink.
    static int WhiteInk(const tw::Sprite& s) {
        // The rectangle places the sprite within its texture, so x and y below are offsets from
        // its corner.
        const tw::Rect& r = s.GetRect();
        int ink = 0;
        for (int y = 0; y < static_cast<int>(r.height); ++y) {
            for (int x = 0; x < static_cast<int>(r.width); ++x) {
                tw::Color c =
                    s.GetTexture()->GetPixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y);
                ink += (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f && c.a > 0.9f) ? 1 : 0;
            }
        }
        return ink;
    }
};

TEST_F(SpriteContentTest, EveryIconOfTheTablesResolvesAsASprite) {
    std::vector<std::pair<std::string, std::string>> icons;  // where, name
    for (const DataItem& item : data.ItemTable)
        icons.emplace_back("ItemTable " + item.Name, item.Icon);
    for (const DataPlayerPerk& perk : data.PlayerPerkTable)
        icons.emplace_back("PlayerPerkTable " + perk.Name, perk.Icon);
    for (const DataCraftType& type : data.CraftTypeTable)
        icons.emplace_back("CraftTypeTable " + type.Name, type.Icon);
    for (const EquipPackSetting& pair : setting.EquipPairs)
        icons.emplace_back("EquipPairs " + pair.Name, pair.Icon);
    // An empty or badly cut table would let the loop below pass without checking much.
    ASSERT_GT(icons.size(), 150u);
    for (const auto& [where, icon] : icons) {
        EXPECT_FALSE(icon.empty()) << where << " names no icon";
        EXPECT_NE(tw::Resources::Load<tw::Sprite>(icon), nullptr) << where << ": " << icon;
    }
}

TEST_F(SpriteContentTest, EveryItemIconShowsItsName) {
    std::set<std::string> done;
    for (const DataItem& item : data.ItemTable) {
        // Items may share an icon; it is checked once, under the name of the first item that uses
        // it.
        if (!done.insert(item.Icon).second)
            continue;
        const tw::Sprite* s = tw::SpriteRegistry::Find(item.Icon);
        ASSERT_NE(s, nullptr) << item.Icon;
        EXPECT_GT(WhiteInk(*s), 20) << item.Name << " (" << item.Icon << ") shows no name";
    }
    // The sheet, for people to look at (texture rows run bottom up, pictures top down).
    const tw::Texture2D* sheet = tw::SpriteRegistry::Find(FirstItemIcon())->GetTexture();
    tw::Image picture;
    picture.width = sheet->Width();
    picture.height = sheet->Height();
    const size_t row = static_cast<size_t>(picture.width) * 4;
    // Rows are copied last to first, which flips the picture: a height of 3 gives rows 2, 1, 0.
    // The index must be signed for the loop to end.
    for (int y = picture.height - 1; y >= 0; --y) {
        const uint8_t* from = &sheet->ByteData()[static_cast<size_t>(y) * row];
        picture.rgba.insert(picture.rgba.end(), from, from + row);
    }
    std::filesystem::path dir = std::filesystem::path(TW_BUILD_DIR) / "pictures";
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(picture.WritePng((dir / "icons.png").string(), error)) << error;
}

}  // namespace
}  // namespace Game::Tidewend::Content
