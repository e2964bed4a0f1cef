#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace tw {

// An 8-bit RGBA picture, top row first (as image files store it).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    Color Pixel(int x, int y) const;
    // Mean colour of a rectangle of pixels (clipped to the picture).
    Color Average(int x, int y, int w, int h) const;
    // Writes a PNG file (folders must exist); false with `error` set on failure.
    bool WritePng(const std::string& path, std::string& error) const;
    static bool ReadPng(const std::string& path, Image& out, std::string& error);
    // The same from bytes in memory; pictures above 8192 pixels a side are refused.
    static bool DecodePng(std::string_view bytes, Image& out, std::string& error);
    // The PNG file's bytes; empty for an empty picture.
    std::string EncodePng() const;
};

}  // namespace tw
