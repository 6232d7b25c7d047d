/*
 * Keeps one table of layer names for the whole program and searches it in layer order to turn
 * names into numbers and bit masks.
 */
#include "platform/physics/layer_mask.h"

#include <array>

namespace engine {

namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
    // Made at first use, so it is ready even for a call during static initialisation.
    static std::array<std::string, LayerMask::kLayerCount> s_Names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        return n;
    }();
    return s_Names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (Names()[size_t(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string s_None;
    return layer >= 0 && layer < kLayerCount ? Names()[size_t(layer)] : s_None;
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        // Layers 0 and 3 give 1 | 8 = 9. The check keeps -1 out of the shift.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < kLayerCount) Names()[size_t(layer)] = std::move(name);
}

void LayerMask::ResetNames() {
    for (auto& n : Names())
        n.clear();
    Names()[0] = "Default";
}

}  // namespace engine
