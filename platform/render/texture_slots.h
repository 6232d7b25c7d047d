#pragma once
// TextureSlots: the table behind a texture store. An id is a slot and the
// slot's generation packed together, so an id kept after its texture was
// destroyed (a path cache, a font, a sprite) resolves to nothing even once
// the slot holds another texture. Zero is no texture.

#include <cstdint>
#include <vector>

#include "platform/render/texture.h"

namespace engine {

template <typename Entry>
class TextureSlots {
  public:
    // The low bits name the slot (plus one), the high bits its generation.
    static constexpr uint32_t kSlotBits = 20;
    static constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;

    // A slot for `entry`: a freed one (a generation on) or a new one. None
    // when every slot is taken.
    TextureId Add(const Entry& entry) {
        uint32_t slot;
        if (!m_Free.empty()) {
            slot = m_Free.back();
            m_Free.pop_back();
        } else {
            if (m_Slots.size() >= kSlotMask) return {};
            slot = static_cast<uint32_t>(m_Slots.size());
            m_Slots.push_back({});
        }
        Slot& s = m_Slots[slot];
        s.entry = entry;
        s.live = true;
        return TextureId{(s.generation << kSlotBits) | (slot + 1)};
    }

    // The entry an id names while its texture lives; null for none, a
    // destroyed texture or an id from elsewhere.
    Entry* Find(TextureId id) {
        const uint32_t slot = (id.value & kSlotMask) - 1;
        if (!id || slot >= m_Slots.size()) return nullptr;
        Slot& s = m_Slots[slot];
        return s.live && s.generation == (id.value >> kSlotBits) ? &s.entry : nullptr;
    }
    const Entry* Find(TextureId id) const { return const_cast<TextureSlots*>(this)->Find(id); }

    // Frees the slot; the id and every copy of it are stale from now on.
    // False when the id named nothing live.
    bool Remove(TextureId id) {
        if (!Find(id)) return false;
        const uint32_t slot = (id.value & kSlotMask) - 1;
        Slot& s = m_Slots[slot];
        s.entry = {};
        s.live = false;
        s.generation = (s.generation + 1) & (0xffffffffu >> kSlotBits);
        m_Free.push_back(slot);
        return true;
    }

    template <typename F>
    void ForEach(F&& f) {
        for (Slot& s : m_Slots)
            if (s.live) f(s.entry);
    }

  private:
    struct Slot {
        Entry entry{};
        uint32_t generation = 0;
        bool live = false;
    };
    std::vector<Slot> m_Slots;
    std::vector<uint32_t> m_Free;
};

}  // namespace engine
