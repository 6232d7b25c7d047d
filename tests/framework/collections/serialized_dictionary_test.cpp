// The serialisable dictionary's authored form: two index-aligned lists, a
// repeated key keeps its last value, and lists of different lengths are
// refused by the loader instead of being read past their end.

#include <gtest/gtest.h>

#include <string>

#include "framework/extensions/scene_object_list.h"
#include "framework/extensions/serialized_dictionary.h"
#include "platform/assets/field_table.h"

namespace {

using Dict = SerializedDictionary<int, std::string>;

bool Read(const char* json, Dict& out, std::string* error = nullptr) {
    engine::ReadContext ctx("d.json");
    bool ok = engine::Codec<Dict>::Read(engine::Json::parse(json), out, ctx);
    if (error) *error = ctx.Error();
    return ok;
}

TEST(SerializedDictionary, ARepeatedKeyKeepsItsLastValue) {
    Dict d;
    ASSERT_TRUE(Read(R"({"keyData": [1, 2, 1], "valueData": ["a", "b", "c"]})", d));
    EXPECT_EQ(d.Count(), 2u);
    EXPECT_EQ(*d.Find(1), "c");
    EXPECT_EQ(*d.Find(2), "b");
}

TEST(SerializedDictionary, SavingWritesAlignedListsInTheMapsOrder) {
    Dict d;
    d[3] = "x";
    d[1] = "y";
    d.OnBeforeSerialize();
    EXPECT_EQ(d.keyData, (std::vector<int>{3, 1}));
    EXPECT_EQ(d.valueData, (std::vector<std::string>{"x", "y"}));
    engine::Json j = engine::Codec<Dict>::Write(d);
    Dict back;
    engine::ReadContext ctx("d.json");
    ASSERT_TRUE(engine::Codec<Dict>::Read(j, back, ctx)) << ctx.Error();
    EXPECT_EQ(*back.Find(3), "x");
}

TEST(SerializedDictionary, ListsOfDifferentLengthsAreRefused) {
    Dict d;
    d[9] = "kept";
    std::string error;
    EXPECT_FALSE(Read(R"({"keyData": [1, 2], "valueData": ["a"]})", d, &error));
    EXPECT_EQ(
        error,
        "d.json: at /valueData: expected one value per key: keyData has 2 entries, valueData 1");
    EXPECT_FALSE(Read(R"({"keyData": [1], "valueData": ["a", "b"]})", d, &error));
    EXPECT_EQ(*d.Find(9), "kept") << "a refused read leaves the dictionary as it was";
    // Filled in code with a short value list: the extra keys are left out.
    d.keyData = {1, 2, 3};
    d.valueData = {"a"};
    d.OnAfterDeserialize();
    EXPECT_EQ(d.Count(), 1u);
}

TEST(SceneObjectList, AdoptsTheListItIsGiven) {
    std::vector<engine::Ref<engine::GameObject>> list(3);
    const auto* data = list.data();
    SceneObjectList l(std::move(list));
    EXPECT_EQ(l.List.size(), 3u);
    EXPECT_EQ(l.List.data(), data);
    EXPECT_TRUE(SceneObjectList().List.empty());
}

}  // namespace
