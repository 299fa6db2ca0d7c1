#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Below this a moved transform counts as unmoved, so reading back what a body wrote (through
// the parents' inverse) does not look like a teleport.
constexpr float kPoseEpsilon = 1e-5f;
constexpr float kTurnEpsilon = 1e-6f;  // on 1 - |dot| of two rotations: about 0.1 degree
constexpr float kMinMass = 1e-4f;
constexpr float kMinExtent = 1e-4f;
constexpr float kBoxMargin = 0.04f;

float maxAbs(vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }
}  // namespace

// A ball joint between two bones, held while both are in the world.
struct PhysicsJoint {
  Ref<Rigidbody> a, b;
  vec3 anchorA{0.0f}, anchorB{0.0f};  // in each bone object's local space
  bool enabled = false;
  std::unique_ptr<btTypedConstraint> constraint;
  PhysicsBody* boundA = nullptr;
  PhysicsBody* boundB = nullptr;
};

struct PhysicsWorld : btOverlapFilterCallback {
  using Pair = std::pair<uint64_t, uint64_t>;  // collider serials, smaller first
  struct Report {
    bool enter;
    std::weak_ptr<Component> a, b;
  };

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<std::unique_ptr<PhysicsBody>> bodies;  // in registration order
  // The records of bodies gone, reused by the next ones.
  std::vector<std::unique_ptr<PhysicsBody>> spare;
  std::vector<PhysicsBody*> rebuilding;                       // rebuild()'s list, kept for its room
  std::vector<std::pair<uint64_t, PhysicsBody*>> byCollider;  // by collider serial
  std::vector<std::unique_ptr<PhysicsJoint>> joints;
  std::set<Pair> ignored;
  // Trigger pairs touching after the last step, sorted; kept as vectors that are reused, so a
  // steady step allocates nothing.
  std::vector<Pair> touching;
  std::vector<Pair> touchingNow;
  std::vector<std::pair<std::pair<int, size_t>, PhysicsBody*>> moving;  // by depth, then order
  std::vector<Report> reports;
  std::vector<Report> delivering;  // the room of the reports last delivered
  uint64_t syncedFrame = ~uint64_t(0);

  PhysicsWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bounds of what sleeps cannot change: moves update their bounds where they are synced.
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(this);
  }

  ~PhysicsWorld() override {
    for (auto& joint : joints) unbind(*joint);
    while (!bodies.empty()) {
      PhysicsBody& body = *bodies.back();
      if (body.collider) {
        body.collider->physics_ = nullptr;
        body.collider->body_ = nullptr;
      }
      if (body.rigidbody) {
        body.rigidbody->physics_ = nullptr;
        body.rigidbody->body_ = nullptr;
      }
      removeBody(body);
    }
  }

  static Pair pairOf(uint64_t a, uint64_t b) { return a < b ? Pair{a, b} : Pair{b, a}; }
  static PhysicsBody* bodyOf(const btCollisionObject* o) {
    return static_cast<PhysicsBody*>(o->getUserPointer());
  }

  // Broadphase pairs: colliders of one object never meet, two non-moving solids need not, two
  // triggers need not when one of them does not care, and an ignored pair does not.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsBody* a = bodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const PhysicsBody* b = bodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a->collider || !b->collider || a->object == b->object) return false;
    const bool triggers = a->collider->isTrigger() || b->collider->isTrigger();
    if (!triggers && !a->dynamic() && !b->dynamic()) return false;
    if (a->collider->isTrigger() && b->collider->isTrigger() &&
        !(a->collider->def().meetsTriggers && b->collider->def().meetsTriggers))
      return false;
    return !ignored.contains(pairOf(a->serial, b->serial));
  }

  // ---- bodies -----------------------------------------------------------------------------

  // Where the collider with this serial is, or would be, in byCollider.
  auto entryOf(uint64_t serial) -> decltype(byCollider)::iterator {
    return std::lower_bound(byCollider.begin(), byCollider.end(), serial,
                            [](const auto& entry, uint64_t s) { return entry.first < s; });
  }

  static btTransform framePose(const PhysicsBody& body) {
    const Transform& t = body.object->transform();
    const vec3 center = body.collider ? body.collider->center() : vec3(0.0f);
    return btTransform(bt(t.rotation()), bt(t.transformPoint(center)));
  }

  // The collider's shape at `scale`, built in the body's shape room in place of the one it had,
  // so a body that a tween scales every frame (a ball shrinking away, a bill popping up)
  // allocates nothing for its new size.
  static void makeShape(PhysicsBody& body, vec3 scale) {
    auto& room = body.shapeRoom;
    if (!body.collider) {
      body.shape = &room.emplace<btEmptyShape>();
      return;
    }
    const ColliderDef& d = body.collider->def();
    const vec3 s = glm::abs(scale);
    switch (d.shape) {
      case ColliderShape::Sphere:
        body.shape = &room.emplace<btSphereShape>(std::max(kMinExtent, d.radius * maxAbs(s)));
        return;
      case ColliderShape::Capsule: {
        const int axis = std::clamp(d.direction, 0, 2);
        const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        const float radius = std::max(kMinExtent, d.radius * across);
        const float straight = std::max(0.0f, d.height * s[axis] - 2.0f * radius);
        if (axis == 0)
          body.shape = &room.emplace<btCapsuleShapeX>(radius, straight);
        else if (axis == 2)
          body.shape = &room.emplace<btCapsuleShapeZ>(radius, straight);
        else
          body.shape = &room.emplace<btCapsuleShape>(radius, straight);
        return;
      }
      case ColliderShape::Box:
        break;
    }
    const vec3 half = glm::max(d.size * s * 0.5f, vec3(kMinExtent));
    btBoxShape& box = room.emplace<btBoxShape>(bt(half));
    // The margin lies inside the box; a thin box needs a thinner one.
    box.setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
    body.shape = &box;
  }

  void applyMassProps(PhysicsBody& body) {
    btRigidBody& rb = *body.rigid();
    const RigidbodyDef& d = body.rigidbody->def();
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (d.isKinematic) {
      rb.setMassProps(0, btVector3(0, 0, 0));
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      const float mass = std::max(kMinMass, d.mass);
      btVector3 inertia(0, 0, 0);
      body.shape->calculateLocalInertia(mass, inertia);
      if (!body.collider) inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a 0.5 m solid ball
      rb.setMassProps(mass, inertia);
      rb.forceActivationState(ACTIVE_TAG);
    }
    rb.setCollisionFlags(flags);
    rb.setFlags(d.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(d.useGravity ? world.getGravity() : btVector3(0, 0, 0));
    // Drag is a decay rate per second; Bullet keeps (1 - damping) of the speed per second.
    rb.setDamping(1.0f - std::exp(-std::max(0.0f, d.drag)),
                  1.0f - std::exp(-std::max(0.0f, d.angularDrag)));
    rb.updateInertiaTensor();
  }

  PhysicsBody& addBody(Collider* collider, Rigidbody* rigidbody, Object& object) {
    std::unique_ptr<PhysicsBody> owned;
    if (spare.empty()) {
      owned = std::make_unique<PhysicsBody>();
    } else {
      owned = std::move(spare.back());
      spare.pop_back();
    }
    PhysicsBody& body = *owned;
    body.collider = collider;
    body.rigidbody = rigidbody;
    body.object = &object;
    body.serial = collider ? collider->serial() : 0;
    body.scale = object.transform().lossyScale();
    makeShape(body, body.scale);
    body.pose = framePose(body);
    body.simulated = rigidbody && !rigidbody->isKinematic();
    if (rigidbody) {
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body.shape);
      btRigidBody& rb = body.objectRoom.emplace<btRigidBody>(info);
      rb.setWorldTransform(body.pose);
      rb.setInterpolationWorldTransform(body.pose);
      body.bt = &rb;
      body.bt->setUserPointer(&body);
      applyMassProps(body);
      if (body.dynamic()) {
        body.rigid()->setLinearVelocity(bt(rigidbody->velocity_));
        body.rigid()->setAngularVelocity(bt(rigidbody->angularVelocity_));
      }
      world.addRigidBody(body.rigid(), -1, -1);
      rigidbody->body_ = &body;
    } else {
      // A collider without a body is static: it joins no island, so figures resting on the floor
      // can fall asleep, and it is tested only in steps in which it moved (see step()).
      body.bt = &body.objectRoom.emplace<btCollisionObject>();
      body.bt->setCollisionShape(body.shape);
      body.bt->setWorldTransform(body.pose);
      body.bt->setCollisionFlags(body.bt->getCollisionFlags() |
                                 btCollisionObject::CF_STATIC_OBJECT);
      body.bt->setUserPointer(&body);
      world.addCollisionObject(body.bt, -1, -1);
    }
    if (collider) {
      if (collider->isTrigger())
        body.bt->setCollisionFlags(body.bt->getCollisionFlags() |
                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
      collider->body_ = &body;
      const auto at = entryOf(body.serial);
      if (at != byCollider.end() && at->first == body.serial)
        at->second = &body;
      else
        byCollider.insert(at, {body.serial, &body});
    }
    bodies.push_back(std::move(owned));
    return body;
  }

  void removeBody(PhysicsBody& body) {
    for (auto& joint : joints)
      if (joint->boundA == &body || joint->boundB == &body) unbind(*joint);
    if (body.rigidbody) {
      if (body.dynamic()) {
        body.rigidbody->velocity_ = glmOf(body.rigid()->getLinearVelocity());
        body.rigidbody->angularVelocity_ = glmOf(body.rigid()->getAngularVelocity());
      }
      body.rigidbody->body_ = nullptr;
      world.removeRigidBody(body.rigid());
    } else {
      world.removeCollisionObject(body.bt);
    }
    if (body.collider) {
      body.collider->body_ = nullptr;
      const auto at = entryOf(body.serial);
      if (at != byCollider.end() && at->first == body.serial) byCollider.erase(at);
    }
    // The record is kept, empty, for the next body.
    body.objectRoom.emplace<std::monostate>();
    body.shapeRoom.emplace<std::monostate>();
    static_cast<PhysicsBodyState&>(body) = PhysicsBodyState{};
    const auto at =
        std::find_if(bodies.begin(), bodies.end(), [&](const auto& b) { return b.get() == &body; });
    spare.push_back(std::move(*at));
    bodies.erase(at);
  }

  // Rebuilds every Bullet object of `object`: the first solid collider carries the body's
  // motion, other colliders follow the object. Contacts and trigger pairs are kept by serial,
  // so a rebuild is invisible to trigger reports.
  void rebuild(Object& object) {
    rebuilding.clear();
    for (auto& b : bodies)
      if (b->object == &object) rebuilding.push_back(b.get());
    for (PhysicsBody* b : rebuilding) removeBody(*b);
    Rigidbody* rb = object.getComponent<Rigidbody>();
    if (rb && !rb->physics_) rb = nullptr;
    for (const auto& component : object.components()) {
      Collider* c = detail::componentAs<Collider>(*component);
      if (!c || !c->physics_) continue;
      const bool carries = rb && !rb->body_ && !c->isTrigger();
      addBody(c, carries ? rb : nullptr, object);
    }
    if (rb && !rb->body_) addBody(nullptr, rb, object);
  }

  // From a destructor: drops the component's Bullet objects without walking its object's
  // components, which may be half torn down.
  void release(Collider& collider) {
    forget(collider.serial());
    if (!collider.body_) return;
    PhysicsBody& body = *collider.body_;
    Rigidbody* carried = body.rigidbody;
    Object& object = *body.object;
    removeBody(body);
    if (carried) addBody(nullptr, carried, object);
  }

  void release(Rigidbody& rigidbody) {
    if (!rigidbody.body_) return;
    PhysicsBody& body = *rigidbody.body_;
    Collider* carrier = body.collider;
    Object& object = *body.object;
    removeBody(body);
    if (carrier) addBody(carrier, nullptr, object);
  }

  // ---- syncing ----------------------------------------------------------------------------

  static bool samePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() <= kPoseEpsilon * kPoseEpsilon &&
           1.0f - std::abs(a.getRotation().dot(b.getRotation())) <= kTurnEpsilon;
  }

  // Brings a body up to its object's transform: a new scale rebuilds the shape, a moved
  // transform moves (a dynamic body: teleports) the Bullet object.
  void sync(PhysicsBody& body) {
    const Transform& t = body.object->transform();
    // The last sync's read left the object's world known, after which a move of it or of any
    // parent moves its version on: the same version reads the same scale and pose again.
    if (body.seen && t.version() == body.seenVersion) return;
    const vec3 scale = t.lossyScale();
    if (glm::any(glm::greaterThan(glm::abs(scale - body.scale), vec3(kPoseEpsilon)))) {
      body.scale = scale;
      makeShape(body, scale);
      body.bt->setCollisionShape(body.shape);
      if (body.rigidbody) applyMassProps(body);
      // Cached contact algorithms belong to the old shape.
      world.getPairCache()->cleanProxyFromPairs(body.bt->getBroadphaseHandle(), &dispatcher);
      world.updateSingleAabb(body.bt);
      body.boundsKnown = true;
      body.moved = true;
    }
    // A pose built from the very values the last sync read is the pose it compared or gave then,
    // which the test below finds unchanged again: building and comparing it can wait.
    const quat rotation = t.rotation();
    const vec3 origin = t.transformPoint(body.collider ? body.collider->center() : vec3(0.0f));
    body.seenVersion = t.version();
    if (body.seen && rotation == body.seenRotation && origin == body.seenOrigin) return;
    body.seen = true;
    body.seenRotation = rotation;
    body.seenOrigin = origin;
    const btTransform pose(bt(rotation), bt(origin));
    if (samePose(pose, body.pose)) return;
    body.pose = pose;
    body.moved = true;
    body.bt->setWorldTransform(pose);
    // A kinematic body keeps its previous interpolation pose, from which Bullet derives the
    // velocity it pushes dynamic bodies with.
    if (!body.rigidbody || body.dynamic()) body.bt->setInterpolationWorldTransform(pose);
    if (body.dynamic()) body.bt->activate(true);
    world.updateSingleAabb(body.bt);
    body.boundsKnown = true;
  }

  // A kinematic body without a collider touches nothing: it only anchors joints (a rag doll's
  // animated bones), so it follows its transform only while a joint holds it.
  static bool follows(const PhysicsBody& body) {
    return body.collider || body.dynamic() || body.joints > 0;
  }

  void syncAll() {
    for (auto& body : bodies)
      if (follows(*body)) sync(*body);
  }

  // Bullet tests a pair only while one of the two is awake. Static colliders are awake in the
  // steps in which they moved; a solid one that moved may push resting bodies, so it wakes every
  // dynamic body. Bones that only anchor joints sleep while no joint holds them.
  // Bullet's setter is a call into the library, and most steps find the state already set.
  static void setState(btCollisionObject& object, int state) {
    if (object.getActivationState() != state) object.forceActivationState(state);
  }

  void wakeWhatMoved() {
    bool solidMoved = false;
    for (auto& body : bodies) {
      if (body->rigidbody) {
        if (!body->dynamic() && !body->collider)
          setState(*body->bt, body->joints > 0 ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        continue;
      }
      setState(*body->bt, body->moved ? ACTIVE_TAG : ISLAND_SLEEPING);
      solidMoved |= body->moved && body->collider && !body->collider->isTrigger();
    }
    if (solidMoved)
      for (auto& body : bodies)
        if (body->dynamic()) body->bt->activate(true);
  }

  static void clampSpin(PhysicsBody& body) {
    btRigidBody& rb = *body.rigid();
    const float cap = std::max(0.0f, body.rigidbody->def().maxAngularVelocity);
    const btVector3 w = rb.getAngularVelocity();
    if (w.length2() > cap * cap) rb.setAngularVelocity(w * (cap / w.length()));
  }

  void applyForces(float dt) {
    for (auto& body : bodies) {
      if (!body->dynamic()) continue;
      Rigidbody& r = *body->rigidbody;
      btRigidBody& rb = *body->rigid();
      if (r.force_ != vec3(0.0f) || r.torque_ != vec3(0.0f)) {
        rb.activate(true);
        rb.setLinearVelocity(rb.getLinearVelocity() + bt(r.force_) * (rb.getInvMass() * dt));
        rb.setAngularVelocity(rb.getAngularVelocity() +
                              rb.getInvInertiaTensorWorld() * bt(r.torque_) * dt);
      }
      r.force_ = r.torque_ = vec3(0.0f);
      clampSpin(*body);
    }
  }

  static int depth(const Object& object) {
    int d = 0;
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) ++d;
    return d;
  }

  // Parents before children, so each child's world pose is set against its parent's new one.
  void writeBack() {
    moving.clear();
    for (size_t i = 0; i < bodies.size(); ++i)
      if (bodies[i]->dynamic())
        moving.push_back({{depth(*bodies[i]->object), i}, bodies[i].get()});
    std::sort(moving.begin(), moving.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, body] : moving) {
      clampSpin(*body);
      const btTransform& pose = body->bt->getWorldTransform();
      Transform& t = body->object->transform();
      const quat rotation = glmOf(pose.getRotation());
      const vec3 center = body->collider ? body->collider->center() : vec3(0.0f);
      t.setRotation(rotation);
      t.setPosition(glmOf(pose.getOrigin()) - rotation * (center * t.lossyScale()));
      body->pose = pose;
      body->seen = false;
    }
  }

  // ---- joints -----------------------------------------------------------------------------

  void unbind(PhysicsJoint& joint) {
    if (joint.constraint) world.removeConstraint(joint.constraint.get());
    joint.constraint.reset();
    for (PhysicsBody* body : {joint.boundA, joint.boundB})
      if (body) --body->joints;
    joint.boundA = joint.boundB = nullptr;
  }

  void bindJoints() {
    for (auto& joint : joints) {
      if (!joint->enabled || joint->constraint) continue;
      Rigidbody* a = joint->a.get();
      Rigidbody* b = joint->b.get();
      if (!a || !b || !a->body_ || !b->body_ || (!a->body_->dynamic() && !b->body_->dynamic()))
        continue;
      PhysicsBody& ba = *a->body_;
      PhysicsBody& bb = *b->body_;
      for (PhysicsBody* body : {&ba, &bb})
        if (!follows(*body)) {
          // Caught up from where it was left, at rest: no jump for the solver to push with.
          sync(*body);
          body->bt->setInterpolationWorldTransform(body->pose);
          body->restingStep = 0;
        }
      const btVector3 pivotA =
          ba.pose.inverse() * bt(a->transform().transformPoint(joint->anchorA));
      const btVector3 pivotB =
          bb.pose.inverse() * bt(b->transform().transformPoint(joint->anchorB));
      joint->constraint =
          std::make_unique<btPoint2PointConstraint>(*ba.rigid(), *bb.rigid(), pivotA, pivotB);
      world.addConstraint(joint->constraint.get(), true);  // joined bones do not collide
      joint->boundA = &ba;
      joint->boundB = &bb;
      ++ba.joints;
      ++bb.joints;
    }
  }

  // ---- triggers ---------------------------------------------------------------------------

  void gatherTriggers() {
    std::vector<Pair>& now = touchingNow;
    now.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const PhysicsBody* a = bodyOf(m->getBody0());
      const PhysicsBody* b = bodyOf(m->getBody1());
      if (!a->collider || !b->collider) continue;
      if (!a->collider->isTrigger() && !b->collider->isTrigger()) continue;
      for (int p = 0; p < m->getNumContacts(); ++p)
        if (m->getContactPoint(p).getDistance() <= 0) {
          now.push_back(pairOf(a->serial, b->serial));
          break;
        }
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    auto report = [&](bool enter, const Pair& pair) {
      Collider* a = colliderOf(pair.first);
      Collider* b = colliderOf(pair.second);
      reports.push_back({enter, a->weak_from_this(), b->weak_from_this()});
    };
    for (const Pair& pair : touching)
      if (!std::binary_search(now.begin(), now.end(), pair)) report(false, pair);
    for (const Pair& pair : now)
      if (!std::binary_search(touching.begin(), touching.end(), pair)) report(true, pair);
    touching.swap(now);
  }

  Collider* colliderOf(uint64_t serial) {
    const auto at = entryOf(serial);
    if (at == byCollider.end() || at->first != serial)
      throw std::out_of_range("no registered collider " + std::to_string(serial));
    return at->second->collider;
  }

  void forget(uint64_t serial) {
    std::erase_if(touching, [&](const Pair& p) { return p.first == serial || p.second == serial; });
  }
};

