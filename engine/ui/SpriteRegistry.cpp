/*
 * Keeps a process-wide table from names to sprites, and packs queued pictures into shared texture
 * pages whose sprites go into that table. Build sorts the pictures, assigns each a place in rows
 * on a page, then copies the pixels page by page into textures and cuts and registers the sprites.
 * The table holds handles, so a destroyed sprite leaves an entry that reads as null.
 */
#include "engine/ui/SpriteRegistry.h"

#include <algorithm>
#include <map>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"

namespace tw {

namespace {

// The map is never deleted, so it stays usable while static objects are destroyed at exit.
// std::less<> lets find take a string_view without building a string.
std::map<std::string, Ref<Sprite>, std::less<>>& Sprites() {
    static auto* map = new std::map<std::string, Ref<Sprite>, std::less<>>();
    return *map;
}

}  // namespace

void SpriteRegistry::Register(const std::string& name, Sprite* sprite) {
    if (name.empty() || !IsAlive(sprite)) {
        Log::Error(Format("SpriteRegistry: cannot register \"{0}\" (no name or no sprite)", name));
        return;
    }
    auto& map = Sprites();
    // Registering the same sprite again, or reusing the name of a destroyed one, gives no warning.
    if (auto it = map.find(name); it != map.end() && it->second && it->second.Get() != sprite)
        Log::Warning(Format("SpriteRegistry: the sprite \"{0}\" is replaced", name));
    sprite->SetHideFlags(HideFlags::DontUnloadUnusedAsset);
    if (Texture2D* t = sprite->GetTexture())
        t->SetHideFlags(HideFlags::DontUnloadUnusedAsset);
    map[name] = Ref<Sprite>(sprite);
}

Sprite* SpriteRegistry::Find(std::string_view path) {
    auto& map = Sprites();
    // An exact match ends the search even if its sprite is gone; the last segment is not tried
    // then.
    if (auto it = map.find(path); it != map.end())
        return it->second.Get();
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return nullptr;
    // "ui/icons/coin" is looked up as "coin" here.
    auto it = map.find(path.substr(slash + 1));
    return it != map.end() ? it->second.Get() : nullptr;
}

std::vector<std::string> SpriteRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : Sprites()) {
        // Names of destroyed sprites are left out.
        if (sprite)
            out.push_back(name);
    }
    return out;
}

void SpriteRegistry::Clear() {
    Sprites().clear();
}

SpriteSheet::SpriteSheet(std::string name, int pageSize)
    : mName(std::move(name)), mPageSize(std::max(64, pageSize)) {}

void SpriteSheet::Add(std::string name, SpriteImage image, Vector2 pivot, Vector4 border) {
    mEntries.push_back({std::move(name), std::move(image), pivot, border});
}

int SpriteSheet::Build() {
    // Tallest first: the rows waste least.
    std::stable_sort(mEntries.begin(), mEntries.end(), [](const Entry& a, const Entry& b) {
        // Pictures of equal height keep the order in which they were added, since the sort is
        // stable.
        return a.image.Height() > b.image.Height();
    });
    constexpr int kGap = 2;  // keeps bilinear sampling from bleeding neighbours in
    struct Placed {
        // Points into mEntries, which must therefore stay unchanged until the pages are done.
        const Entry* entry;
        int page, x, y;
    };
    std::vector<Placed> placed;
    int page = 0, x = 0, y = 0, rowH = 0;
    for (const Entry& e : mEntries) {
        int w = e.image.Width() + kGap;
        int h = e.image.Height() + kGap;
        if (w > mPageSize || h > mPageSize) {
            Log::Error(Format("SpriteSheet {0}: \"{1}\" is larger than a page", mName, e.name));
            continue;
        }
        // On a 1024 page, pictures 300 wide take 302 each: three reach 906, and a fourth would
        // reach 1208, so it starts a new row above the tallest of the last.
        if (x + w > mPageSize) {
            x = 0;
            y += rowH;
            rowH = 0;
        }
        // Once a new page is begun, earlier ones get no more pictures, even if space is left.
        if (y + h > mPageSize) {
            ++page;
            x = y = rowH = 0;
        }
        placed.push_back({&e, page, x, y});
        x += w;
        rowH = std::max(rowH, h);
    }
    int registered = 0;
    // With nothing placed, page is still 0, so the second condition prevents an empty texture.
    for (int p = 0; p <= page && !placed.empty(); ++p) {
        // The last page is only as tall as its rows.
        int height = 0;
        for (const Placed& pl : placed) {
            if (pl.page == p)
                height = std::max(height, pl.y + pl.entry->image.Height() + kGap);
        }
        // Doubles from 64 until the rows fit: a height of 302 gives 512.
        int pageH = 64;
        while (pageH < height)
            pageH *= 2;
        std::vector<uint8_t> rgba(static_cast<size_t>(mPageSize) * pageH * 4, 0);
        for (const Placed& pl : placed) {
            if (pl.page != p)
                continue;
            const SpriteImage& img = pl.entry->image;
            for (int row = 0; row < img.Height(); ++row) {
                // Picture and page both store rows bottom up, so each row is copied without
                // flipping; the gaps stay transparent.
                std::copy_n(&img.Pixels()[static_cast<size_t>(row) * img.Width() * 4],
                            img.Width() * 4,
                            &rgba[(static_cast<size_t>(pl.y + row) * mPageSize + pl.x) * 4]);
            }
        }
        Texture2D* tex = Texture2D::Create(mPageSize, pageH, TextureFormat::RGBA32, false,
                                           mName + std::to_string(p));
        // A page without a texture loses only its own pictures, which are missing from the
        // returned count.
        if (!tex)
            continue;
        tex->SetPixels32(rgba);
        tex->Apply(false);
        tex->SetHideFlags(HideFlags::DontUnloadUnusedAsset);
        for (const Placed& pl : placed) {
            if (pl.page != p)
                continue;
            const Entry& e = *pl.entry;
            Rect r(static_cast<float>(pl.x), static_cast<float>(pl.y),
                   static_cast<float>(e.image.Width()), static_cast<float>(e.image.Height()));
            if (Sprite* s = Sprite::Create(tex, r, e.pivot, e.border, e.name)) {
                SpriteRegistry::Register(e.name, s);
                ++registered;
            }
        }
    }
    // Refused pictures are dropped too, so another Build handles only what is added after this
    // one.
    mEntries.clear();
    return registered;
}

}  // namespace tw
