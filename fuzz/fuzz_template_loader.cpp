// Arbitrary bytes as a template file: reading must end in an asset or one
// error, never a crash, a hang or a leak; a read template can be copied.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/assets/asset_ref.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/json_file.h"
#include "platform/assets/material.h"
#include "platform/assets/template_asset.h"

namespace {

// A record inside the component, with its own field table, so that nested objects and a list
// within a list element are read too.
struct Tuning {
    float Speed = 5;
    std::vector<int> Steps;
    static void Fields(engine::FieldTable<Tuning>& t) {
        t.Field("Speed", &Tuning::Speed).Field("Steps", &Tuning::Steps);
    }
};

// Two parallel lists, keys and values, whose lengths the input chooses independently of each
// other.
struct Table {
    std::vector<int> keyData;
    std::vector<Tuning> valueData;
    void OnAfterDeserialize() {}
};

// Holds one member for each of many kinds of value: plain numbers, text, math types, nested
// records, references to objects and components, and references to assets. The fuzzed bytes can so
// reach the reading code of each kind through a single component.
class Probe : public engine::Component {
  public:
    bool m_Flag = false;
    int m_Count = 0;
    float m_Speed = 0;
    std::string m_Label;
    engine::Vector3 m_Offset{0, 0, 0};
    engine::Color m_Tint;
    engine::Quaternion m_Turn{1, 0, 0, 0};
    std::vector<Tuning> m_Tunings;
    Table m_Table;
    engine::Ref<engine::GameObject> m_Target;
    engine::Ref<Probe> m_Other;
    engine::AssetRef<engine::Material> m_Material;
    engine::AssetRef<engine::TemplateAsset> m_Spawn;
};

// Built on the first input and shared by the later ones, as the entry point runs once per input. A
// member left out of this chain is never filled from the bytes.
engine::ComponentRegistry& Registry() {
    static engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        r.Add<Probe>("Probe")
            .Field("m_Flag", &Probe::m_Flag)
            .Field("m_Count", &Probe::m_Count)
            .Field("m_Speed", &Probe::m_Speed)
            .Field("m_Label", &Probe::m_Label)
            .Field("m_Offset", &Probe::m_Offset)
            .Field("m_Tint", &Probe::m_Tint)
            .Field("m_Turn", &Probe::m_Turn)
            .Field("m_Tunings", &Probe::m_Tunings)
            .Field("m_Table", &Probe::m_Table)
            .Field("m_Target", &Probe::m_Target)
            .Field("m_Other", &Probe::m_Other)
            .Field("m_Material", &Probe::m_Material)
            .Field("m_Spawn", &Probe::m_Spawn);
        return r;
    }();
    return registry;
}

}  // namespace

// The context and the document are new for each input, so an error or a value from one run cannot
// leak into the next and a failure can be repeated from its bytes alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ReadContext ctx("fuzz.json", &fuzzsupport::Database());
    engine::Json doc;
    if (!fuzzsupport::ParseInput(data, size, ctx, doc)) return 0;
    auto asset = engine::TemplateAsset::Read(doc, ctx, &Registry());
    if (asset) {
        // The scene lives in this inner block, so the copies are destroyed while the template they
        // came from still exists.
        engine::Scene copies(false);
        asset->InstantiateAll(copies);
    }
    return 0;
}
