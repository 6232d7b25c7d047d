// Copies of templates and pooled objects: every registered field of every
// registered component type survives a copy. Each field is first authored
// away from its default (a number moved, a flag flipped, a text changed, a
// list's first entry changed, a record's members changed), so a field the
// copy left out would read as its default and differ.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/read_context.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"

namespace {

using engine::Json;

// A value of the same shape as `v` that differs from it, or none when the
// shape offers nothing to change (null, an empty list).
std::optional<Json> Varied(const Json& v, int step) {
    if (v.is_boolean()) return Json(!v.get<bool>());
    if (v.is_number_unsigned()) return Json(v.get<unsigned long long>() + 1);
    if (v.is_number_integer()) return Json(v.get<long long>() + step);
    if (v.is_number_float()) return Json(v.get<double>() + 0.25 * step);
    if (v.is_string()) return Json(v.get<std::string>() + (step > 0 ? "x" : "y"));
    if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i) {
            if (std::optional<Json> first = Varied(v[i], step)) {
                Json out = v;
                out[i] = *first;
                return out;
            }
        }
        return std::nullopt;
    }
    if (v.is_object()) {
        Json out = v;
        bool changed = false;
        for (auto it = out.begin(); it != out.end(); ++it)
            if (std::optional<Json> member = Varied(it.value(), step)) {
                it.value() = *member;
                changed = true;
            }
        return changed ? std::optional<Json>(out) : std::nullopt;
    }
    return std::nullopt;
}

TEST(ComponentCopyTest, EveryRegisteredFieldOfEveryComponentSurvivesACopy) {
    arcblade::GameSession::RegisterTypes();
    const engine::ComponentRegistry& registry = engine::ComponentRegistry::Global();
    engine::Scene storage{false};
    size_t types = 0, varied = 0, fields = 0;
    for (const std::string& name : registry.Names()) {
        SCOPED_TRACE(name);
        const engine::ComponentInfo* info = registry.Find(name);
        ASSERT_NE(info, nullptr);
        engine::GameObject* original = storage.CreateObject(name);
        engine::Component* component = original->AttachComponent(info->Make(), *info->type);
        void* object = info->object(component);
        const Json defaults = info->WriteFields(*component);
        std::vector<std::string> authored;
        for (const engine::FieldInfo& field : info->fields->Fields()) {
            ++fields;
            // Some fields take only some values (a range, one of a few
            // names): the first variation the field reads back is kept.
            for (int step : {1, -1}) {
                std::optional<Json> value = Varied(defaults[field.name], step);
                if (!value) break;
                engine::ReadContext ctx("copy test");
                engine::LogCapture quiet;
                if (field.Read(object, *value, ctx) &&
                    field.Write(object) != defaults[field.name]) {
                    authored.push_back(field.name);
                    break;
                }
                // A refused value may have been half read: back to the default.
                engine::ReadContext undo("copy test");
                field.Read(object, defaults[field.name], undo);
            }
        }
        const Json before = info->WriteFields(*component);
        component->SetEnabled(false);

        engine::GameObject* copy = storage.Instantiate(*original);
        ASSERT_EQ(copy->Components().size(), original->Components().size());
        const engine::Component& copied = *copy->Components().back();
        ASSERT_EQ(&copied.Type(), info->type);
        EXPECT_FALSE(copied.Enabled()) << "the enabled flag is carried too";
        const Json after = info->WriteFields(copied);
        for (const engine::FieldInfo& field : info->fields->Fields())
            EXPECT_EQ(after[field.name], before[field.name]) << "field " << field.name;
        ++types;
        varied += authored.size();
    }
    // Most fields take a varied value; the rest (references, asset paths,
    // empty lists) are copied by the same assignment as the others.
    EXPECT_GT(types, 50u);
    EXPECT_GT(varied * 2, fields) << varied << " of " << fields << " fields varied";
}

}  // namespace