// ---- Physics --------------------------------------------------------------------------------

Physics::Physics(Engine& engine) : engine_(engine), world_(std::make_unique<PhysicsWorld>()) {}
Physics::~Physics() = default;

vec3 Physics::gravity() const { return glmOf(world_->world.getGravity()); }

void Physics::setGravity(vec3 gravity) {
  world_->world.setGravity(bt(gravity));
  for (auto& body : world_->bodies)
    if (body->dynamic()) {
      if (!body->rigidbody->useGravity()) body->rigid()->setGravity({0, 0, 0});
      body->bt->activate(true);  // a resting body falls the new way
    }
}

void Physics::step(float dt) {
  if (dt <= 0) return;
  PhysicsWorld& w = *world_;
  w.syncAll();
  w.syncedFrame = engine_.time().frameCount();
  w.bindJoints();
  w.applyForces(dt);
  w.wakeWhatMoved();
  w.world.stepSimulation(dt, 0, dt);
  for (auto& body : w.bodies) body->moved = false;
  w.writeBack();
  w.gatherTriggers();
}

void Physics::dispatchTriggers() {
  // Swapped with the list the last dispatch emptied, so both keep their room.
  std::vector<PhysicsWorld::Report> reports;
  reports.swap(world_->delivering);
  reports.swap(world_->reports);
  Scene& scene = engine_.scene();
  auto live = [](const std::weak_ptr<Component>& weak) -> std::shared_ptr<Collider> {
    auto c = std::static_pointer_cast<Collider>(weak.lock());
    return c && c->alive() && c->registered() ? c : nullptr;
  };
  for (const auto& r : reports) {
    for (int side = 0; side < 2; ++side) {
      auto self = live(side == 0 ? r.a : r.b);
      auto other = live(side == 0 ? r.b : r.a);
      if (!self || !other) break;  // one of them died or was disabled by an earlier report
      if (r.enter)
        scene.sendTriggerEnter(self->object(), *other);
      else
        scene.sendTriggerExit(self->object(), *other);
    }
  }
  reports.clear();
  world_->delivering.swap(reports);
}

