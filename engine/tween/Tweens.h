#pragma once
// The tween runner: values moved over a duration with an easing, advanced once a frame on
// scaled time (frame phase 6). Every call starts a tween at once and returns its handle.
//
// Costs: a running tween is one slot in a pool that is reused, so once the pool has grown no
// frame allocates. A transform tween learns of its object's destruction from the scene, so a
// step reads only its own slot. A tween started during the tween phase (from a callback) takes
// its first step in the next frame.
//
// Order: tweens that call back, wait, shake, punch or jump advance in the order they were
// started. Once running, a move, scale or turn that is the only tween on its object (and, for
// world-space moves and turns, on an object without a parent), or a float moved through a
// pointer, with no callback, leaves that list for its kind's own array, which a tight loop
// steps each frame before the ordered list; any call on its handle, a second tween on its
// object or its target's destruction puts it back. Two tweens on one object therefore still
// advance in start order, the later one writing last.
#include <cstdint>
#include <deque>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/InlineFunction.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/core/ListHeads.h"
#include "engine/tween/Tween.h"

namespace engine {

class Component;
class Engine;
class Object;
class Transform;

// How a shake picks its next direction: anywhere within the randomness cone around the
// opposite of the last one, or close to a plain back-and-forth.
enum class ShakeRandomness : uint8_t { Full, Harmonic };

struct ShakeOptions {
  int vibrato = 10;          // direction changes per second (at least two in all)
  float randomness = 90.0f;  // degrees, 0..180
  bool snapping = false;     // whole units only
  bool fadeOut = true;       // the displacement shrinks to nothing over the duration
  ShakeRandomness mode = ShakeRandomness::Full;
};

class Tweens : public SceneListener {
 public:
  explicit Tweens(Engine& engine);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Moves, in world or local space; the per-axis forms leave the other axes free.
  Tween move(Transform& t, vec3 to, float duration);
  Tween moveX(Transform& t, float to, float duration);
  Tween moveY(Transform& t, float to, float duration);
  Tween moveZ(Transform& t, float to, float duration);
  Tween moveLocal(Transform& t, vec3 to, float duration);
  Tween moveLocalX(Transform& t, float to, float duration);
  Tween moveLocalY(Transform& t, float to, float duration);
  Tween moveLocalZ(Transform& t, float to, float duration);
  // Rotations to Euler angles (degrees) or a rotation, along the fastest path.
  Tween rotate(Transform& t, vec3 eulerDegrees, float duration);
  Tween rotate(Transform& t, quat to, float duration);
  Tween rotateLocal(Transform& t, vec3 eulerDegrees, float duration);
  // Turns the object to face `point` (as seen from where it stands when the tween starts).
  Tween lookAt(Transform& t, vec3 point, float duration, vec3 up = kUp);
  Tween scale(Transform& t, vec3 to, float duration);
  Tween scale(Transform& t, float to, float duration);

