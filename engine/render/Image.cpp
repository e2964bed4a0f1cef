/*
 * Reads pixels and area averages from an 8-bit RGBA buffer and carries that buffer to and from PNG
 * data through the stb libraries. Loading asks stb for four channels whatever the source holds, so
 * the rest of the code can rely on four bytes per pixel and rows of width * 4 bytes. The loaders
 * touch the output picture only after decoding has succeeded, so a failed load leaves it as it
 * was.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

namespace tw {

Color Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return Color::Clear();
    // Four bytes per pixel, row by row: in a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 +
    // 1) * 4 = 36. The cast keeps the product in size_t.
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

Color Image::Average(int x, int y, int w, int h) const {
    // Clipping shrinks the rectangle and so the divisor too: x = -2 with w = 5 averages columns 0
    // to 2 only.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    double sum[4] = {0, 0, 0, 0};
    long count = 0;
    for (int yy = y0; yy < y1; ++yy) {
        for (int xx = x0; xx < x1; ++xx) {
            size_t i = (static_cast<size_t>(yy) * width + xx) * 4;
            for (int c = 0; c < 4; ++c)
                sum[c] += rgba[i + c];
            ++count;
        }
    }
    // A rectangle wholly outside the picture, or one without area, has nothing to divide by.
    if (count == 0)
        return Color::Clear();
    auto ch = [&](int c) { return static_cast<float>(sum[c] / count / 255.0); };
    return {ch(0), ch(1), ch(2), ch(3)};
}

bool Image::WritePng(const std::string& path, std::string& error) const {
    if (Empty() || rgba.size() != static_cast<size_t>(width) * height * 4) {
        error = "there is no picture to write";
        return false;
    }
    // Cleared first, so that a value left by some earlier call is not reported as the cause of
    // this failure.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = errno != 0 ? std::strerror(errno) : "the file cannot be written";
        return false;
    }
    return true;
}

bool Image::ReadPng(const std::string& path, Image& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

bool Image::DecodePng(std::string_view bytes, Image& out, std::string& error) {
    constexpr int kMaxSide = 8192;
    // stb takes the length as an int, so longer input has to be refused before the cast below.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        error = "no picture bytes";
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // Only the header is read here, so an oversized picture is turned away before memory for its
    // pixels is allocated.
    if (!stbi_info_from_memory(data, size, &w, &h, &channels) || w <= 0 || h <= 0 || w > kMaxSide ||
        h > kMaxSide) {
        error = "not a picture of a supported size";
        return false;
    }
    unsigned char* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
    if (!pixels) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

std::string Image::EncodePng() const {
    std::string out;
    if (Empty() || rgba.size() != static_cast<size_t>(width) * height * 4)
        return out;
    // stb may hand over the file in several pieces; each is appended to the string passed as
    // context. The lambda captures nothing because stb needs a plain function pointer.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(size));
    };
    stbi_write_png_to_func(append, &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

}  // namespace tw
