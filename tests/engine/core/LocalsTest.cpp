// The per-engine state of the layers above: one of each type per Locals, kept where it was made
// however many types come after it.
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "engine/core/Locals.h"

using engine::Locals;

namespace {

template <int N>
struct Numbered {
  int value = N;
};

// Takes the locals of 64 types, enough to grow the table several times, and the addresses the
// first look-up of each gave.
template <int... N>
std::array<const void*, sizeof...(N)> takeAll(Locals& locals, std::integer_sequence<int, N...>) {
  return {&locals.get<Numbered<N>>()...};
}

template <int... N>
void expectKept(Locals& locals, const std::array<const void*, sizeof...(N)>& first,
                std::integer_sequence<int, N...>) {
  size_t i = 0;
  (
      [&] {
        Numbered<N>& again = locals.get<Numbered<N>>();
        EXPECT_EQ(&again, first[i++]) << N;
        EXPECT_EQ(again.value, N);
      }(),
      ...);
}

}  // namespace

TEST(Locals, EachTypeHasOneThatStaysWhereItWasMadeAsTheTableGrows) {
  constexpr auto types = std::make_integer_sequence<int, 64>{};
  Locals locals;
  const auto first = takeAll(locals, types);
  for (size_t i = 0; i < first.size(); ++i)
    for (size_t j = 0; j < i; ++j) ASSERT_NE(first[i], first[j]) << i << " " << j;
  locals.get<Numbered<7>>().value = -7;
  EXPECT_EQ(locals.get<Numbered<7>>().value, -7);
  locals.get<Numbered<7>>().value = 7;
  expectKept(locals, first, types);
}

TEST(Locals, TwoShareNothing) {
  Locals a, b;
  a.get<Numbered<1>>().value = 10;
  EXPECT_NE(&a.get<Numbered<1>>(), &b.get<Numbered<1>>());
  EXPECT_EQ(b.get<Numbered<1>>().value, 1);
}
