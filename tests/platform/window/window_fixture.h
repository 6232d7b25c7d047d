#pragma once
// Shared by the window tests: the offscreen video driver, and images.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace windowtest {

// Uses SDL's offscreen driver unless the environment names another (for
// this process and the programs it runs).
void UseOffscreenVideo();

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
    // Pixel at column x, row y counted from the top.
    const uint8_t* At(int x, int y) const {
        return rgba.data() +
               (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    }
};

// Whether a pixel is within `tolerance` of a colour given in 0..1.
bool Near(const uint8_t* px, float r, float g, float b, int tolerance = 3);
std::string Describe(const uint8_t* px);

}  // namespace windowtest
