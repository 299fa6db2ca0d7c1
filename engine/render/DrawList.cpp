/*
 * Clears, merges and compares frame draw lists; comparison reads raw bytes, so the size checks
 * stop the build if a struct gains padding or a field.
 */
#include "engine/render/DrawList.h"

#include <cstring>

namespace engine {

namespace {

static_assert(sizeof(EffectVertex) == 9 * 4);
static_assert(sizeof(UiVertex) == 21 * 4);
static_assert(sizeof(MeshInstance) == 31 * 4);
static_assert(sizeof(Draw) == 21 * 4);
// The 44 is four spots of 11 floats: position, direction, colour, shape.
static_assert(sizeof(FrameLights) == (16 + 15 + 1 + 44) * 4);

template <class T>
bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  // An empty vector's data() may be null, which memcmp must not get.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

void DrawList::clear() {
  width = height = samples = 0;
  lights = FrameLights{};
  effects.clear();
  ui.clear();
  instances.clear();
  draws.clear();
}

void DrawList::add(const Draw& draw) {
  if (!draws.empty()) {
    Draw& last = draws.back();
    // A last draw with first 6, count 6 absorbs one with first 12, count 6, giving count 12.
    if (last.kind == draw.kind && last.mode == draw.mode && last.mesh == draw.mesh &&
        last.first + last.count == draw.first &&
        std::memcmp(&last.mvp, &draw.mvp, sizeof draw.mvp) == 0) {
      last.count += draw.count;
      return;
    }
  }
  draws.push_back(draw);
}

bool DrawList::operator==(const DrawList& other) const {
  // Bytewise, 0.0 and -0.0 differ, while identical NaNs match.
  return width == other.width && height == other.height && samples == other.samples &&
         std::memcmp(&lights, &other.lights, sizeof lights) == 0 &&
         sameBytes(draws, other.draws) && sameBytes(instances, other.instances) &&
         sameBytes(effects, other.effects) && sameBytes(ui, other.ui);
}

}  // namespace engine
