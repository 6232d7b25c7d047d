/*
 * Declares one component, Mover, that has a field of each kind the loader is tested with, along
 * with the enum and record types those fields use. RegisterTestComponents enters it into a
 * registry the caller chooses, after which data files can name it.
 */
#pragma once
// Small component types for the data-loading tests.

#include <string>
#include <vector>

#include "platform/assets/asset_ref.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/material.h"
#include "platform/assets/template_asset.h"
#include "platform/core/enum_range.h"

namespace assets_test {

enum class eKind : int { A = 0, B = 1, C = 2 };
// Gives the loader the allowed values, here 0 to 2; anything outside is an error. A new last
// enumerator has to be entered here too.
ENGINE_ENUM_RANGE(eKind, eKind::A, eKind::C);

struct Tuning {
    float Speed = 5;
    int Count = 3;
    // Describes the record's fields, so Tuning can be read as a nested object, singly or in a
    // list.
    static void Fields(engine::FieldTable<Tuning>& t) {
        t.Field("Speed", &Tuning::Speed).Field("Count", &Tuning::Count);
    }
};

// Stores a table as two parallel lists, matched by index.
struct Pair {
    std::vector<int> keyData;
    std::vector<std::string> valueData;
    std::vector<std::pair<int, std::string>> rebuilt;
    void OnAfterDeserialize() {
        // Starts from empty so that a second read doesn't append the pairs again. Duplicate keys
        // are kept.
        rebuilt.clear();
        for (size_t i = 0; i < keyData.size() && i < valueData.size(); ++i)
            rebuilt.emplace_back(keyData[i], valueData[i]);
    }
};

// The tests assert these defaults, so changing one means changing the expected values too.
class Mover : public engine::Component {
  public:
    bool m_Flag = true;
    int m_Count = 7;
    float m_Speed = 2.5f;
    float m_Mass = 0;  // default from the table
    std::string m_Label = "mover";
    eKind m_Kind = eKind::B;
    engine::Vector2 m_Drag{1, 1};
    engine::Vector3 m_Offset{0, 1, 0};
    engine::Color m_Tint{1, 0, 0, 1};
    engine::Quaternion m_Turn{1, 0, 0, 0};
    std::vector<float> m_Steps{1, 2};
    Tuning m_Tuning;
    std::vector<Tuning> m_Tunings;
    Pair m_Table;
    engine::Ref<engine::GameObject> m_Target;
    engine::Ref<Mover> m_Buddy;
    engine::AssetRef<engine::Material> m_Material;
    engine::AssetRef<engine::TemplateAsset> m_Spawn;
};

// The field names are the keys used in JSON. Only m_Mass passes a default, which takes the place
// of its member initialiser.
inline void RegisterTestComponents(engine::ComponentRegistry& r) {
    r.Add<Mover>()
        .Field("m_Flag", &Mover::m_Flag)
        .Field("m_Count", &Mover::m_Count)
        .Field("m_Speed", &Mover::m_Speed)
        .Field("m_Mass", &Mover::m_Mass, 1.5f)
        .Field("m_Label", &Mover::m_Label)
        .Field("m_Kind", &Mover::m_Kind)
        .Field("m_Drag", &Mover::m_Drag)
        .Field("m_Offset", &Mover::m_Offset)
        .Field("m_Tint", &Mover::m_Tint)
        .Field("m_Turn", &Mover::m_Turn)
        .Field("m_Steps", &Mover::m_Steps)
        .Field("m_Tuning", &Mover::m_Tuning)
        .Field("m_Tunings", &Mover::m_Tunings)
        .Field("m_Table", &Mover::m_Table)
        .Field("m_Target", &Mover::m_Target)
        .Field("m_Buddy", &Mover::m_Buddy)
        .Field("m_Material", &Mover::m_Material)
        .Field("m_Spawn", &Mover::m_Spawn);
}

}  // namespace assets_test