void Physics::syncTransforms() {
  world_->syncAll();
  world_->syncedFrame = engine_.time().frameCount();
}

void Physics::syncForQuery() {
  if (world_->syncedFrame != engine_.time().frameCount()) syncTransforms();
}

namespace {
bool accepts(const btCollisionObject* o, LayerMask mask, bool includeTriggers) {
  const PhysicsBody* body = PhysicsWorld::bodyOf(o);
  if (!body->collider || !(layerBit(body->object->layer()) & mask)) return false;
  return includeTriggers || !body->collider->isTrigger();
}
}  // namespace

std::optional<RaycastHit> Physics::raycast(vec3 origin, vec3 direction, float maxDistance,
                                           LayerMask mask, bool includeTriggers) {
  const float length2 = glm::dot(direction, direction);
  if (!(length2 > 0) || !(maxDistance > 0)) return std::nullopt;
  syncForQuery();
  direction /= std::sqrt(length2);
  // Bullet casts segments; an unlimited ray ends just past the far side of the world, which
  // keeps the hit fraction precise.
  btVector3 lo, hi;
  world_->broadphase.getBroadphaseAabb(lo, hi);
  const btVector3 mid = (lo + hi) * 0.5f;
  const float reach = (bt(origin) - mid).length() + (hi - lo).length() * 0.5f + 1.0f;
  const float length = std::min(maxDistance, reach);

  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    LayerMask mask;
    bool triggers;
    Callback(const btVector3& from, const btVector3& to, LayerMask m, bool t)
        : ClosestRayResultCallback(from, to), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return accepts(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
  };
  const btVector3 from = bt(origin), to = bt(origin + direction * length);
  Callback callback(from, to, mask, includeTriggers);
  world_->world.rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  PhysicsBody* body = PhysicsWorld::bodyOf(callback.m_collisionObject);
  RaycastHit hit;
  hit.collider = body->collider;
  hit.object = body->object;
  hit.point = glmOf(callback.m_hitPointWorld);
  hit.normal = glm::normalize(glmOf(callback.m_hitNormalWorld));
  hit.distance = callback.m_closestHitFraction * length;
  return hit;
}

