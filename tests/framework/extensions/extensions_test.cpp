// The small helpers: deep child lookup order, the vector copies, the
// activity test and the dictionary's authored form.

#include <gtest/gtest.h>

#include <vector>

#include "framework/extensions/extension_methods.h"
#include "framework/extensions/list_extensions.h"
#include "framework/extensions/scene_object_extensions.h"
#include "framework/extensions/serialized_dictionary.h"
#include "framework/extensions/transform_extensions.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

using QuillfenSDK::Extentions::ExtensionMethods;

namespace ext_test {
// Tests the small helpers on scene trees built by hand and on plain values. The child lookup tests
// create objects in a chosen order, because the result depends on sibling order and depth, and
// they add objects between lookups to change the answer. The typed lookup is also judged by its
// error lines. The remaining tests cover the activity flag, the vector copies, the null-tolerant
// helpers and the order of a saved dictionary.
class Marker : public engine::Component {};
}  // namespace ext_test

namespace {

class FindDeepChildTest : public ::testing::Test {
  protected:
    engine::GameObject* Make(const char* name, engine::GameObject* parent) {
        // A null parent makes the object a root of the scene.
        return engine.GetScene().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    }
    engine::Engine engine;
};

TEST_F(FindDeepChildTest, DirectChildFirstThenSubtreesInSiblingOrder) {
    // root
    //   a            b          Icon (direct)
    //   a/x/Icon     b/Icon
    engine::GameObject* root = Make("root", nullptr);
    engine::GameObject* a = Make("a", root);
    engine::GameObject* b = Make("b", root);
    engine::GameObject* x = Make("x", a);
    engine::GameObject* deepInA = Make("Icon", x);
    engine::GameObject* inB = Make("Icon", b);
    // The Icon under b is nearer the root, yet the one under a/x is found, because the whole
    // subtree of a is searched before b. A level-by-level search would give the other answer.
    EXPECT_EQ(ExtensionMethods::FindDeepChild(&root->GetTransform(), "Icon"),
              &deepInA->GetTransform());
    // Created last, so it is also the last sibling. It still wins, because the direct children are
    // checked before any subtree is entered.
    engine::GameObject* direct = Make("Icon", root);
    EXPECT_EQ(ExtensionMethods::FindDeepChild(&root->GetTransform(), "Icon"),
              &direct->GetTransform());
    EXPECT_EQ(ExtensionMethods::FindDeepChild(&b->GetTransform(), "Icon"), &inB->GetTransform());
    // A name with slashes is followed as a path from the start object, which reaches an Icon that
    // the direct child would otherwise hide.
    EXPECT_EQ(ExtensionMethods::FindDeepChild(&root->GetTransform(), "a/x/Icon"),
              &deepInA->GetTransform());
    EXPECT_EQ(ExtensionMethods::FindDeepChild(nullptr, "Icon"), nullptr);
}

TEST_F(FindDeepChildTest, TypedFormLogsWhenTheChildOrItsComponentIsMissing) {
    engine::GameObject* root = Make("Counter", nullptr);
    engine::GameObject* icon = Make("Icon", Make("Panel", root));
    engine::LogCapture log;
    // Asking for the object type returns the found object itself and needs no component.
    EXPECT_EQ(ExtensionMethods::FindDeepChild<engine::GameObject>(&root->GetTransform(), "Icon"),
              icon);
    EXPECT_EQ(ExtensionMethods::FindDeepChild<ext_test::Marker>(&root->GetTransform(), "Icon"),
              nullptr);
    EXPECT_EQ(ExtensionMethods::FindDeepChild<engine::GameObject>(&root->GetTransform(), "Coin"),
              nullptr);
    EXPECT_EQ(
        log.Texts(engine::LogLevel::Error),
        (std::vector<std::string>{"FindDeepChild didn't find: 'Icon' on SceneObject: 'Counter'",
                                  "FindDeepChild didn't find: 'Coin' on SceneObject: 'Counter'"}));
    auto* marker = icon->AddComponent<ext_test::Marker>();
    EXPECT_EQ(ExtensionMethods::FindDeepChild<ext_test::Marker>(&root->GetTransform(), "Icon"),
              marker);
}

TEST_F(FindDeepChildTest, IsActiveReadsTheObjectsOwnFlag) {
    engine::GameObject* parent = Make("parent", nullptr);
    engine::GameObject* child = Make("child", parent);
    parent->SetActive(false);
    EXPECT_TRUE(SceneObjectExtensions::IsActive(child)) << "own flag, not the hierarchy's";
    child->SetActive(false);
    EXPECT_FALSE(SceneObjectExtensions::IsActive(child));
    // The reference is taken while the object is alive. After the destruction it has to read as
    // not active, just as a null pointer does.
    engine::Ref<engine::GameObject> gone(parent);
    engine.GetScene().DestroyImmediate(parent);
    EXPECT_FALSE(SceneObjectExtensions::IsActive(gone));
    EXPECT_FALSE(SceneObjectExtensions::IsActive(nullptr));
}

TEST(ExtensionsTest, SmallHelpers) {
    const engine::Vector3 v{1, 2, 3};
    EXPECT_EQ(TransformExtensions::SetPositionY(v, 5), engine::Vector3(1, 5, 3));
    EXPECT_EQ(TransformExtensions::SetPositionX(v, 5), engine::Vector3(5, 2, 3));
    // The setters return a changed copy and leave their argument alone, so a caller must use the
    // result.
    EXPECT_EQ(v, engine::Vector3(1, 2, 3));

    std::vector<int> empty, one{1};
    // The cast gives the null pointer a list type, which a bare nullptr does not have.
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(&empty));
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(&one));

    int calls = 0;
    ExtensionMethods::InvokeSafe([&] { ++calls; });
    // An empty callback is skipped, so the count stays at one.
    ExtensionMethods::InvokeSafe(nullptr);
    EXPECT_EQ(calls, 1);
}

TEST(SerializedDictionaryTest, LoadKeepsTheLastValueOfARepeatedKeyAndSavingKeepsOrder) {
    SerializedDictionary<int, int> d;
    // Key 3 is repeated around key 1, so it has both a first position and a last value to keep.
    d.keyData = {3, 1, 3};
    d.valueData = {10, 20, 30};
    d.OnAfterDeserialize();
    EXPECT_EQ(d.Count(), 2u);
    EXPECT_EQ(*d.Find(3), 30);
    d[7] = 70;
    d.OnBeforeSerialize();
    // Key 3 stays in front, where it first appeared, but carries 30 from its second entry. The new
    // key 7 goes to the end, so saving again does not reshuffle the file.
    EXPECT_EQ(d.keyData, (std::vector<int>{3, 1, 7}));
    EXPECT_EQ(d.valueData, (std::vector<int>{30, 20, 70}));
}

}  // namespace
