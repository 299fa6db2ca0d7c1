#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

using engine::Event;

namespace {
struct Listener {
  std::vector<int>* seen;
  void onValue(int v) { seen->push_back(v); }
};
}  // namespace

TEST(Event, RaisesInSubscriptionOrderAndEmptyRaiseDoesNothing) {
  Event<int> event;
  event.raise(1);
  std::vector<int> seen;
  event.subscribe([&](int v) { seen.push_back(v * 10); });
  event.subscribe([&](int v) { seen.push_back(v * 100); });
  event.raise(2);
  EXPECT_EQ(seen, (std::vector<int>{20, 200}));
}

TEST(Event, HandlerMayUnsubscribeItselfWhileRaised) {
  Event<> event;
  std::vector<int> seen;
  engine::Subscription self;
  // The lambda captures self by reference because subscribe returns the subscription only after
  // the lambda is built; by the time raise runs it, self is filled in.
  self = event.subscribe([&] {
    seen.push_back(1);
    event.unsubscribe(self);
  });
  event.subscribe([&] { seen.push_back(2); });
  event.subscribe([&] { event.subscribe([&] { seen.push_back(9); }); });
  event.raise();
  EXPECT_EQ(seen, (std::vector<int>{1, 2})) << "added during a raise: called from the next one";
  seen.clear();
  // This raise subscribes one more handler for 9, yet 9 appears once, since only the one added by
  // the first raise is called.
  event.raise();
  EXPECT_EQ(seen, (std::vector<int>{2, 9}));
}

// A handler that an earlier one removed is not called later in the same raise, and the others
// around it are.
TEST(Event, HandlerUnsubscribedByAnEarlierOneIsNotCalledInTheSameRaise) {
  Event<> event;
  std::vector<int> seen;
  engine::Subscription later;
  event.subscribe([&] {
    seen.push_back(1);
    event.unsubscribe(later);
  });
  later = event.subscribe([&] { seen.push_back(2); });
  event.subscribe([&] { seen.push_back(3); });
  event.raise();
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
  seen.clear();
  event.raise();
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
}

TEST(Event, UnsubscribeByTheSameMemberFunction) {
  Event<int> event;
  std::vector<int> seen;
  Listener a{&seen}, b{&seen};
  event.subscribe(&a, &Listener::onValue);
  event.subscribe(&b, &Listener::onValue);
  // Removal matches object and function together, so b keeps its subscription to the same member
  // function.
  event.unsubscribe(&a, &Listener::onValue);
  event.raise(7);
  EXPECT_EQ(seen, std::vector<int>{7});
  EXPECT_EQ(event.size(), 1u);
}

namespace {
// What a handler that subscribes while raised reads after it: a capture small enough to sit
// inside the function object (which a growing list moves), and one on the heap beside it.
struct Batch {
  Event<>* event = nullptr;
  int added = 0, nestedRaises = 0, sum = 0;
  engine::Subscription dropped;
  void subscribeMany() {
    for (int i = 0; i < 40; ++i) event->subscribe([this] { ++added; });
    dropped = event->subscribe([] { FAIL() << "removed in the raise that added it"; });
    // Removed before it was ever called, this one must not come back when the waiting additions
    // join the list.
    event->unsubscribe(dropped);
    if (nestedRaises++ == 0) event->raise();  // a raise inside a raise adds to the same batch
  }
};
}  // namespace

TEST(Event, HandlerThatSubscribesManyWhileRaisedKeepsItsOwnCapture) {
  for (bool large : {false, true}) {
    SCOPED_TRACE(large ? "capture on the heap" : "capture inside the function");
    Event<> event;
    Batch batch;
    batch.event = &event;
    std::array<int, 64> table{};
    std::iota(table.begin(), table.end(), 1);
    // Each reads its capture after subscribing.
    if (large)
      event.subscribe([b = &batch, table] {
        b->subscribeMany();
        b->sum += std::accumulate(table.begin(), table.end(), 0);
      });
    else
      event.subscribe([b = &batch] {
        b->subscribeMany();
        b->sum += 1;
      });
    event.raise();
    EXPECT_EQ(batch.sum, 2 * (large ? 2080 : 1)) << "run twice: once nested";
    EXPECT_EQ(batch.added, 0) << "added during a raise: called from the next one";
    EXPECT_EQ(event.size(), 81u);
    // Starting at 1 stops subscribeMany from nesting again, so one batch of 40 joins the 1 + 80
    // handlers already there, giving 121, while the 80 from the first raise run once each.
    batch.nestedRaises = 1;
    event.raise();
    EXPECT_EQ(batch.added, 80);
    EXPECT_EQ(event.size(), 121u);
  }
}

TEST(Event, HandlerThatThrowsLeavesTheEventWhole) {
  Event<> event;
  std::vector<int> seen;
  bool thrown = false;
  event.subscribe([&] {
    // The first call sees false, sets the flag and goes on to throw; later calls return here, so
    // the second raise can finish.
    if (std::exchange(thrown, true)) return;
    event.subscribe([&] { seen.push_back(2); });
    throw std::runtime_error("handler");
  });
  EXPECT_THROW(event.raise(), std::runtime_error);
  event.subscribe([&] { seen.push_back(3); });
  event.raise();
  EXPECT_EQ(seen, (std::vector<int>{2, 3})) << "the raise ended although a handler threw";
}

namespace {
struct Heard : engine::Component {
  int count = 0;
  void hear(int) { ++count; }
};
}  // namespace

TEST(Event, ComponentHeldWeaklyIsSkippedOnceDestroyedAndFoundAgainByPointer) {
  engine::Engine engine{engine::EngineOptions{}};
  Heard *kept = nullptr, *gone = nullptr, *left = nullptr;
  engine.scene().load([&](engine::Scene& s) {
    kept = &s.createObject("Kept").addComponent<Heard>();
    gone = &s.createObject("Gone").addComponent<Heard>();
    left = &s.createObject("Left").addComponent<Heard>();
  });
  Event<int> event;  // outlives what it calls, as a track's or the game's events do
  for (Heard* h : {kept, gone, left}) event.subscribe(engine::Ref<Heard>(h), &Heard::hear);
  event.unsubscribe(left, &Heard::hear);
  event.raise(1);
  engine.scene().destroy(gone->object());
  event.raise(2);  // destroyed this frame: already not called
  engine.runFrame(engine::kHeadlessFrame);
  event.raise(3);  // and its memory is gone now
  EXPECT_EQ(kept->count, 3);
  EXPECT_EQ(left->count, 0);
  // Only kept remains: left was unsubscribed and the entry of the destroyed gone was dropped.
  EXPECT_EQ(event.size(), 1u);
  EXPECT_FALSE(event.subscribe(engine::Ref<Heard>(nullptr), &Heard::hear));
}
