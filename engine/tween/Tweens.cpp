/*
 * Runs tweens from creation to removal, with their state spread over arrays that share one slot
 * index. A new tween waits on the ordered list stepped_; its first step takes the start value, and
 * later steps write eased values and call back. After each update, running tweens that call
 * nothing and share no object move into compact per-kind vectors, and whatever changes such a
 * tween must first bring it back through leaveLoop. Removal just marks a slot and raises its
 * generation, so old handles stop matching; the sweep at the end of update frees the slot for
 * reuse.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Below this angle (radians) a turn blends straight: the sines would lose their precision.
constexpr float kSmallTurn = 1e-3f;

// Exact at both ends: blend(a, b, 0) == a and blend(a, b, 1) == b.
template <class T>
T blend(T a, T b, float t) {
  return a * (1 - t) + b * t;
}

vec4 fromQuat(quat q) { return {q.x, q.y, q.z, q.w}; }
// The quaternion constructor takes w first, while the vectors here keep w last.
quat toQuat(vec4 v) { return quat(v.w, v.x, v.y, v.z); }

// The SplitMix64 generator: the state moves on by a fixed step and the result is a mix of it, so
// one seed gives one fixed sequence.
uint64_t splitmix(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
// Keeps the top 24 bits, which a float holds exactly, so the result lies in 0..1 with 1 itself
// excluded.
float unit(uint64_t& state) { return float(splitmix(state) >> 40) / float(1 << 24); }

// A height drawn evenly along z and an even angle around it give directions spread evenly over the
// sphere; two even angles would crowd the poles. Takes two draws from the state.
vec3 randomDirection(uint64_t& state) {
  float z = unit(state) * 2 - 1;
  float a = unit(state) * 2 * kPi;
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// The swing of a punch at eased progress e: `swings` half waves of falling height, the ones
// back past the start scaled by the elasticity.
float punchWave(float e, int swings, float elasticity) {
  // With 4 swings and elasticity 0.5, e = 0.375 gives s = 1.5: the middle of the second half wave,
  // at height 0.75 and on the far side, so the result is -0.375.
  float s = std::clamp(e, 0.0f, 1.0f) * float(swings);
  int k = int(s);
  if (k >= swings) return 0;
  float height = 1 - float(k) / float(swings);
  float side = k % 2 == 0 ? 1 : -elasticity;
  return height * side * std::sin(kPi * (s - float(k)));
}

// Truncates, with a floor of two: 10 per second over 0.25 s is 2.5 and gives 2. Callers divide by
// the count, so it must not reach 0.
int segmentsOf(int perSecond, float duration) {
  return std::max(2, int(float(perSecond) * duration));
}

}  // namespace

// Shakes draw from the engine's seed, so the same seed and the same order of shakes give the same
// motion.
Tweens::Tweens(Engine& engine)
    : engine_(engine), shakeSeed_(engine.options().seed ^ 0x7e3a1c5bull) {}

Tweens::~Tweens() = default;

// ---------------------------------------------------------------------------------------------
// Creation

Tween Tweens::create(Kind kind, Transform* t, float duration) {
  // Takes a freed slot first. Otherwise each parallel array grows by one element, as a slot index
  // must be valid in all of them.
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    slots_.emplace_back();
    params_.emplace_back(0.0f);
    ids_.emplace_back();
    links_.emplace_back();
    targetLinks_.emplace_back();
    extras_.emplace_back();
    setters_.emplace_back();
    started_.emplace_back();
    inLoop_.emplace_back(-1);
    // There can be no more free slots than slots, so with this room the sweep can hand slots back
    // without allocating.
    free_.reserve(slots_.capacity());
  }
  Slot& s = slots_[index];
  const uint32_t generation = s.generation;
  // Everything is reset except the generation, which remove has already raised; starting it over
  // would let handles to the slot's earlier tween match the new one.
  s = Slot{};
  s.generation = generation;
  s.stage = Stage::Waiting;
  s.kind = kind;
  // A negative duration counts as zero. Such a tween reaches its end on its first step after any
  // delay, before the division by the duration is evaluated.
  s.duration = std::max<Ticks>(0, toTicks(duration));
  s.transform = t;
  params_[index] = vec4(0.0f);
  ids_[index] = t ? &t->object() : nullptr;
  // Start numbers only grow, so appending keeps stepped_ sorted by them. rejoin searches the list
  // on that basis.
  started_[index] = starts_++;
  order_.push_back(index);
  stepped_.push_back(index);
  ++live_;
  if (t && !t->object().alive()) {
    // An object already destroyed is never moved: the tween ends before its first step.
    s.transform = nullptr;
    // This raises the generation past the one in the returned handle, so the handle reads as
    // inactive. The slot is not reused before a sweep, so what the callers still write into it
    // reaches no other tween.
    remove(index);
  } else if (t) {
    link(index, t->object());
  }
  return Tween(this, index, generation);
}

// The getter is not called here but when the tween begins, so the start value is the one found
// after any delay.
Tween Tweens::createValue(ValueGetter get, Setter set, vec4 end, float duration) {
  Tween tween = create(Kind::Value, nullptr, duration);
  slots_[tween.slot_].to = end;
  extras_[tween.slot_].get = std::move(get);
  setters_[tween.slot_] = std::move(set);
  return tween;
}

// Keeps the address of the float and reads and writes through it later, so the float must outlive
// the tween. Otherwise the tween has to be killed first, or given a target that is destroyed no
// later than the float.
Tween Tweens::floatTo(float& value, float end, float duration) {
  Tween tween = create(Kind::FloatRef, nullptr, duration);
  slots_[tween.slot_].to = vec4(end, 0, 0, 0);
  extras_[tween.slot_].value = &value;
  return tween;
}

Tween Tweens::move(Transform& t, vec3 to, float duration) {
  Tween tween = create(Kind::Position, &t, duration);
  slots_[tween.slot_].to = vec4(to, 0);
  return tween;
}
Tween Tweens::moveLocal(Transform& t, vec3 to, float duration) {
  Tween tween = create(Kind::LocalPosition, &t, duration);
  slots_[tween.slot_].to = vec4(to, 0);
  return tween;
}
// One axis is stored in the x component of both ends. Each step reads the other two axes afresh,
// so tweens on different axes of one transform can run together.
Tween Tweens::moveAxis(Transform& t, bool local, int axis, float to, float duration) {
  Tween tween = create(local ? Kind::LocalPosition : Kind::Position, &t, duration);
  Slot& s = slots_[tween.slot_];
  s.axis = int8_t(axis);
  s.to = vec4(to, 0, 0, 0);
  return tween;
}
Tween Tweens::moveX(Transform& t, float to, float d) { return moveAxis(t, false, 0, to, d); }
Tween Tweens::moveY(Transform& t, float to, float d) { return moveAxis(t, false, 1, to, d); }
Tween Tweens::moveZ(Transform& t, float to, float d) { return moveAxis(t, false, 2, to, d); }
Tween Tweens::moveLocalX(Transform& t, float to, float d) { return moveAxis(t, true, 0, to, d); }
Tween Tweens::moveLocalY(Transform& t, float to, float d) { return moveAxis(t, true, 1, to, d); }
Tween Tweens::moveLocalZ(Transform& t, float to, float d) { return moveAxis(t, true, 2, to, d); }

Tween Tweens::rotate(Transform& t, quat to, float duration) {
  Tween tween = create(Kind::Rotation, &t, duration);
  // prepareTurn takes the dot product of start and end as a cosine, which holds for unit
  // quaternions.
  slots_[tween.slot_].to = fromQuat(glm::normalize(to));
  return tween;
}
Tween Tweens::rotate(Transform& t, vec3 eulerDegrees, float duration) {
  return rotate(t, fromEuler(eulerDegrees), duration);
}
Tween Tweens::rotateLocal(Transform& t, vec3 eulerDegrees, float duration) {
  Tween tween = create(Kind::LocalRotation, &t, duration);
  slots_[tween.slot_].to = fromQuat(fromEuler(eulerDegrees));
  return tween;
}
// The end holds the point and the parameter the up vector until the tween begins; begin then
// replaces the point with a rotation. The aim is fixed from there, even if the object moves later.
Tween Tweens::lookAt(Transform& t, vec3 point, float duration, vec3 up) {
  Tween tween = create(Kind::LookAt, &t, duration);
  slots_[tween.slot_].to = vec4(point, 0);
  params_[tween.slot_] = vec4(up, 0);
  return tween;
}

Tween Tweens::scale(Transform& t, vec3 to, float duration) {
  Tween tween = create(Kind::Scale, &t, duration);
  slots_[tween.slot_].to = vec4(to, 0);
  return tween;
}
Tween Tweens::scale(Transform& t, float to, float duration) { return scale(t, vec3(to), duration); }

// The parameter carries the number of half waves in x and the elasticity in y, while the end slot
// holds the amount rather than a destination. A punch returns to its start value.
Tween Tweens::punch(Kind kind, Transform& t, vec3 amount, float duration, int vibrato,
                    float elasticity) {
  Tween tween = create(kind, &t, duration);
  slots_[tween.slot_].to = vec4(amount, 0);
  params_[tween.slot_] =
      vec4(float(segmentsOf(vibrato, duration)), std::clamp(elasticity, 0.0f, 1.0f), 0, 0);
  return tween;
}
Tween Tweens::punchPosition(Transform& t, vec3 p, float d, int vibrato, float elasticity) {
  return punch(Kind::PunchPosition, t, p, d, vibrato, elasticity);
}
Tween Tweens::punchScale(Transform& t, vec3 p, float d, int vibrato, float elasticity) {
  return punch(Kind::PunchScale, t, p, d, vibrato, elasticity);
}
Tween Tweens::punchRotation(Transform& t, vec3 p, float d, int vibrato, float elasticity) {
  return punch(Kind::PunchRotation, t, p, d, vibrato, elasticity);
}

// The parameter holds the height of each arc in x and the number of arcs in y. At least one arc is
// kept, as a count of zero would leave a flat slide.
Tween Tweens::jump(Transform& t, vec3 end, float power, int numJumps, float duration) {
  Tween tween = create(Kind::Jump, &t, duration);
  slots_[tween.slot_].to = vec4(end, 0);
  params_[tween.slot_] = vec4(power, float(std::max(1, numJumps)), 0, 0);
  return tween;
}

Tween Tweens::shakePosition(Transform& t, float duration, vec3 strength, ShakeOptions options) {
  Tween tween = create(Kind::Shake, &t, duration);
  slots_[tween.slot_].to = vec4(strength, 0);
  options.randomness = std::clamp(options.randomness, 0.0f, 180.0f);
  Shake& k = extras_[tween.slot_].shake;
  k = Shake{};
  k.options = options;
  // Each shake gets its own generator, seeded by one draw from the shared one. Its path then does
  // not depend on how its steps interleave with those of other shakes.
  k.rng = splitmix(shakeSeed_);
  return tween;
}
Tween Tweens::shakePosition(Transform& t, float duration, float strength, ShakeOptions options) {
  return shakePosition(t, duration, vec3(strength), options);
}

// ---------------------------------------------------------------------------------------------
// Running

bool Tweens::guardAlive(uint32_t index) const { return !slots_[index].targetGone; }

// Takes the start value. The getter of a value tween is user code: it may end the tween (so may
// its throwing), and after it the slot is read afresh.
void Tweens::begin(uint32_t index) {
  Slot& s = slots_[index];
  // Set before any getter runs: if the getter completes or kills its own tween the stage changes
  // again, and the check after the call sees it.
  s.stage = Stage::Running;
  const bool relative = extras_[index].relative;
  Transform* t = s.transform;
  switch (s.kind) {
    case Kind::Position:
    case Kind::LocalPosition: {
      vec3 now = s.kind == Kind::Position ? t->position() : t->localPosition();
      // For a single axis the value goes into x, where the end value was put, so the relative sum
      // and the blend need no case of their own.
      s.from = s.axis < 0 ? vec4(now, 0) : vec4(now[s.axis], 0, 0, 0);
      if (relative) s.to += s.from;
      break;
    }
    case Kind::Rotation:
    case Kind::LocalRotation: {
      quat now = s.kind == Kind::Rotation ? t->rotation() : t->localRotation();
      s.from = fromQuat(now);
      // The offset is multiplied on the right, so it turns about the object's own axes as they
      // stand at the start.
      if (relative) s.to = fromQuat(glm::normalize(now * toQuat(s.to)));
      prepareTurn(s, params_[index]);
      break;
    }
    case Kind::LookAt: {
      quat now = t->rotation();
      s.from = fromQuat(now);
      vec3 dir = vec3(s.to) - t->position();
      // A point closer than about a millionth of a unit gives no usable direction, so the current
      // rotation is kept. The up vector is read here, before prepareTurn overwrites z and w of the
      // same parameter.
      s.to = fromQuat(glm::dot(dir, dir) > 1e-12f ? lookRotation(dir, vec3(params_[index])) : now);
      prepareTurn(s, params_[index]);
      break;
    }
    case Kind::Scale:
      s.from = vec4(t->localScale(), 0);
      if (relative) s.to += s.from;
      break;
    case Kind::PunchPosition: s.from = vec4(t->localPosition(), 0); break;
    case Kind::PunchScale: s.from = vec4(t->localScale(), 0); break;
    case Kind::PunchRotation: s.from = fromQuat(t->localRotation()); break;
    case Kind::Jump:
      s.from = vec4(t->position(), 0);
      if (relative) s.to += s.from;
      break;
    case Kind::Shake:
      s.from = vec4(t->localPosition(), 0);
      // Segment -1 makes the first step enter segment 0 and draw a direction, and the zero
      // waypoint makes the path leave from the start position without a jump.
      extras_[index].shake.segment = -1;
      extras_[index].shake.wayTo = vec3(0);
      break;
    case Kind::FloatRef:
      s.from = vec4(*extras_[index].value, 0, 0, 0);
      if (relative) s.to += s.from;
      break;
    case Kind::Value: {
      vec4 now{0.0f};
      const uint32_t generation = s.generation;
      bool ok = false;
      contain(nullptr, "tween getter", [&] {
        now = extras_[index].get();
        ok = true;
      });
      // The getter may have started tweens and so moved the slots, which makes s unusable from
      // here on. Only the index and the saved generation can tell whether this tween still exists.
      if (!same(index, generation) || slots_[index].stage != Stage::Running) return;
      if (!ok) return remove(index);
      Slot& v = slots_[index];
      v.from = now;
      if (relative) v.to += v.from;
      break;
    }
  }
}

// The rotation start/end are put on the same hemisphere and their angle and its reciprocal sine
// are kept at the start, so that each step costs two sines instead of a full slerp.
void Tweens::prepareTurn(Slot& s, vec4& param) {
  vec4 a = s.from, b = s.to;
  float c = glm::dot(a, b);
  // A quaternion and its negative are the same rotation. Flipping the end when the dot product is
  // negative picks the shorter way round.
  if (c < 0) {
    s.to = b = -b;
    c = -c;
  }
  // Rounding can lift the dot product slightly above 1, where acos has no result. The angle is
  // half that of the turn: 90 degrees gives about 0.785 here and a reciprocal sine of about 1.414.
  param.w = std::acos(std::min(c, 1.0f));
  param.z = param.w < kSmallTurn ? 0.0f : 1 / std::sin(param.w);
}

// Not normalised here: the transform's rotation setters normalise what they are given.
quat Tweens::turn(const Slot& s, vec4 param, float e) {
  const float angle = param.w;
  if (angle < kSmallTurn) return toQuat(blend(s.from, s.to, e));
  // The weights also hold for e outside 0..1, so a back or elastic ease swings past the end along
  // the same arc.
  return toQuat((s.from * std::sin((1 - e) * angle) + s.to * std::sin(e * angle)) * param.z);
}

// Moves along straight lines between random waypoints, one per segment. The parameter keeps the
// last direction and k the current segment with its two ends, so calls must come with progress
// that does not go back.
vec3 Tweens::shakeOffset(const Slot& s, vec4& param, Shake& k, float progress) {
  if (progress >= 1) return vec3(0);
  const int n = segmentsOf(k.options.vibrato, float(toSeconds(s.duration)));
  // With 10 segments, a progress of 0.35 is position 3.5: segment 3, half way along. The cap keeps
  // rounding near the end from naming a segment past the last.
  const int segment = std::min(n - 1, int(progress * float(n)));
  const vec3 strength = vec3(s.to);
  // A long frame may skip segments, but their waypoints are still drawn one by one. The path is
  // thus the same whatever the frame rate.
  while (k.segment < segment) {
    ++k.segment;
    k.wayFrom = k.wayTo;
    const int point = k.segment + 1;  // the waypoint this segment heads for; the last is 0
    if (point >= n) {
      k.wayTo = vec3(0);
      continue;
    }
    vec3 dir = vec3(param);
    if (k.segment == 0) {
      dir = randomDirection(k.rng);
    } else {
      // Turn the reverse of the last direction by up to the randomness, about a random axis.
      float limit = k.options.randomness * (k.options.mode == ShakeRandomness::Full ? 1.0f : 0.25f);
      // The axis is perpendicular to the last direction, so the angle is the full deviation from
      // its reverse. If the random direction is nearly parallel the axis vanishes and the plain
      // reverse is used. Both draws are made either way, which keeps the sequence in step.
      vec3 axis = glm::cross(dir, randomDirection(k.rng));
      float angle = glm::radians(limit) * unit(k.rng);
      dir = -dir;
      if (glm::dot(axis, axis) > 1e-8f) dir = glm::angleAxis(angle, glm::normalize(axis)) * dir;
    }
    param = vec4(dir, 0);
    // With fadeOut and 10 segments, waypoint 5 lies at half strength.
    float fade = k.options.fadeOut ? 1 - float(point) / float(n) : 1.0f;
    k.wayTo = dir * strength * fade;
  }
  float within = progress * float(n) - float(segment);
  vec3 offset = blend(k.wayFrom, k.wayTo, std::clamp(within, 0.0f, 1.0f));
  return k.options.snapping ? glm::round(offset) : offset;
}

// Writes the value at `progress` (0..1); false when a setter threw.
bool Tweens::apply(uint32_t index, float progress) {
  // The end value is written as stored instead of being blended, so it is exact whatever the ease
  // returns at 1. Only the Value kind calls a stored setter, and nothing is read from s after that
  // call.
  Slot& s = slots_[index];
  const bool end = progress >= 1;
  const float e = end ? 1.0f : evaluate(s.ease, progress);
  Transform* t = s.transform;
  switch (s.kind) {
    case Kind::Position:
    case Kind::LocalPosition: {
      const bool world = s.kind == Kind::Position;
      vec3 v;
      if (s.axis < 0) {
        v = end ? vec3(s.to) : blend(vec3(s.from), vec3(s.to), e);
      } else {
        // Read at each step so that only the tweened component is replaced and changes made
        // elsewhere to the other two survive.
        v = world ? t->position() : t->localPosition();
        v[s.axis] = end ? s.to.x : blend(s.from.x, s.to.x, e);
      }
      world ? t->setPosition(v) : t->setLocalPosition(v);
      break;
    }
    case Kind::Rotation:
    case Kind::LocalRotation:
    case Kind::LookAt: {
      quat q = end ? toQuat(s.to) : turn(s, params_[index], e);
      s.kind == Kind::LocalRotation ? t->setLocalRotation(q) : t->setRotation(q);
      break;
    }
    case Kind::Scale:
      t->setLocalScale(end ? vec3(s.to) : blend(vec3(s.from), vec3(s.to), e));
      break;
    case Kind::PunchPosition:
    case Kind::PunchScale:
    case Kind::PunchRotation: {
      const vec4 p = params_[index];
      // The offset at the end is exactly zero, so position, scale or rotation comes back to the
      // start value without drift.
      vec3 offset = end ? vec3(0) : vec3(s.to) * punchWave(e, int(p.x), p.y);
      if (s.kind == Kind::PunchPosition) t->setLocalPosition(vec3(s.from) + offset);
      else if (s.kind == Kind::PunchScale) t->setLocalScale(vec3(s.from) + offset);
      else t->setLocalRotation(end ? toQuat(s.from) : toQuat(s.from) * fromEuler(offset));
      break;
    }
    case Kind::Jump: {
      if (end) {
        t->setPosition(vec3(s.to));
        break;
      }
      vec3 v = blend(vec3(s.from), vec3(s.to), e);
      const vec4 p = params_[index];
      // With two jumps of height 3, e = 0.25 gives phase 0.5 and f = 0.5, the top of the first
      // arc: 3 * 4 * 0.25 = 3 above the line. Taking the floor keeps f within 0..1 even when an
      // ease dips below 0.
      float phase = e * p.y;
      float f = phase - std::floor(phase);
      v.y += p.x * 4 * f * (1 - f);
      t->setPosition(v);
      break;
    }
    case Kind::Shake:
      // An even pace: the waypoints are drawn in order, so the ease does not apply.
      t->setLocalPosition(vec3(s.from) + shakeOffset(s, params_[index], extras_[index].shake, progress));
      break;
    case Kind::FloatRef:
      *extras_[index].value = end ? s.to.x : blend(s.from.x, s.to.x, e);
      break;
    case Kind::Value: {
      const vec4 v = end ? s.to : blend(s.from, s.to, e);
      // Called in place: the setters never move, and no setter can replace itself.
      Setter& set = setters_[index];
      // Stays false unless the setter returns normally; play then removes the tween without its
      // callbacks.
      bool ok = false;
      contain(nullptr, "tween setter", [&] {
        set(v);
        ok = true;
      });
      return ok;
    }
  }
  return true;
}

// Runs one callback of a tween, which may start, change or end tweens, this one included. The
// reference to the callback is used again afterwards, so extras_ has to keep its elements in place
// while it grows.
void Tweens::call(uint32_t index, Callback which) {
  const bool update = which == Callback::Update;
  Extras& x = extras_[index];
  TweenCallback& callback = update ? x.onUpdate : x.onComplete;
  if (!callback) return;
  // Moved out while it runs, so that a callback that replaces itself does not free itself.
  TweenCallback f = std::move(callback);
  const uint32_t generation = slots_[index].generation;
  const Component* who =
      x.targetGuard == Guard::Component ? static_cast<const Component*>(x.target) : nullptr;
  // While this is set, advance skips the tween and finish ends it without further callbacks, so a
  // callback cannot re-enter itself through its own tween.
  slots_[index].inCallback = true;
  contain(who, update ? "tween update" : "tween completion", f);
  slots_[index].inCallback = false;
  // Put back unless the callback replaced or cleared itself, or ended its tween.
  const Slot& s = slots_[index];
  // After the move the stored callback is empty, so a filled one means that the callback installed
  // a successor, and a cleared flag means that it removed itself. In both cases the old one is
  // dropped.
  if (same(index, generation) && (update ? s.hasUpdate : s.hasComplete) && !callback)
    callback = std::move(f);
}

// Writes the value at `progress` and, when asked, calls back; at the end the tween is done and,
// unless kept alive, removed. User code may start tweens (the slots move) or kill or complete
// this one, so the slot is read afresh after every call out.
void Tweens::play(uint32_t index, float progress, bool callbacks) {
  const uint32_t generation = slots_[index].generation;
  const bool end = progress >= 1;
  // Marked before user code runs, so a setter or callback that completes this tween again finds
  // nothing left to finish, and the end is played once.
  if (end) slots_[index].stage = Stage::Done;
  const bool ok = apply(index, progress);
  if (!same(index, generation)) return;
  if (!ok) return remove(index);
  // The update callback comes before completion, and the tween is checked in between because the
  // first may have killed it.
  if (callbacks && slots_[index].hasUpdate) call(index, Callback::Update);
  if (!end || !same(index, generation)) return;
  if (callbacks && slots_[index].hasComplete) call(index, Callback::Complete);
  if (same(index, generation) && !slots_[index].keepAlive) remove(index);
}

void Tweens::advance(uint32_t index, Ticks dt) {
  Slot& s = slots_[index];
  if ((s.stage != Stage::Running && s.stage != Stage::Waiting) || s.inCallback) return;
  // Checked before the test for frozen time, so a tween whose target is gone ends even while the
  // clock stands still.
  if (!guardAlive(index)) return remove(index);
  if (dt <= 0) return;  // frozen time moves nothing and calls nothing
  s.run += dt;
  // A delay is held as negative run time. With -10 ticks left and a step of 16 the tween begins 6
  // ticks in, so the part of the frame past the delay is not lost.
  if (s.run < 0) return;
  if (s.stage == Stage::Waiting) {
    const uint32_t generation = s.generation;
    begin(index);
    if (!same(index, generation) || slots_[index].stage != Stage::Running) return;
  }
  const Slot& now = slots_[index];
  // Whole ticks decide the end, so it lands exactly on its frame.
  play(index, now.run >= now.duration ? 1.0f : float(now.run) / float(now.duration), true);
}

// Ends a tween at its end value now. leaveLoop comes first because the steps after it work on the
// slot, while a looped tween's time is in its record.
void Tweens::finish(uint32_t index, bool withCallbacks) {
  leaveLoop(index);
  Slot& s = slots_[index];
  if (s.stage != Stage::Running && s.stage != Stage::Waiting) return;
  if (!guardAlive(index)) return remove(index);
  // Completed from inside its own update callback, a tween ends on its end value without
  // calling back again.
  const bool callbacks = withCallbacks && !s.inCallback;
  if (s.stage == Stage::Waiting) {
    const uint32_t generation = s.generation;
    // A waiting tween still needs its start value: relative ends are worked out from it, and the
    // end of a punch or shake is that very value.
    begin(index);
    if (!same(index, generation) || slots_[index].stage != Stage::Running) return;
  }
  play(index, 1, callbacks);
}

// Ends a tween without callbacks, and does nothing if it has already ended. The index stays in
// order_ and in the object's and target's lists until the sweep, so a walk over them is not
// disturbed.
void Tweens::remove(uint32_t index) {
  Slot& s = slots_[index];
  if (s.stage == Stage::Gone) return;
  if (inLoop_[index] >= 0) dropFromLoop(index);
  s.stage = Stage::Gone;
  // Zero is skipped on wraparound, as it is the generation of an empty handle.
  if (++s.generation == 0) s.generation = 1;
  --live_;
  ++pendingRemovals_;
}

// Frees the slots of removed tweens. Only the frame's update sweeps, when no callback and no
// walk over the order is on the stack.
void Tweens::sweep() {
  // Compacts order_ in place, which keeps the start order of the tweens that remain.
  if (pendingRemovals_ == 0) return;
  size_t kept = 0;
  for (uint32_t index : order_) {
    if (slots_[index].stage != Stage::Gone) {
      order_[kept++] = index;
      continue;
    }
    // Both lists must let go before the index becomes free; a new tween in the slot would
    // otherwise overwrite links that its neighbours still follow.
    if (extras_[index].targetLinked) unlinkTarget(index);
    // Resetting these also releases what the callbacks, getter and setter captured.
    extras_[index] = Extras{};
    setters_[index] = nullptr;
    if (Transform* t = slots_[index].transform) unlink(index, t->object());
    slots_[index].transform = nullptr;
    free_.push_back(index);
  }
  order_.resize(kept);
  pendingRemovals_ = 0;
}

void Tweens::update() {
  // A callback that calls update again is turned away, since a nested sweep could free slots that
  // the outer walk is still using.
  if (updating_) return;
  updating_ = true;
  const Ticks now = engine_.time().scaledTicks();
  const Ticks dt = now - lastUpdate_;
  // Stored before any step: runOf measures looped tweens against this time, so a callback asking
  // for elapsed time gets this frame's value.
  lastUpdate_ = now;
  if (dt > 0) {  // frozen time moves nothing
    auto glide = [](const Glide& g, float e, bool end) {
      return end ? g.to : blend(g.from, g.to, e);
    };
    auto turn = [](const Turn& r, float e, bool end) {
      if (end) return toQuat(r.to);
      if (r.angle < kSmallTurn) return toQuat(blend(r.from, r.to, e));
      return toQuat((r.from * std::sin((1 - e) * r.angle) + r.to * std::sin(e * r.angle)) *
                    r.inverseSine);
    };
    // On an object without a parent the world value is the local one, which is written in place.
    runLoop(moves_, now, [&](const Glide& g, float e, bool end) {
      if (g.t->parent()) g.t->setPosition(glide(g, e, end));
      else g.t->setLocalPosition(glide(g, e, end));
    });
    runLoop(localMoves_, now, [&](const Glide& g, float e, bool end) {
      g.t->setLocalPosition(glide(g, e, end));
    });
    runLoop(scales_, now, [&](const Glide& g, float e, bool end) {
      g.t->setLocalScale(glide(g, e, end));
    });
    runLoop(turns_, now, [&](const Turn& r, float e, bool end) {
      if (r.t->parent()) r.t->setRotation(turn(r, e, end));
      else r.t->setLocalRotation(turn(r, e, end));
    });
    runLoop(localTurns_, now, [&](const Turn& r, float e, bool end) {
      r.t->setLocalRotation(turn(r, e, end));
    });
    runLoop(fades_, now, [](const Fade& f, float e, bool end) {
      *f.value = end ? f.to : blend(f.from, f.to, e);
    });
  }
  const size_t count = stepped_.size();  // tweens started by callbacks wait for the next frame
  for (size_t i = 0; i < count; ++i) advance(stepped_[i], dt);
  // Cleared before settling, because rejoin would otherwise queue the waiting indices again
  // instead of inserting them. Settling precedes the sweep so that no freed index stays in
  // stepped_, where a reused slot would then be listed twice.
  updating_ = false;
  settleStepped();
  sweep();
}

// ---------------------------------------------------------------------------------------------
// The kinds' own loops

Tweens::Loop Tweens::loopOf(Kind kind) {
  switch (kind) {
    case Kind::Position: return kMoves;
    case Kind::LocalPosition: return kLocalMoves;
    case Kind::Scale: return kScales;
    case Kind::Rotation:
    case Kind::LookAt: return kTurns;
    case Kind::LocalRotation: return kLocalTurns;
    case Kind::FloatRef: return kFades;
    default: return kNone;
  }
}

// A running tween that calls nothing and shares its object with no other tween, whose step
// therefore reads and writes nothing another tween's step or callback could see in between.
bool Tweens::mayLoop(uint32_t index) const {
  const Slot& s = slots_[index];
  // A waiting tween is refused because it has no start value yet, and a single-axis one because
  // the records have no place for an axis.
  if (s.stage != Stage::Running || s.inCallback || s.hasUpdate || s.hasComplete ||
      s.targetGone || s.axis >= 0)
    return false;
  const Loop loop = loopOf(s.kind);
  if (loop == kNone) return false;
  if (loop == kFades) return true;
  if (!s.transform) return false;
  const Link& l = links_[index];
  // Either link set means that another tween, perhaps ended but not yet swept, is listed on the
  // object.
  if (l.prev >= 0 || l.next >= 0) return false;
  // A world-space write reads the parent, which another tween may be moving.
  return (loop != kMoves && loop != kTurns) || !s.transform->parent();
}

void Tweens::enterLoop(uint32_t index, Ticks now) {
  const Slot& s = slots_[index];
  // Storing the origin spares a write per step. At time 1000 with 40 ticks run the origin is 960,
  // and at 1016 the run time comes out as 56.
  const Ticks origin = now - s.run;
  const vec4 p = params_[index];
  auto glide = [&](std::vector<Glide>& v) {
    // The record copies the ends and the ease, so changing them in the slot has no effect until
    // the tween leaves the loop.
    v.push_back({s.transform, vec3(s.from), vec3(s.to), origin, s.duration, index, s.ease});
    inLoop_[index] = int32_t(v.size() - 1);
  };
  auto turn = [&](std::vector<Turn>& v) {
    v.push_back({s.transform, s.from, s.to, p.w, p.z, origin, s.duration, index, s.ease});
    inLoop_[index] = int32_t(v.size() - 1);
  };
  switch (loopOf(s.kind)) {
    case kMoves: glide(moves_); break;
    case kLocalMoves: glide(localMoves_); break;
    case kScales: glide(scales_); break;
    case kTurns: turn(turns_); break;
    case kLocalTurns: turn(localTurns_); break;
    case kFades:
      fades_.push_back(
          {extras_[index].value, s.from.x, s.to.x, origin, s.duration, index, s.ease});
      inLoop_[index] = int32_t(fades_.size() - 1);
      break;
    default: break;
  }
}

void Tweens::dropFromLoop(uint32_t index) {
  const int32_t at = inLoop_[index];
  if (at < 0) return;
  auto drop = [&](auto& v) {
    // The last record fills the gap and its tween is told the new place. If the dropped record is
    // itself the last, this is harmless, since its place is set to -1 at the end.
    v.at(size_t(at)) = v.back();
    inLoop_[v[size_t(at)].index] = at;
    v.pop_back();
  };
  switch (loopOf(slots_[index].kind)) {
    case kMoves: drop(moves_); break;
    case kLocalMoves: drop(localMoves_); break;
    case kScales: drop(scales_); break;
    case kTurns: drop(turns_); break;
    case kLocalTurns: drop(localTurns_); break;
    case kFades: drop(fades_); break;
    default: break;
  }
  inLoop_[index] = -1;
}

// The slot's run time goes stale while a tween is in a loop, so it is rebuilt from the record. The
// last update counts, not the current clock, just as for tweens on the ordered list.
Ticks Tweens::runOf(uint32_t index) const {
  const int32_t at = inLoop_[index];
  if (at < 0) return slots_[index].run;
  auto origin = [&](const auto& v) { return v.at(size_t(at)).origin; };
  switch (loopOf(slots_[index].kind)) {
    case kMoves: return lastUpdate_ - origin(moves_);
    case kLocalMoves: return lastUpdate_ - origin(localMoves_);
    case kScales: return lastUpdate_ - origin(scales_);
    case kTurns: return lastUpdate_ - origin(turns_);
    case kLocalTurns: return lastUpdate_ - origin(localTurns_);
    case kFades: return lastUpdate_ - origin(fades_);
    default: return slots_[index].run;
  }
}

void Tweens::leaveLoop(uint32_t index) {
  if (inLoop_[index] < 0) return;
  // Read before the drop, which destroys the record holding the origin.
  slots_[index].run = runOf(index);
  dropFromLoop(index);
  rejoin(index);
}

// Back into the ordered list at its start position; during the list's walk, after it.
void Tweens::rejoin(uint32_t index) {
  // Inserting now would shift the entries being walked and could step a tween twice or skip one.
  // The loops ran before the walk, so the queued tween has already had its step for this frame.
  if (updating_) return rejoining_.push_back(index);
  auto at = std::lower_bound(stepped_.begin(), stepped_.end(), started_[index],
                             [&](uint32_t i, uint64_t start) { return started_[i] < start; });
  stepped_.insert(at, index);
}

// After the ordered walk: ended tweens leave the list, and those that may now run in their
// kind's loop move there.
void Tweens::settleStepped() {
  size_t kept = 0;
  for (uint32_t index : stepped_) {
    if (slots_[index].stage == Stage::Gone) continue;
    // Tested anew after each update, so a tween joins its loop once its callbacks are cleared or
    // its object is no longer shared.
    if (mayLoop(index)) {
      enterLoop(index, lastUpdate_);
      continue;
    }
    stepped_[kept++] = index;
  }
  stepped_.resize(kept);
  // These are inserted after the pass above, so they remain on the ordered list for at least one
  // more update.
  for (uint32_t index : rejoining_)
    if (slots_[index].stage != Stage::Gone) rejoin(index);
  rejoining_.clear();
}

template <class Record, class Write>
void Tweens::runLoop(std::vector<Record>& records, Ticks now, Write write) {
  // The targets lie where their objects were made: fetched a few steps before their own, as
  // the step would otherwise wait for each in turn.
  constexpr size_t kAhead = 8;
  // The index moves on only when a record stays. When one ends, another takes its place and must
  // be stepped there.
  for (size_t i = 0; i < records.size();) {
    if (i + kAhead < records.size()) {
      if constexpr (std::is_same_v<Record, Fade>) __builtin_prefetch(records[i + kAhead].value, 1);
      else __builtin_prefetch(records[i + kAhead].t, 1);
    }
    const Record& r = records[i];
    const Ticks run = now - r.origin;
    // Whole ticks decide the end, so it lands exactly on its frame.
    const float progress = run >= r.duration ? 1.0f : float(run) / float(r.duration);
    if (progress < 1) {
      write(r, evaluate(r.ease, progress), false);
      ++i;
      continue;
    }
    write(r, 1.0f, true);
    // Copied first, because the drop overwrites or destroys the record that r refers to.
    const uint32_t index = r.index;
    dropFromLoop(index);  // the last record moves into this place
    Slot& s = slots_[index];
    s.run = run;
    s.stage = Stage::Done;
    // No callbacks are due here, as mayLoop admits no tween that has one. A kept-alive tween stays
    // as done, in neither the loop nor the ordered list.
    if (!s.keepAlive) remove(index);
  }
}

// ---------------------------------------------------------------------------------------------
// By target

int Tweens::killId(const void* id) {
  int n = 0;
  for (uint32_t index : order_)
    if (slots_[index].stage != Stage::Gone && ids_[index] == id) remove(index), ++n;
  return n;
}

int Tweens::completeId(const void* id, bool withCallbacks) {
  int n = 0;
  // By index over the count taken first: completion callbacks may start tweens.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    uint32_t index = order_[i];
    // Finished tweens kept alive are passed over and not counted, as are those that an earlier
    // callback in this walk has killed.
    const Stage stage = slots_[index].stage;
    if ((stage != Stage::Running && stage != Stage::Waiting) || ids_[index] != id) continue;
    finish(index, withCallbacks);
    ++n;
  }
  return n;
}

int Tweens::countId(const void* id) const {
  int n = 0;
  for (uint32_t index : order_) n += slots_[index].stage != Stage::Gone && ids_[index] == id;
  return n;
}

// Puts the tween at the head of its object's list. With company on the object the order of writes
// matters, which the separate loops cannot keep.
void Tweens::link(uint32_t index, Object& object) {
  // A second tween on the object: the ones already there step in start order again.
  if (int32_t* first = heads_.find(&object))
    for (int32_t i = *first; i >= 0; i = links_.at(size_t(i)).next) leaveLoop(uint32_t(i));
  int32_t& head = heads_.at(&object);
  links_[index] = {-1, head};
  if (head >= 0) links_.at(size_t(head)).prev = int32_t(index);
  head = int32_t(index);
}

// A tween left alone by this moves to its loop one update later, because the sweep that unlinks
// comes after the settling.
void Tweens::unlink(uint32_t index, Object& object) {
  int32_t* head = heads_.find(&object);
  if (!head) return;
  const Link l = links_[index];
  if (l.prev >= 0) links_.at(size_t(l.prev)).next = l.next;
  else *head = l.next;
  if (l.next >= 0) links_.at(size_t(l.next)).prev = l.prev;
  if (*head < 0) heads_.erase(&object);
}

void Tweens::objectDestroyed(Object& object) {
  // Tweens aimed at the object as target are marked first; those that move its transform are then
  // removed outright, whatever their target, and without callbacks.
  targetDestroyed(&object);
  int32_t* head = heads_.find(&object);
  if (!head) return;
  // Slots already ended but not yet swept let go of the object too.
  for (int32_t index = *head; index >= 0;) {
    Slot& s = slots_.at(size_t(index));
    remove(uint32_t(index));
    // Cleared so that the sweep does not reach for the destroyed object through it.
    s.transform = nullptr;
    index = links_[size_t(index)].next;
  }
  heads_.erase(&object);
}

// A transform stands for its object, so both name the same tweens. A component finds only tweens
// given to it with setTarget.
int Tweens::kill(const Transform& t) { return killId(&t.object()); }
int Tweens::kill(const Object& o) { return killId(&o); }
int Tweens::kill(const Component& c) { return killId(&c); }
int Tweens::complete(const Transform& t, bool cb) { return completeId(&t.object(), cb); }
int Tweens::complete(const Object& o, bool cb) { return completeId(&o, cb); }
int Tweens::complete(const Component& c, bool cb) { return completeId(&c, cb); }
int Tweens::count(const Transform& t) const { return countId(&t.object()); }
int Tweens::count(const Object& o) const { return countId(&o); }
int Tweens::count(const Component& c) const { return countId(&c); }
// Counts every tween not yet removed, including waiting ones and finished ones that are kept
// alive.
int Tweens::running() const { return live_; }

int Tweens::killAll() {
  int n = 0;
  for (uint32_t index : order_)
    if (slots_[index].stage != Stage::Gone) remove(index), ++n;
  return n;
}

// Changes the id and the guard but not the link to the moved object, whose destruction still ends
// the tween.
void Tweens::setTarget(uint32_t index, const void* id, Guard guard, bool targetAlive) {
  leaveLoop(index);
  ids_[index] = id;
  // Must come before the new target is stored, since unlinkTarget finds the old list through the
  // stored one.
  if (extras_[index].targetLinked) unlinkTarget(index);
  Extras& x = extras_[index];
  x.targetGuard = guard;
  x.target = id;
  // A target already destroyed is not linked, as no notice of its end would come; the mark ends
  // the tween at its next step.
  slots_[index].targetGone = !targetAlive;
  if (targetAlive) linkTarget(index);
}

// A second set of links, apart from those of the moved object, because a tween can be in both
// lists at once.
void Tweens::linkTarget(uint32_t index) {
  Extras& x = extras_[index];
  int32_t& head = guarded_.at(x.target);
  targetLinks_[index] = {-1, head};
  if (head >= 0) targetLinks_.at(size_t(head)).prev = int32_t(index);
  head = int32_t(index);
  x.targetLinked = true;
}

void Tweens::unlinkTarget(uint32_t index) {
  Extras& x = extras_[index];
  x.targetLinked = false;
  int32_t* head = guarded_.find(x.target);
  if (!head) return;
  const Link l = targetLinks_[index];
  if (l.prev >= 0) targetLinks_.at(size_t(l.prev)).next = l.next;
  else *head = l.next;
  if (l.next >= 0) targetLinks_.at(size_t(l.next)).prev = l.prev;
  if (*head < 0) guarded_.erase(x.target);
}

// Marked, not removed: the tween ends at its next step or completion, as it always has; and
// the target's address, which a new object may take, names none of them any more.
void Tweens::targetDestroyed(const void* target) {
  int32_t* head = guarded_.find(target);
  if (!head) return;
  for (int32_t index = *head; index >= 0;) {
    slots_.at(size_t(index)).targetGone = true;
    extras_[size_t(index)].targetLinked = false;
    // Loop records are stepped without looking at the mark, so the tween goes back to the ordered
    // list, where advance sees it.
    leaveLoop(uint32_t(index));
    index = targetLinks_[size_t(index)].next;
  }
  guarded_.erase(target);
}

void Tweens::componentDestroyed(Component& component) { targetDestroyed(&component); }

// Null for a slot out of range, an ended tween or a handle from an earlier use of the slot. The
// pointer holds until the slots grow, so it must not be kept across code that may start tweens.
Tweens::Slot* Tweens::find(uint32_t slot, uint32_t generation) {
  if (slot >= slots_.size()) return nullptr;
  Slot& s = slots_[slot];
  return s.stage != Stage::Gone && s.generation == generation ? &s : nullptr;
}
const Tweens::Slot* Tweens::find(uint32_t slot, uint32_t generation) const {
  return const_cast<Tweens*>(this)->find(slot, generation);
}

// ---------------------------------------------------------------------------------------------
// Handles

Tween& Tween::setEase(Ease ease) {
  if (auto* s = tweens_ ? tweens_->find(slot_, generation_) : nullptr) {
    tweens_->leaveLoop(slot_);
    // The time run so far is kept, so a change in mid-run can make the value jump to where the new
    // curve stands.
    s->ease = ease;
  }
  return *this;
}
Tween& Tween::setDelay(float seconds) {
  if (auto* s = tweens_ ? tweens_->find(slot_, generation_) : nullptr)
    if (s->stage == Tweens::Stage::Waiting) {
      // The wait so far counts against the new delay.
      Ticks& delay = tweens_->extras_[slot_].delay;
      const Ticks next = std::max<Ticks>(0, toTicks(seconds));
      // A delay of 100 ticks sets the run time to -100. If 30 have passed and the delay becomes
      // 50, then -70 + 100 - 50 leaves -20: 20 more ticks, 50 in total.
      s->run += delay - next;
      delay = next;
    }
  return *this;
}
// Has no effect once the tween has begun, because begin has by then worked the offset into the end
// value.
Tween& Tween::setRelative(bool relative) {
  if (auto* s = tweens_ ? tweens_->find(slot_, generation_) : nullptr)
    if (s->stage == Tweens::Stage::Waiting) tweens_->extras_[slot_].relative = relative;
  return *this;
}
Tween& Tween::setKeepAlive(bool keepAlive) {
  // Needs no leaveLoop, since the loops read this flag from the slot when a tween ends.
  if (auto* s = tweens_ ? tweens_->find(slot_, generation_) : nullptr) s->keepAlive = keepAlive;
  return *this;
}
Tween& Tween::onUpdate(TweenCallback callback) {
  if (auto* s = tweens_ ? tweens_->find(slot_, generation_) : nullptr) {
    tweens_->leaveLoop(slot_);
    // Taken before the move, which would leave the callback empty. Steps and mayLoop test this
    // flag rather than the callback itself.
    s->hasUpdate = bool(callback);
    tweens_->extras_[slot_].onUpdate = std::move(callback);
  }
  return *this;
}
Tween& Tween::onComplete(TweenCallback callback) {
  if (auto* s = tweens_ ? tweens_->find(slot_, generation_) : nullptr) {
    tweens_->leaveLoop(slot_);
    s->hasComplete = bool(callback);
    tweens_->extras_[slot_].onComplete = std::move(callback);
  }
  return *this;
}
Tween& Tween::setTarget(const Component& target) {
  if (tweens_ && tweens_->find(slot_, generation_))
    tweens_->setTarget(slot_, &target, Tweens::Guard::Component, target.alive());
  return *this;
}
Tween& Tween::setTarget(const Object& target) {
  if (tweens_ && tweens_->find(slot_, generation_))
    tweens_->setTarget(slot_, &target, Tweens::Guard::Object, target.alive());
  return *this;
}
Tween& Tween::setTarget(const Transform& target) { return setTarget(target.object()); }

// Ends the tween where it stands, with no further write and no callback.
void Tween::kill() {
  if (tweens_ && tweens_->find(slot_, generation_)) tweens_->remove(slot_);
}
void Tween::complete(bool withCallbacks) {
  if (tweens_ && tweens_->find(slot_, generation_)) tweens_->finish(slot_, withCallbacks);
}
bool Tween::active() const { return tweens_ && tweens_->find(slot_, generation_); }
// True for a kept-alive tween after its end, and for others just while their last step is still
// calling out.
bool Tween::finished() const {
  const Tweens::Slot* s = tweens_ ? tweens_->find(slot_, generation_) : nullptr;
  return s && s->stage == Tweens::Stage::Done;
}
float Tween::elapsed() const {
  const Tweens::Slot* s = tweens_ ? tweens_->find(slot_, generation_) : nullptr;
  // The run time is negative during a delay and may pass the duration on the last step; the clamp
  // turns these into 0 and the full duration.
  return s ? float(toSeconds(std::clamp<Ticks>(tweens_->runOf(slot_), 0, s->duration))) : 0.0f;
}
float Tween::duration() const {
  const Tweens::Slot* s = tweens_ ? tweens_->find(slot_, generation_) : nullptr;
  return s ? float(toSeconds(s->duration)) : 0.0f;
}

}  // namespace engine
