#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <vector>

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
  self = event.subscribe([&] {
    seen.push_back(1);
    event.unsubscribe(self);
  });
  event.subscribe([&] { seen.push_back(2); });
  event.subscribe([&] { event.subscribe([&] { seen.push_back(9); }); });
  event.raise();
  EXPECT_EQ(seen, (std::vector<int>{1, 2})) << "added during a raise: called from the next one";
  seen.clear();
  event.raise();
  EXPECT_EQ(seen, (std::vector<int>{2, 9}));
}

TEST(Event, UnsubscribeByTheSameMemberFunction) {
  Event<int> event;
  std::vector<int> seen;
  Listener a{&seen}, b{&seen};
  event.subscribe(&a, &Listener::onValue);
  event.subscribe(&b, &Listener::onValue);
  event.unsubscribe(&a, &Listener::onValue);
  event.raise(7);
  EXPECT_EQ(seen, std::vector<int>{7});
  EXPECT_EQ(event.size(), 1u);
}
