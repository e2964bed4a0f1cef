#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/SpriteImage.h"

namespace tw {

class Sprite;

// Sprites by name, for resource loads of sprites (Resources::Load / LoadAsync with the
// Sprite type): a path finds the sprite of that name, or of its last path segment. The
// registered sprites and their textures are pinned for the whole run.
class SpriteRegistry {
  public:
    // A second sprite of the same name replaces the first (with a warning).
    static void Register(const std::string& name, Sprite* sprite);
    static Sprite* Find(std::string_view path);
    static bool Contains(std::string_view path) { return Find(path) != nullptr; }
    static std::vector<std::string> Names();
    // Forgets every name (tests); the sprites stay with the render asset store.
    static void Clear();
};

// Pictures packed into shared textures, so that interface drawn with them batches: queue
// them with Add, then Build makes the pages, cuts the sprites and registers them by name.
class SpriteSheet {
  public:
    explicit SpriteSheet(std::string name, int pageSize = 1024);
    // `pivot` 0..1 of the picture; `border` left, bottom, right, top pixels for 9-slicing.
    void Add(std::string name, SpriteImage image, Vector2 pivot = {0.5f, 0.5f},
             Vector4 border = {});
    // Returns the number of sprites registered; pictures larger than a page are refused.
    int Build();

  private:
    struct Entry {
        std::string name;
        SpriteImage image;
        Vector2 pivot;
        Vector4 border;
    };
    std::string mName;
    int mPageSize;
    std::vector<Entry> mEntries;
};

}  // namespace tw