std::vector<Collider*> Physics::overlapSphere(vec3 center, float radius, LayerMask mask,
                                              bool includeTriggers) {
  if (radius < 0) return {};
  syncForQuery();
  btSphereShape sphere(std::max(radius, kMinExtent));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(center)));

  struct Callback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    LayerMask mask;
    bool triggers;
    std::set<std::pair<uint64_t, Collider*>> found;  // by serial: creation order
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return accepts(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      if (point.getDistance() > 0) return 0;
      const btCollisionObject* other =
          w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
      const PhysicsBody* body = PhysicsWorld::bodyOf(other);
      found.emplace(body->serial, body->collider);
      return 0;
    }
  } callback;
  callback.probe = &probe;
  callback.mask = mask;
  callback.triggers = includeTriggers;
  world_->world.contactTest(&probe, callback);
  std::vector<Collider*> out;
  out.reserve(callback.found.size());
  for (auto& [serial, collider] : callback.found) out.push_back(collider);
  return out;
}

vec3 Physics::closestPoint(const Collider& collider, vec3 point) const {
  const Transform& t = collider.transform();
  const quat rotation = t.rotation();
  const vec3 scale = glm::abs(t.lossyScale());
  const vec3 center = t.transformPoint(collider.center());
  const vec3 local = glm::inverse(rotation) * (point - center);  // unscaled, rotated frame
  vec3 nearest = local;
  switch (collider.shape()) {
    case ColliderShape::Box: {
      const vec3 half = collider.size() * scale * 0.5f;
      nearest = glm::clamp(local, -half, half);
      break;
    }
    case ColliderShape::Sphere: {
      const float r = collider.radius() * maxAbs(scale);
      const float d = glm::length(local);
      if (d > r) nearest = local * (r / d);
      break;
    }
    case ColliderShape::Capsule: {
      const int axis = std::clamp(collider.direction(), 0, 2);
      const float r = collider.radius() * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      const float halfSegment = std::max(0.0f, collider.height() * scale[axis] * 0.5f - r);
      vec3 onSegment(0.0f);
      onSegment[axis] = std::clamp(local[axis], -halfSegment, halfSegment);
      const vec3 off = local - onSegment;
      const float d = glm::length(off);
      if (d > r) nearest = onSegment + off * (r / d);
      break;
    }
  }
  return center + rotation * nearest;
}

