// The component registry: defaults for absent fields, every field kind read
// from data, names.

#include <gtest/gtest.h>

#include "platform/assets/json_file.h"
#include "platform/log/log.h"
#include "tests/platform/assets/test_components.h"
#include "tests/support/test_support.h"

using namespace engine;
using assets_test::Mover;

namespace assets_test_other {
// Checks how a ComponentRegistry finds component types by name, guards their field tables, and
// moves fields between JSON and live components. Reading takes the same path throughout: look up
// the ComponentInfo, let Make build a component with its defaults, then let ReadFields lay the
// JSON over it and leave any error in the ReadContext. Each test has a registry of its own, so
// extensions and clashing names stay inside the test that adds them. The empty class here exists
// only to share its short name with assets_test::Mover.
class Mover : public engine::Component {};
}  // namespace assets_test_other

namespace {

struct RegistryTest : ::testing::Test {
    RegistryTest() { assets_test::RegisterTestComponents(registry); }
    ComponentRegistry registry;
};

// All three lookups must give the same ComponentInfo, and a part of a name such as "Mov" finds
// nothing. Registering again must neither add a second entry nor list the fields twice.
TEST_F(RegistryTest, FindsByFullAndShortNameAndRegisteringTwiceKeepsOneTable) {
    const ComponentInfo* full = registry.Find("assets_test::Mover");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(registry.Find("Mover"), full);
    EXPECT_EQ(registry.Find(ComponentTypeOf<Mover>()), full);
    EXPECT_EQ(registry.Find("Mov"), nullptr);
    size_t fields = full->fields->Fields().size();
    assets_test::RegisterTestComponents(registry);
    EXPECT_EQ(registry.Find("Mover")->fields->Fields().size(), fields);
    EXPECT_EQ(registry.Names().size(), 1u);
}

// One owner per type: its own registration may run again, a library above
// it extends the table, and a registration from anywhere else is refused.
TEST_F(RegistryTest, ATypeHasOneOwnerWhoseTableOthersOnlyExtend) {
    // Binds a second field name to m_Count. Only the table's contents matter here, so no new
    // member is needed.
    registry.Extend<Mover>().Field("m_Extra", &Mover::m_Count);
    // Counted after the extension: the 18 fields of the owner plus m_Extra make 19, and that must
    // still hold when the owner registers again.
    const size_t fields = registry.Find("Mover")->fields->Fields().size();
    assets_test::RegisterTestComponents(registry);
    EXPECT_EQ(registry.Find("Mover")->fields->Fields().size(), fields)
        << "the owner's registration again keeps the extension";
    EXPECT_NE(registry.Find("Mover")->fields->Find("m_Extra"), nullptr);
    // In a debug build the statement runs in a child process that has to die with this message.
    // With NDEBUG it runs right here and must return, so the next check is the one that shows the
    // table was left alone.
    EXPECT_DEBUG_DEATH(registry.Add<Mover>().Field("m_Other", &Mover::m_Count), "registered twice");
    EXPECT_EQ(registry.Find("Mover")->fields->Find("m_Other"), nullptr);
}

// Once two types share the short name, Find must return null instead of picking one. Unknown then
// explains the failure and tells an ambiguous name from one that matches nothing.
TEST_F(RegistryTest, AShortNameTwoTypesShareNeedsTheFullName) {
    registry.Add<assets_test_other::Mover>();
    EXPECT_EQ(registry.Find("Mover"), nullptr);
    EXPECT_NE(registry.Find("assets_test::Mover"), nullptr);
    EXPECT_EQ(registry.Unknown("Mover"),
              "component type 'Mover' is ambiguous; use one of assets_test::Mover, "
              "assets_test_other::Mover");
    EXPECT_EQ(registry.Unknown("Mvr"), "unknown component type 'Mvr'");
}

// Only m_Count is given, so every other value checked comes from Make. m_Mass is the telling one:
// its member initialiser is 0, and the 1.5 comes from the field table.
TEST_F(RegistryTest, AbsentFieldsKeepTheirDefaults) {
    const ComponentInfo* info = registry.Find("Mover");
    auto c = info->Make();
    ReadContext ctx("test.json");
    ASSERT_TRUE(info->ReadFields(*c, Json::parse(R"({"type": "Mover", "m_Count": 9})"), ctx))
        << ctx.Error();
    auto& m = static_cast<Mover&>(*c);
    EXPECT_EQ(m.m_Count, 9);
    EXPECT_TRUE(m.m_Flag);
    EXPECT_FLOAT_EQ(m.m_Speed, 2.5f);
    EXPECT_FLOAT_EQ(m.m_Mass, 1.5f) << "a default given in the table is set by the factory";
    EXPECT_EQ(m.m_Label, "mover");
    EXPECT_EQ(m.m_Kind, assets_test::eKind::B);
    EXPECT_EQ(m.m_Tuning.Count, 3);
    EXPECT_EQ(m.m_Steps, (std::vector<float>{1, 2}));
}

TEST_F(RegistryTest, ReadsEveryFieldKind) {
    const ComponentInfo* info = registry.Find("Mover");
    auto c = info->Make();
    ReadContext ctx("test.json");
    // The values differ from the defaults where a default could hide a field that was not read.
    // The integer 3 must be accepted for the float m_Speed.
    Json j = Json::parse(R"({
        "m_Flag": false, "m_Count": -4, "m_Speed": 3, "m_Label": "x", "m_Kind": 2,
        "m_Drag": [2, 3], "m_Offset": [1, 2, 3], "m_Tint": [0.5, 0.25, 0],
        "m_Turn": [0, 90, 0], "m_Steps": [], "m_Tuning": {"Speed": 8},
        "m_Tunings": [{"Count": 1}, {}],
        "m_Table": {"keyData": [1, 2, 1], "valueData": ["a", "b", "c"]}})");
    ASSERT_TRUE(info->ReadFields(*c, j, ctx)) << ctx.Error();
    auto& m = static_cast<Mover&>(*c);
    EXPECT_FALSE(m.m_Flag);
    EXPECT_EQ(m.m_Count, -4);
    EXPECT_FLOAT_EQ(m.m_Speed, 3);
    EXPECT_EQ(m.m_Kind, assets_test::eKind::C);
    EXPECT_EQ(m.m_Drag, Vector2(2, 3));
    EXPECT_EQ(m.m_Offset, Vector3(1, 2, 3));
    EXPECT_EQ(m.m_Tint, Color(0.5f, 0.25f, 0, 1)) << "alpha defaults to 1";
    // The three numbers are angles in degrees: 90 about the y axis turns forward into right.
    EXPECT_TRUE(math::Approximately(m.m_Turn * math::kForward, math::kRight));
    // An empty list in the data replaces the default {1, 2}; it doesn't count as absent.
    EXPECT_TRUE(m.m_Steps.empty());
    EXPECT_FLOAT_EQ(m.m_Tuning.Speed, 8);
    // The record was given only Speed, so Count keeps its own default.
    EXPECT_EQ(m.m_Tuning.Count, 3);
    ASSERT_EQ(m.m_Tunings.size(), 2u);
    EXPECT_EQ(m.m_Tunings[0].Count, 1);
    EXPECT_FLOAT_EQ(m.m_Tunings[1].Speed, 5) << "records in lists take their defaults";
    // Shows that OnAfterDeserialize ran once the lists were filled. Key 1 occurs twice and both
    // entries are kept: (1, a), (2, b), (1, c).
    EXPECT_EQ(m.m_Table.rebuilt.size(), 3u);
}

// The dump uses the full type name, writes an unset reference as null and nests a record as an
// object of its own.
TEST_F(RegistryTest, WritesFieldsForTheDebugDump) {
    const ComponentInfo* info = registry.Find("Mover");
    auto c = info->Make();
    Json out = info->WriteFields(*c);
    EXPECT_EQ(out["type"], "assets_test::Mover");
    EXPECT_EQ(out["m_Count"], 7);
    EXPECT_EQ(out["m_Target"], nullptr);
    EXPECT_EQ(out["m_Tuning"]["Speed"], 5.0);
}

}  // namespace
