// AutoSingleton: the temporary instance and the silence after quitting.

#include <gtest/gtest.h>

#include "framework/singletons/auto_singleton.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

namespace auto_singleton_test {

// Counts Init calls instead of setting a flag, so that a second call can be told from the first.
class Helper : public AutoSingleton<Helper> {
  public:
    int inits = 0;
    void Init() override { ++inits; }
};

}  // namespace auto_singleton_test

using auto_singleton_test::Helper;
using engine::LogLevel;

TEST(AutoSingletonTest, MakesATemporaryInstanceThenAnswersNothingAfterQuit) {
    engine::Engine engine;
    // The capture has to exist before the first lookup, because both the warning and the "Awaking"
    // line are written while that lookup makes the instance.
    engine::LogCapture log;
    Helper* h = Helper::instance();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Name(), "Temp Instance of auto_singleton_test::Helper");
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "No instance of auto_singleton_test::Helper, a temporary one is created."}));
    EXPECT_TRUE(log.Contains("Awaking: Temp Instance of auto_singleton_test::Helper"));
    // Once from its own creation, once from the lookup that made it.
    EXPECT_EQ(h->inits, 2);
    // A later lookup returns the same component and leaves the count at 2, so the double Init
    // belongs to the making of the instance and not to each lookup.
    EXPECT_EQ(Helper::instance(), h);
    EXPECT_EQ(h->inits, 2);

    // The object is not destroyed here, so the null answer below comes from the quit alone.
    engine.GetScene().ApplicationQuit();
    EXPECT_TRUE(log.Contains("Quitting: Temp Instance of auto_singleton_test::Helper"));
    EXPECT_EQ(Helper::instance(), nullptr) << "the component still exists, but quit is final";
}