void Physics::ignoreCollision(const Collider& a, const Collider& b, bool ignore) {
  const auto pair = PhysicsWorld::pairOf(a.serial(), b.serial());
  btOverlappingPairCache* cache = world_->world.getPairCache();
  if (ignore) {
    world_->ignored.insert(pair);
    // Drop a pair the broadphase already holds, with its contacts.
    if (a.body_ && b.body_)
      cache->removeOverlappingPair(a.body_->bt->getBroadphaseHandle(),
                                   b.body_->bt->getBroadphaseHandle(), &world_->dispatcher);
    return;
  }
  world_->ignored.erase(pair);
  // The broadphase only looks for new pairs when something moves; hand it this one, and test
  // it in the next step even if both rest.
  if (!a.body_ || !b.body_) return;
  a.body_->moved = b.body_->moved = true;
  if (a.body_->dynamic()) a.body_->bt->activate(true);
  if (b.body_->dynamic()) b.body_->bt->activate(true);
  btBroadphaseProxy* pa = a.body_->bt->getBroadphaseHandle();
  btBroadphaseProxy* pb = b.body_->bt->getBroadphaseHandle();
  if (TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax) &&
      !cache->findPair(pa, pb))
    cache->addOverlappingPair(pa, pb);
}

bool Physics::collisionIgnored(const Collider& a, const Collider& b) const {
  return world_->ignored.contains(PhysicsWorld::pairOf(a.serial(), b.serial()));
}

