// Bad authored data: each case gives one error line naming the file, the
// place in it and what was expected; the asset counts as absent, and asking
// again neither reloads nor repeats the line.

#include <gtest/gtest.h>

#include "platform/assets/json_file.h"
#include "platform/log/log.h"
#include "tests/platform/assets/test_components.h"
#include "tests/support/test_support.h"

using namespace engine;

namespace {

// Feeds deliberately broken JSON to the asset loader and compares the single error line it logs,
// character by character, with the expected one. The case table supplies the text, the fixture
// writes it as t.json into a fresh resources folder beside a few well-formed helper files, and the
// parameterised test loads it twice through the same AssetDatabase: once for the message, once to
// see that the failure is remembered. The last two tests skip the database and call ParseJson
// directly, to check the size limit and how nesting is counted.
struct BadCase {
    const char* name;
    std::string text;
    const char* message;  // the whole error line
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of BadCase. Without it the test listing would show the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

// Wraps one component in the smallest template that can hold it. The component is then always the
// first of the first object, which is why the expected messages built on it start at
// /objects/0/components/0.
std::string Obj(const std::string& component) {
    return R"({"type": "Template", "objects": [{"id": 1, "components": [)" + component + "]}]}";
}

// Builds a template of n objects in which each one is the child of the one before, so the tree is
// n levels deep. Object i sits at index i - 1: in Chain(129) the first object past the limit of
// 128 is reported as /objects/128.
std::string Chain(int n) {
    std::string objects = R"({"id": 1})";
    for (int i = 2; i <= n; ++i)
        objects +=
            ", {\"id\": " + std::to_string(i) + ", \"parent\": " + std::to_string(i - 1) + "}";
    return R"({"type": "Template", "objects": [)" + objects + "]}";
}

// Positions in the messages depend on the exact text, so editing a case can move them. The
// malformed text is 33 characters long and fails at column 34, just past its end. In deep_nesting
// 87 characters come before the run of '[' and five levels are already open, so the 60th bracket
// opens level 65, at column 87 + 60 = 147. In control_characters_in_a_name the \n is a JSON escape
// that becomes a real line break in the field name; it is shown as '?' so that the report stays on
// one line.
const BadCase kCases[] = {
    {"malformed", R"({"type": "Template", "objects": [)",
     "t.json: at /: malformed JSON at line 1, column 34: syntax error while parsing value - "
     "unexpected end of input; expected '[', '{', or a literal"},
    {"wrong_type", Obj(R"({"type": "Mover", "m_Speed": "fast"})"),
     "t.json: at /objects/0/components/0/m_Speed: expected a number, found text \"fast\""},
    {"wrong_vector", Obj(R"({"type": "Mover", "m_Offset": [1, 2]})"),
     "t.json: at /objects/0/components/0/m_Offset: expected an array of 3 numbers [x, y, z], found "
     "an array of 2"},
    {"int_out_of_range", Obj(R"({"type": "Mover", "m_Count": 1e12})"),
     "t.json: at /objects/0/components/0/m_Count: expected an integer, found the number "
     "1000000000000.0"},
    {"enum_out_of_range", Obj(R"({"type": "Mover", "m_Kind": 7})"),
     "t.json: at /objects/0/components/0/m_Kind: expected an enumeration value from 0 to 2, found "
     "the number 7"},
    {"unknown_component", Obj(R"({"type": "Mvoer"})"),
     "t.json: at /objects/0/components/0/type: unknown component type 'Mvoer'"},
    {"unknown_field", Obj(R"({"type": "Mover", "m_Sped": 1})"),
     "t.json: at /objects/0/components/0/m_Sped: unknown field 'm_Sped' of assets_test::Mover"},
    {"unknown_record_field", Obj(R"({"type": "Mover", "m_Tuning": {"Sped": 1}})"),
     "t.json: at /objects/0/components/0/m_Tuning/Sped: unknown field 'Sped' of "
     "assets_test::Tuning"},
    {"unknown_object_field", R"({"type": "Template", "objects": [{"id": 1, "nmae": "x"}]})",
     "t.json: at /objects/0/nmae: unknown field 'nmae' (expected id, parent, name, tag, layer, "
     "active, position, rotation, scale, components, template, overrides)"},
    {"missing_local_id", Obj(R"({"type": "Mover", "m_Target": 99})"),
     "t.json: at /objects/0/components/0/m_Target: no object with local id 99 in this file"},
    {"wrong_component_ref",
     R"({"type": "Template", "objects": [{"id": 1, "components": [{"type": "Mover", "m_Buddy": 2}]},
        {"id": 2, "name": "Empty"}]})",
     "t.json: at /objects/0/components/0/m_Buddy: object 2 ('Empty') has no component of type "
     "assets_test::Mover"},
    {"missing_asset", Obj(R"({"type": "Mover", "m_Material": "materials/none.json"})"),
     "t.json: at /objects/0/components/0/m_Material: asset 'materials/none.json': no such file in "
     "the resources folder"},
    {"path_escape", Obj(R"({"type": "Mover", "m_Spawn": "../outside.json"})"),
     "t.json: at /objects/0/components/0/m_Spawn: asset '../outside.json': the path leads out of "
     "the resources folder"},
    {"absolute_path", Obj(R"({"type": "Mover", "m_Spawn": "/etc/hosts"})"),
     "t.json: at /objects/0/components/0/m_Spawn: asset '/etc/hosts': expected a path inside the "
     "resources folder, not an absolute path"},
    {"short_value_list",
     Obj(R"({"type": "Mover", "m_Table": {"keyData": [1, 2, 3], "valueData": ["a", "b"]}})"),
     "t.json: at /objects/0/components/0/m_Table/valueData: expected one value per key: keyData "
     "has 3 entries, valueData 2"},
    {"deep_nesting",
     Obj(R"({"type": "Mover", "m_Steps": )" + std::string(70, '[') + std::string(70, ']') + "}"),
     "t.json: at /: nesting deeper than 64 levels at line 1, column 147"},
    {"deep_hierarchy", Chain(129),
     "t.json: at /objects/128: objects nested deeper than 128 levels"},
    {"deep_placement",
     R"({"type": "Template", "objects": [{"id": 1}, {"id": 2, "parent": 1, "template": "chain.json"}]})",
     "t.json: at /objects/1/template: objects nested deeper than 128 levels"},
    {"control_characters_in_a_name", Obj(R"({"type": "Mover", "m_\nX": 1})"),
     "t.json: at /objects/0/components/0/m_?X: unknown field 'm_?X' of assets_test::Mover"},
    {"duplicate_field",
     R"({"type": "Template", "objects": [{"id": 1}, {"id": 2, "components": [{}, {"type": "Mover",
        "m_Tuning": {"Speed": 1, "Speed": 2}}]}]})",
     "t.json: at /objects/1/components/1/m_Tuning/Speed: 'Speed' is given twice; expected each "
     "field once"},
    {"duplicate_id", R"({"type": "Template", "objects": [{"id": 1}, {"id": 1}]})",
     "t.json: at /objects/1/id: local id 1 is used twice"},
    {"parent_later", R"({"type": "Template", "objects": [{"id": 1, "parent": 2}, {"id": 2}]})",
     "t.json: at /objects/0/parent: expected the id of an object listed before this one, found 2"},
    {"layer_range", R"({"type": "Template", "objects": [{"id": 1, "layer": 40}]})",
     "t.json: at /objects/0/layer: expected a layer from 0 to 31, found the number 40"},
    {"position_range", R"({"type": "Template", "objects": [{"id": 1, "position": [0, 1e38, 0]}]})",
     "t.json: at /objects/0/position/1: expected a coordinate from -1000000 to 1000000, found the "
     "number 1e+38"},
    {"zero_scale", R"({"type": "Template", "objects": [{"id": 1, "scale": [1, 0, 1]}]})",
     "t.json: at /objects/0/scale/1: expected a scale factor from 0.0001 to 1000000 or its "
     "negative, "
     "found the number 0"},
    {"no_type", R"({"objects": []})",
     "t.json: at /type: expected the asset type name as text (like \"Material\")"},
    {"wrong_asset_type", R"({"type": "Material", "mainColor": [1, 1, 1]})",
     "t.json: at /type: expected an asset of type Template, found Material"},
    {"placement_cycle",
     R"({"type": "Template", "objects": [{"id": 1, "template": "cycle/a.json"}]})",
     "cycle/b.json: at /objects/0/template: template placement cycle: t.json -> cycle/a.json -> "
     "cycle/b.json -> cycle/a.json"},
    {"bad_override",
     R"({"type": "Template", "objects": [{"id": 1, "template": "ok.json",
        "overrides": [{"object": 5, "type": "Mover"}]}]})",
     "t.json: at /objects/0/overrides/0/object: no object with local id 5 in the placed template"},
};

