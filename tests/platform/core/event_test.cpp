// Class-level events.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/loop/engine.h"

using namespace engine;

namespace {

struct Sub {
    std::vector<std::string>* log;
    std::string name;
    Event<int>* ev = nullptr;
    bool removeSelf = false;
    bool addOther = false;
    Sub* other = nullptr;
    void On(int v) {
        log->push_back(name + ":" + std::to_string(v));
        if (removeSelf) ev->Remove<&Sub::On>(this);
        if (addOther) ev->Add<&Sub::On>(other);
    }
};

TEST(EventTest, RaisingWithNoHandlersIsFine) {
    Event<> ev;
    ev.Raise();
    EXPECT_EQ(ev.Count(), 0u);
}

TEST(EventTest, SubscriptionOrderAndRemovalByObjectAndMember) {
    std::vector<std::string> log;
    Event<int> ev;
    Sub a{&log, "a"}, b{&log, "b"};
    ev.Add<&Sub::On>(&a);
    ev.Add<&Sub::On>(&b);
    ev.Add<&Sub::On>(&a);  // twice: called twice
    ev.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1"}));
    ev.Remove<&Sub::On>(&a);  // the latest of a's two
    log.clear();
    ev.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2"}));
}

TEST(EventTest, HandlersMayUnsubscribeOrSubscribeDuringARaise) {
    std::vector<std::string> log;
    Event<int> ev;
    Sub late{&log, "late"};
    Sub a{&log, "a", &ev, true};
    Sub b{&log, "b", &ev, false, true, &late};
    Sub c{&log, "c", &ev};
    ev.Add<&Sub::On>(&a);
    ev.Add<&Sub::On>(&b);
    ev.Add<&Sub::On>(&c);
    ev.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "c:1"})) << "added ones wait";
    log.clear();
    b.addOther = false;
    ev.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b:2", "c:2", "late:2"}));

    // A handler that removes a later one: the later one is not called.
    log.clear();
    Event<int> ev2;
    struct Remover {
        Event<int>* ev;
        Sub* victim;
        void On(int) { ev->Remove<&Sub::On>(victim); }
    } r{&ev2, &c};
    ev2.Add<&Remover::On>(&r);
    ev2.Add<&Sub::On>(&c);
    ev2.Raise(3);
    EXPECT_TRUE(log.empty());
}

TEST(EventTest, FunctionHandlersByToken) {
    Event<> ev;
    int n = 0;
    auto t = ev.Add([&] { ++n; });
    ev.Raise();
    ev.Remove(t);
    ev.Raise();
    EXPECT_EQ(n, 1);
}

// Raising calls the stored function itself, never a copy of it, even when
// handlers are added (the list grows) or removed during the raise.
TEST(EventTest, RaisingCallsTheStoredFunctionWithoutCopyingIt) {
    struct Probe {
        int* copies;
        int* calls;
        Probe(int* c, int* n) : copies(c), calls(n) {}
        Probe(const Probe& o) : copies(o.copies), calls(o.calls) { ++*copies; }
        void operator()() const { ++*calls; }
    };
    Event<> ev;
    int copies = 0, calls = 0;
    auto probe = ev.Add(Probe(&copies, &calls));
    const int afterAdd = copies;
    Event<>::Token self{};
    self = ev.Add([&] {
        for (int i = 0; i < 64; ++i)  // moves the handler list
            ev.Add([] {});
        ev.Remove(self);
    });
    ev.Raise();
    ev.Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(copies, afterAdd);
    ev.Remove(probe);
}

struct Listener : Component {
    int heard = 0;
    void Hear(int) { ++heard; }
};

// A subscriber destroyed without removing itself is skipped, and no longer
// counted, from the moment it is destroyed.
TEST(EventTest, AHandlerOnADestroyedObjectSkipsItself) {
    Engine engine;
    Event<int> ev;
    GameObject* go = engine.GetScene().CreateObject("listener");
    auto* kept = engine.GetScene().CreateObject("kept")->AddComponent<Listener>();
    auto* doomed = go->AddComponent<Listener>();
    ev.Add<&Listener::Hear>(doomed);
    ev.Add<&Listener::Hear>(kept);
    ev.Add<&GameObject::SetLayer>(go);
    ev.Raise(1);
    EXPECT_EQ(doomed->heard, 1);
    EXPECT_EQ(ev.Count(), 3u);

    engine.GetScene().Destroy(go);  // deferred: still there this frame
    ev.Raise(2);
    EXPECT_EQ(doomed->heard, 2);
    engine.GetScene().FlushDestroyed();
    EXPECT_EQ(ev.Count(), 1u);
    ev.Raise(3);  // would call into freed memory (AddressSanitizer sees it)
    EXPECT_EQ(kept->heard, 3);
    EXPECT_EQ(ev.Count(), 1u);
}

}  // namespace