// ---- registration ---------------------------------------------------------------------------

void Physics::attach(Collider& collider) {
  collider.physics_ = this;
  world_->rebuild(collider.object());
}

void Physics::detach(Collider& collider) {
  if (!collider.physics_) return;
  collider.physics_ = nullptr;
  world_->forget(collider.serial());
  world_->rebuild(collider.object());
}

void Physics::reshape(Collider& collider) {
  if (collider.physics_) world_->rebuild(collider.object());
}

void Physics::attach(Rigidbody& body) {
  body.physics_ = this;
  world_->rebuild(body.object());
}

void Physics::detach(Rigidbody& body) {
  if (!body.physics_) return;
  body.physics_ = nullptr;
  world_->rebuild(body.object());
}

void Physics::rebuild(Rigidbody& body) {
  if (body.physics_) world_->rebuild(body.object());
}

void Physics::release(Collider& collider) {
  world_->release(collider);
  // The collider is gone for good: the pairs it was kept out of go with it, or every figure
  // ever built would leave its own in the set.
  const uint64_t serial = collider.serial();
  std::erase_if(world_->ignored, [serial](const PhysicsWorld::Pair& pair) {
    return pair.first == serial || pair.second == serial;
  });
  collider.physics_ = nullptr;
}

void Physics::release(Rigidbody& body) {
  world_->release(body);
  body.physics_ = nullptr;
}

// ---- joints ---------------------------------------------------------------------------------

PhysicsJoint* Physics::addJoint(Rigidbody& a, Rigidbody& b, vec3 worldAnchor) {
  auto joint = std::make_unique<PhysicsJoint>();
  joint->a = a;
  joint->b = b;
  joint->anchorA = a.transform().inverseTransformPoint(worldAnchor);
  joint->anchorB = b.transform().inverseTransformPoint(worldAnchor);
  world_->joints.push_back(std::move(joint));
  return world_->joints.back().get();
}

void Physics::setJointEnabled(PhysicsJoint& joint, bool enabled) {
  joint.enabled = enabled;
  if (!enabled) world_->unbind(joint);
}

void Physics::removeJoint(PhysicsJoint& joint) {
  world_->unbind(joint);
  std::erase_if(world_->joints, [&](const auto& j) { return j.get() == &joint; });
}

}  // namespace engine