  // Punches oscillate about the start value and end exactly on it. `vibrato` is swings per
  // second (at least two in all); `elasticity` (0..1) is how far each swing goes back past the
  // start, relative to the swing out.
  Tween punchPosition(Transform& t, vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
  Tween punchScale(Transform& t, vec3 punch, float duration, int vibrato = 10,
                   float elasticity = 1);
  Tween punchRotation(Transform& t, vec3 punchDegrees, float duration, int vibrato = 10,
                      float elasticity = 1);
  // Moves straight to `end` (world) while the height makes `numJumps` arcs, each peaking `power`
  // above the straight line; lands exactly on `end`.
  Tween jump(Transform& t, vec3 end, float power, int numJumps, float duration);
  // Random local displacements up to `strength` per axis; ends back on the start.
  Tween shakePosition(Transform& t, float duration, vec3 strength, ShakeOptions options = {});
  Tween shakePosition(Transform& t, float duration, float strength = 1,
                      ShakeOptions options = {});

  // Any value through a getter and a setter: image fill amounts, panel opacities, colours,
  // light intensities. T is float, vec2, vec3 or vec4 (colours). Each is kept in place when
  // its capture fits (a text's fade keeps two Refs and two shares), on the heap otherwise.
  template <class T, class Get, class Set>
    requires std::is_invocable_r_v<T, Get&> && std::is_invocable_v<Set&, T>
  Tween to(Get getter, Set setter, T end, float duration);
  template <class Get, class Set>
  Tween floatTo(Get getter, Set setter, float end, float duration) {
    return to<float>(std::move(getter), std::move(setter), end, duration);
  }
  // A float written in place: the value must outlive the tween, so give it the value's owner
  // as target (setTarget), whose destruction ends it, or kill it first.
  Tween floatTo(float& value, float end, float duration);

  // All tweens of a target: kill stops them where they are, complete puts them on their end
  // value (running their update and completion callbacks when asked). Both return how many.
  int kill(const Transform& target);
  int kill(const Object& target);
  int kill(const Component& target);
  int complete(const Transform& target, bool withCallbacks = true);
  int complete(const Object& target, bool withCallbacks = true);
  int complete(const Component& target, bool withCallbacks = true);
  int killAll();
  // Tweens of the target that are waiting, running or kept alive.
  int count(const Object& target) const;
  int count(const Transform& target) const;
  int count(const Component& target) const;
  int running() const;

  void update();
  // The scene tells of an object's destruction: its transform's tweens end silently, and none
  // of them touches it again.
  void objectDestroyed(Object& object) override;
  // A guard target's destruction marks its tweens, so a step tests a flag of its own slot.
  void componentDestroyed(Component& component) override;

 private:
  friend class Tween;
  enum class Kind : uint8_t {
    Position, LocalPosition, Rotation, LocalRotation, LookAt, Scale,
    PunchPosition, PunchScale, PunchRotation, Jump, Shake, Value, FloatRef
  };
  enum class Guard : uint8_t { None, Object, Component };
  // A value tween's getter and setter hold the caller's own, widened to a vec4 in place.
  static constexpr size_t kValueCapture = 64;
  using ValueGetter = InlineFunction<vec4(), kValueCapture>;
  // Where a tween is in its life. Gone slots wait for the frame's sweep to be reused, so an index
  // never changes hands while anything that might still use it is on the stack.
  enum class Stage : uint8_t {
    Gone,     // free, or killed, finished or dead and awaiting the sweep
    Waiting,  // in its delay; the start value is not taken yet
    Running,
    Done,     // on its end value, kept alive
  };
  // Hot data, read every frame: one cache line per tween. What only some kinds or rare calls
  // need lives in the side arrays and the cold Extras, all indexed like the slots.
  struct alignas(64) Slot {
    vec4 from{0.0f};
    vec4 to{0.0f};
    // Integer time, as the clocks keep it: a 1 s tween ends on exactly the 60th frame. `run` is
    // the time since the delay ended, below zero while it waits.
    Ticks run = 0;
    Ticks duration = 0;
    Transform* transform = nullptr;
    uint32_t generation = 1;
    Kind kind = Kind::Value;
    Ease ease = kDefaultEase;
    Stage stage = Stage::Gone;
    int8_t axis : 3 = -1;  // moves: 0..2 for one axis, -1 for all
    bool keepAlive : 1 = false;
    bool inCallback : 1 = false;
    bool hasUpdate : 1 = false;    // the callbacks and the target guard live in the cold Extras;
    bool hasComplete : 1 = false;  // these flags spare most steps a visit there
    bool targetGone : 1 = false;   // its guard target was destroyed: the next step ends it
  };
  static_assert(sizeof(Slot) == 64);
  // Shake state: the waypoint behind and ahead, the segment between them, the generator.
  struct Shake {
    vec3 wayFrom{0.0f}, wayTo{0.0f};
    int segment = -1;
    uint64_t rng = 0;
    ShakeOptions options;
  };
  // Cold data: set-up values, liveness guards and callbacks. Kept in a deque, whose elements
  // never move, so that a setter or callback that starts tweens cannot move itself. The slots
  // do move when user code starts tweens: nothing holds one across a call out.
  struct Extras {
    Ticks delay = 0;
    bool relative = false;
    Guard targetGuard = Guard::None;
    const void* target = nullptr;
    bool targetLinked = false;  // in the guarded_ list of its target
    TweenCallback onUpdate, onComplete;
    ValueGetter get;
    float* value = nullptr;  // FloatRef
    Shake shake;
  };
  // A value tween's setter, the one part of it read every step: side by side in start order,
  // where the Extras lie one to an allocation. A deque for the same reason as the Extras: a
  // setter that starts tweens must not move itself.
  using Setter = InlineFunction<void(vec4), kValueCapture>;

  // The tight loops' records: what a step reads, copied from the slot when the tween leaves the
  // ordered list. `origin` is the scaled time its run began, so a step writes nothing of its own.
  struct Glide {
    Transform* t;
    vec3 from, to;
    Ticks origin, duration;
    uint32_t index;
    Ease ease;
  };
  struct Turn {
    Transform* t;
    vec4 from, to;
    float angle, inverseSine;
    Ticks origin, duration;
    uint32_t index;
    Ease ease;
  };
  struct Fade {
    float* value;
    float from, to;
    Ticks origin, duration;
    uint32_t index;
    Ease ease;
  };
  // Which loop a kind runs in once it may: moves, local moves, scales, turns, local turns, floats.
  enum Loop : uint8_t { kMoves, kLocalMoves, kScales, kTurns, kLocalTurns, kFades, kLoops, kNone };
  static Loop loopOf(Kind kind);
  bool mayLoop(uint32_t index) const;
  void enterLoop(uint32_t index, Ticks now);
  // Back to the ordered list (at its start position), with its run brought up to date.
  void leaveLoop(uint32_t index);
  Ticks runOf(uint32_t index) const;
  void dropFromLoop(uint32_t index);
  template <class Record, class Write>
  void runLoop(std::vector<Record>& records, Ticks now, Write write);
  void rejoin(uint32_t index);
  void settleStepped();

  Tween create(Kind kind, Transform* t, float duration);
  Tween createValue(ValueGetter get, Setter set, vec4 end, float duration);
  template <class T>
  static vec4 widen(T v);
  template <class T>
  static T narrow(vec4 v);
  Tween moveAxis(Transform& t, bool local, int axis, float to, float duration);
  Tween punch(Kind kind, Transform& t, vec3 punch, float duration, int vibrato, float elasticity);
  Slot* find(uint32_t slot, uint32_t generation);
  const Slot* find(uint32_t slot, uint32_t generation) const;
  bool guardAlive(uint32_t index) const;
  void begin(uint32_t index);
  bool apply(uint32_t index, float progress);
  void play(uint32_t index, float progress, bool callbacks);
  bool same(uint32_t index, uint32_t generation) const {
    return slots_[index].generation == generation;
  }
  static void prepareTurn(Slot& s, vec4& param);
  static quat turn(const Slot& s, vec4 param, float e);
  static vec3 shakeOffset(const Slot& s, vec4& param, Shake& k, float progress);
  void advance(uint32_t index, Ticks dt);
  void finish(uint32_t index, bool withCallbacks);
  void remove(uint32_t index);
  void link(uint32_t index, Object& object);
  void unlink(uint32_t index, Object& object);
  void linkTarget(uint32_t index);
  void unlinkTarget(uint32_t index);
  void targetDestroyed(const void* target);
  void sweep();
  void setTarget(uint32_t index, const void* id, Guard guard, bool targetAlive);
  int killId(const void* id);
  int completeId(const void* id, bool withCallbacks);
  int countId(const void* id) const;
  enum class Callback : uint8_t { Update, Complete };
  void call(uint32_t index, Callback which);

  Engine& engine_;
  std::vector<Slot> slots_;
  // Punch: swings, elasticity. Jump: height, jumps. Look-at: up, until the start. Turns: z the
  // reciprocal sine of w, the angle. Shake: the last direction.
  std::vector<vec4> params_;
  std::vector<const void*> ids_;  // what kill, complete and count by target look for
  // Each object's transform tweens, a list linked through the slots from the object's head
  // entry, so that its destruction ends them without a search.
  struct Link {
    int32_t prev = -1, next = -1;
  };
  std::vector<Link> links_;
  ListHeads heads_;
  // Likewise each guard target's tweens (setTarget with an object or a component).
  std::vector<Link> targetLinks_;
  ListHeads guarded_;
  std::deque<Extras> extras_;
  std::deque<Setter> setters_;
  std::vector<uint32_t> order_;  // live slots in start order
  std::vector<uint32_t> stepped_;  // those the ordered list steps, in start order
  std::vector<uint64_t> started_;  // each slot's start number, which orders stepped_
  uint64_t starts_ = 0;
  std::vector<int32_t> inLoop_;  // each slot's place in its kind's array, -1 if none
  std::vector<Glide> moves_, localMoves_, scales_;
  std::vector<Turn> turns_, localTurns_;
  std::vector<Fade> fades_;
  std::vector<uint32_t> rejoining_;  // left a loop during the ordered list's walk
  std::vector<uint32_t> free_;
  bool updating_ = false;
  int live_ = 0;
  size_t pendingRemovals_ = 0;
  uint64_t shakeSeed_;
  Ticks lastUpdate_ = 0;
};

template <class T>
vec4 Tweens::widen(T v) {
  if constexpr (std::is_same_v<T, float>) return vec4(v, 0, 0, 0);
  else if constexpr (std::is_same_v<T, vec2>) return vec4(v, 0, 0);
  else if constexpr (std::is_same_v<T, vec3>) return vec4(v, 0);
  else return v;
}

template <class T>
T Tweens::narrow(vec4 v) {
  if constexpr (std::is_same_v<T, float>) return v.x;
  else return T(v);
}

template <class T, class Get, class Set>
  requires std::is_invocable_r_v<T, Get&> && std::is_invocable_v<Set&, T>
Tween Tweens::to(Get getter, Set setter, T end, float duration) {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, vec2> ||
                std::is_same_v<T, vec3> || std::is_same_v<T, vec4>);
  // The wrappers capture nothing beyond the caller's own, so what fits stays in place.
  return createValue([g = std::move(getter)]() mutable { return widen<T>(T(g())); },
                     [s = std::move(setter)](vec4 v) mutable { s(narrow<T>(v)); }, widen(end),
                     duration);
}

}  // namespace engine
