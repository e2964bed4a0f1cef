/*
 * Registers one picture for each distinct icon name in the game tables, packed into a single
 * sprite sheet. RegisterIconSprites passes items, perks, craft types and equipment pairs, in that
 * order, through one lambda that drops empty and repeated names, so the order decides whose look
 * wins when two tables share a name. Tile and Badge paint the pictures, and the sheet is built
 * after the last one is added.
 */
#include "game/ui/IconSprites.h"

#include <set>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"

namespace Game::Tidewend {

namespace {

constexpr int kTile = 96;
constexpr float kPad = 6;

tw::Color TypeColor(EItemType type) {
    switch (type) {
        case EItemType::Material:
            return {0.55f, 0.40f, 0.24f, 1};
        case EItemType::Item:
            return {0.38f, 0.45f, 0.55f, 1};
        case EItemType::Food:
            return {0.30f, 0.58f, 0.28f, 1};
        case EItemType::Tool:
            return {0.25f, 0.42f, 0.68f, 1};
        case EItemType::Building:
            return {0.72f, 0.45f, 0.18f, 1};
        case EItemType::Equip:
            return {0.52f, 0.30f, 0.62f, 1};
    }
    // A type value outside the listed cases gets a neutral grey.
    return {0.4f, 0.4f, 0.4f, 1};
}

// Perk groups cycle through these.
constexpr tw::Color kGroupColors[] = {
    {0.80f, 0.33f, 0.25f, 1}, {0.22f, 0.55f, 0.75f, 1}, {0.35f, 0.62f, 0.30f, 1},
    {0.78f, 0.60f, 0.18f, 1}, {0.55f, 0.35f, 0.70f, 1}, {0.25f, 0.60f, 0.58f, 1},
};

tw::SpriteImage Tile(const std::string& name, tw::Color fill, tw::Font& font) {
    tw::SpriteImage img(kTile, kTile);
    // Inset by one pixel on each side: the 96-pixel tile is drawn as a 94-pixel box.
    tw::Rect box(1, 1, kTile - 2, kTile - 2);
    img.FillRoundedRect(box, 14, fill);
    img.StrokeRoundedRect(box, 14, 2, tw::Color(1, 1, 1, 0.35f));
    img.DrawTextFitted(font, name, {kTile * 0.5f, kTile * 0.5f}, kTile - 2 * kPad, kTile - 2 * kPad,
                       26, 9, tw::Color::White());
    return img;
}

tw::SpriteImage Badge(const std::string& name, tw::Color fill, tw::Font& font) {
    tw::SpriteImage img(kTile, kTile);
    tw::Vector2 c{kTile * 0.5f, kTile * 0.5f};
    img.FillCircle(c, kTile * 0.5f - 1, fill);
    img.StrokeCircle(c, kTile * 0.5f - 1, 3, tw::Color(1, 1, 1, 0.6f));
    // The square inside the circle holds the name.
    float inner = kTile * 0.68f;
    // The side is 0.68 * 96, about 65 pixels, just under the 66 or so of the largest square that
    // fits a circle of radius 47, so the text's corners stay on the disc.
    img.DrawTextFitted(font, name, c, inner, inner, 22, 8, tw::Color::White());
    return img;
}

}  // namespace

std::vector<std::string> RegisterIconSprites(const GameData& rData, const GameSetting& rSetting) {
    tw::Font& font = tw::Font::Default();
    tw::SpriteSheet sheet("IconSprites", 2048);
    std::set<std::string> seen;
    std::vector<std::string> names;
    auto add = [&](const std::string& icon, tw::SpriteImage image) {
        // insert reports false for a name already seen, which keeps the first picture and leaves
        // the name out of the returned list.
        if (icon.empty() || !seen.insert(icon).second)
            return;
        names.push_back(icon);
        sheet.Add(icon, std::move(image));
    };
    for (const DataItem& item : rData.ItemTable)
        add(item.Icon, Tile(item.Name, TypeColor(item.Type), font));
    for (const DataPlayerPerk& perk : rData.PlayerPerkTable) {
        // A negative type counts by its magnitude, and the modulo wraps large ones: with six
        // colours, type 8 and type -2 both take index 2.
        size_t group = static_cast<size_t>(perk.Type < 0 ? -perk.Type : perk.Type);
        add(perk.Icon, Badge(perk.Name, kGroupColors[group % std::size(kGroupColors)], font));
    }
    for (const DataCraftType& type : rData.CraftTypeTable)
        add(type.Icon, Tile(type.Name, tw::Color(0.20f, 0.48f, 0.52f, 1), font));
    for (const EquipPackSetting& pair : rSetting.EquipPairs)
        add(pair.Icon, Tile(pair.Name, tw::Color(0.30f, 0.34f, 0.42f, 1), font));
    sheet.Build();
    return names;
}

}  // namespace Game::Tidewend