// Built anew for each case, so no case sees another's files or remembered failures. The component
// registry is the global one and does outlive the case, which works because the same registration
// may run repeatedly.
struct BadInputTest : ::testing::TestWithParam<BadCase> {
    BadInputTest() {
        assets_test::RegisterTestComponents(ComponentRegistry::Global());
        // The root is a subfolder of the temporary folder, which leaves room for a file that
        // exists but lies outside the resources.
        db.SetRoot(dir.Path() / "res");
        // Exactly at the depth limit, so this file is acceptable by itself. The deep_placement
        // case hangs it under another object, which makes 1 + 128 = 129 levels.
        testsupport::WriteFile(dir.Path() / "res/chain.json", Chain(128));
        // The target of the path_escape case really exists, so that case can't pass merely because
        // the file is missing.
        testsupport::WriteFile(dir.Path() / "outside.json", R"({"type": "Template"})");
        testsupport::WriteFile(dir.Path() / "res/ok.json",
                               R"({"type": "Template", "objects": [{"id": 1}]})");
        // These two files place each other. Entering from t.json, the loop closes when b.json asks
        // for a.json again, so the first error names cycle/b.json and not the file that was
        // loaded.
        testsupport::WriteFile(
            dir.Path() / "res/cycle/a.json",
            R"({"type": "Template", "objects": [{"id": 1, "template": "cycle/b.json"}]})");
        testsupport::WriteFile(
            dir.Path() / "res/cycle/b.json",
            R"({"type": "Template", "objects": [{"id": 1, "template": "cycle/a.json"}]})");
    }
    testsupport::TempDir dir;
    AssetDatabase db;
};

