#include "engine/core/InlineFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace engine {
namespace {

// A callable that answers where it lives, and counts its destructions through a shared counter.
template <std::size_t Bytes>
struct Probe {
  std::shared_ptr<int> destroyed = std::make_shared<int>(0);
  std::array<char, Bytes> padding{};
  bool moved = false;
  Probe() = default;
  Probe(Probe&& other) noexcept : destroyed(other.destroyed), padding(other.padding) {
    other.moved = true;
  }
  ~Probe() {
    if (!moved) ++*destroyed;
  }
  const void* operator()() const { return this; }
};

template <class F>
bool inside(const F& f, const void* p) {
  auto* begin = reinterpret_cast<const char*>(&f);
  auto* at = static_cast<const char*>(p);
  return at >= begin && at < begin + sizeof(F);
}

// A capture that fits lives in the callback itself and moves with it; a larger one lives on the
// heap and stays where it is. Either way it is destroyed exactly once, whether the callback is
// emptied, overwritten or goes out of scope.
TEST(InlineFunctionTest, SmallCapturesStayInPlaceAndEveryCaptureIsDestroyedOnce) {
  using F = InlineFunction<const void*(), 48>;
  auto run = [](auto probe, bool inPlace) {
    std::shared_ptr<int> destroyed = probe.destroyed;
    const std::string kind = inPlace ? "small" : "large";
    {
      F a = std::move(probe);
      EXPECT_EQ(inside(a, a()), inPlace) << kind;
      const void* before = a();
      F b = std::move(a);
      EXPECT_FALSE(a) << kind;
      EXPECT_EQ(inside(b, b()), inPlace) << kind;
      EXPECT_EQ(b() == before, !inPlace) << kind;  // the heap copy never moves
      EXPECT_EQ(*destroyed, 0) << kind;
      F c = [] { return static_cast<const void*>(nullptr); };
      c = std::move(b);  // the lambda goes, the probe arrives
      EXPECT_EQ(*destroyed, 0) << kind;
      c = nullptr;
      EXPECT_EQ(*destroyed, 1) << kind;
      EXPECT_FALSE(c) << kind;
      decltype(probe) again;
      again.destroyed = destroyed;
      c = std::move(again);  // dropped at the end of the scope
    }
    EXPECT_EQ(*destroyed, 2) << kind;
  };
  run(Probe<8>{}, true);
  run(Probe<64>{}, false);
}

// Move-only captures are fine; arguments and results pass through unchanged, references too.
TEST(InlineFunctionTest, CallsWithArgumentsAndMoveOnlyCaptures) {
  auto owned = std::make_unique<int>(5);
  InlineFunction<int(int, int&)> add = [p = std::move(owned)](int a, int& out) {
    out = a + *p;
    return out * 2;
  };
  int out = 0;
  EXPECT_EQ(add(3, out), 16);
  EXPECT_EQ(out, 8);

  // A void callback takes a callable that returns something, and drops it.
  int calls = 0;
  InlineFunction<void()> count = [&calls] { return ++calls; };
  count();
  EXPECT_EQ(calls, 1);
}

// Empty in every form std::function is: nothing given, a null function pointer, an empty
// std::function. Calling an empty one throws as std::function does, which the engine contains.
TEST(InlineFunctionTest, EmptyFormsReadFalseAndThrowWhenCalled) {
  int (*none)() = nullptr;
  InlineFunction<int()> cases[] = {InlineFunction<int()>{}, nullptr, none, std::function<int()>{}};
  for (auto& f : cases) {
    EXPECT_FALSE(f);
    EXPECT_THROW(f(), std::bad_function_call);
  }
  InlineFunction<int()> wrapped = std::function<int()>([] { return 7; });
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(wrapped(), 7);
}

}  // namespace
}  // namespace engine
