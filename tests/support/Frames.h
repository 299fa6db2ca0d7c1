#pragma once
// Headless frames for tests: a fixture that derives from FrameSteps<itself> and holds an
// `engine` (an Engine, or a pointer to one) gets frames(n) and seconds(s).
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace support {

inline void frames(engine::Engine& engine, int n, engine::Ticks length = engine::kHeadlessFrame) {
  for (int i = 0; i < n; ++i) engine.runFrame(length);
}

template <class Fixture>
struct FrameSteps {
  void frames(int n, engine::Ticks length = engine::kHeadlessFrame) {
    support::frames(running(), n, length);
  }
  // Whole frames of 1/60 s, to the nearest.
  void seconds(double s) { frames(int(s * 60.0 + 0.5)); }
  // Runs frames until `done` holds, at most `limit` seconds; false when it never did.
  template <class F>
  bool runUntil(F&& done, double limit) {
    for (int i = 0; i < int(limit * 60.0); ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }

 private:
  engine::Engine& running() { return of(static_cast<Fixture&>(*this).engine); }
  static engine::Engine& of(engine::Engine& engine) { return engine; }
  static engine::Engine& of(const std::unique_ptr<engine::Engine>& engine) { return *engine; }
};

}  // namespace support