// The first load must fail with the expected text and the second must fail silently. Both go
// through the same database, since it is the database that has to remember the absent asset.
TEST_P(BadInputTest, GivesOneLineAndTheAssetIsAbsent) {
    const BadCase& c = GetParam();
    testsupport::WriteFile(dir.Path() / "res/t.json", c.text);
    LogCapture log;
    EXPECT_EQ(db.Load<TemplateAsset>("t.json"), nullptr);
    std::vector<std::string> errors = log.Texts(LogLevel::Error);
    // Has to be an ASSERT: front() on an empty vector is undefined behaviour, so the test must
    // stop here if nothing was logged.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), c.message);
    // A placement cycle is also reported by each file that places a broken one.
    if (std::string(c.name) != "placement_cycle") {
        // One mistake gives one line, even when the broken part sits deep inside the file.
        EXPECT_EQ(errors.size(), 1u);
    }
    // Drops the lines of the first load, so the count below covers the second request alone.
    log.Clear();
    EXPECT_EQ(db.Load<TemplateAsset>("t.json"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The case name becomes part of the test name, so it must be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BadInputTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The text is 35 bytes long against a limit of 16. It is valid JSON, so size is the only reason to
// refuse it, and the message must give both numbers.
TEST(JsonLimits, RefusesOversizedText) {
    ReadContext ctx("big.json");
    Json out;
    JsonLimits limits;
    limits.maxBytes = 16;
    EXPECT_FALSE(ParseJson(R"({"type": "Template", "objects": []})", ctx, out, limits));
    EXPECT_EQ(ctx.Error(), "big.json: at /: file too large: 35 bytes, expected at most 16");
}

// A hundred '[' would break the limit of 64 levels if they were counted as structure. The escaped
// quote after them checks that \" doesn't end the text early, which would throw off the tracking
// of what is inside a string.
TEST(JsonLimits, BracketsInsideTextDoNotCountAsNesting) {
    ReadContext ctx("s.json");
    Json out;
    EXPECT_TRUE(ParseJson("{\"a\": \"" + std::string(100, '[') + "\\\"\"}", ctx, out))
        << ctx.Error();
}

}  // namespace
