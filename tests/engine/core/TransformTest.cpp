// Transforms: re-parenting that keeps where an object is in the world, mirrored parents included;
// kept world matrices, inverses, positions, rotations and scales that follow every change above them; the order of
// siblings; and finding an object by its path.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct TransformTest : ::testing::Test {
  Engine engine{EngineOptions{}};
  Transform& make(const std::string& name, Transform* parent = nullptr) {
    return engine.scene().createObject(name, parent).transform();
  }
};

// Where the object's own axes and origin lie in the world: the whole pose, mirroring included.
void expectSameWorld(const glm::mat4& a, const glm::mat4& b) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "column " << c << " row " << r;
}

std::vector<std::string> childNames(const Transform& t) {
  std::vector<std::string> names;
  for (int i = 0; i < t.childCount(); ++i) names.push_back(t.child(i).object().name());
  return names;
}

}  // namespace

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  struct Case {
    const char* what;
    vec3 parentScale;
    vec3 childScale;
  };
  // Turns are about y, so an unequal scale on y alone does not shear.
  for (Case p : {Case{"uniform", vec3{2.0f}, vec3{1.5f}},
                 Case{"unequal", vec3{2.0f, 0.5f, 2.0f}, vec3{1.5f, 1.0f, 0.5f}},
                 Case{"mirrored", vec3{-1.0f, 1.0f, 1.0f}, vec3{1.5f}},
                 Case{"mirrored twice", vec3{-2.0f, -2.0f, 2.0f}, vec3{1.5f}},
                 Case{"mirrored child", vec3{2.0f}, vec3{1.0f, -1.0f, 1.0f}},
                 Case{"both mirrored", vec3{2.0f, 3.0f, -2.0f}, vec3{-1.0f, 1.0f, 1.0f}}}) {
    SCOPED_TRACE(p.what);
    Transform& parent = make("Parent");
    parent.setPosition({3, -1, 2});
    parent.setRotation(fromEuler({0, 90, 0}));  // about one axis, so unequal scales do not shear
    parent.setLocalScale(p.parentScale);
    Transform& child = make("Child");
    child.setPosition({1, 2, 3});
    child.setRotation(fromEuler({0, 30, 0}));
    child.setLocalScale(p.childScale);
    const glm::mat4 world = child.localToWorld();

    child.setParent(&parent);
    EXPECT_EQ(child.parent(), &parent);
    expectSameWorld(child.localToWorld(), world);
    const vec3 position = child.position();
    EXPECT_NEAR(glm::distance(position, vec3(1, 2, 3)), 0.0f, 1e-4f);

    child.setParent(nullptr);
    EXPECT_EQ(child.parent(), nullptr);
    expectSameWorld(child.localToWorld(), world);

    // Without keeping the pose the local values stay and the parent carries the child along.
    const vec3 local = child.localPosition();
    child.setParent(&parent, false);
    EXPECT_EQ(child.localPosition(), local);
    expectSameWorld(child.localToWorld(), parent.localToWorld() * child.localMatrix());
  }
}

TEST_F(TransformTest, ReparentingUnderItsOwnChildIsRefused) {
  Transform& a = make("A");
  Transform& b = make("B", &a);
  a.setParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
  a.setParent(&a);
  EXPECT_EQ(a.parent(), nullptr);
}

TEST_F(TransformTest, SiblingsKeepTheirOrderAndMoveWhereTheyAreTold) {
  Transform& root = make("Root");
  for (const char* name : {"a", "b", "c", "d"}) make(name, &root);
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(root.child(2).siblingIndex(), 2);

  root.child(3).setSiblingIndex(0);
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"d", "a", "b", "c"}));
  root.child(0).setAsLastSibling();
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"a", "b", "c", "d"}));
  root.child(1).setSiblingIndex(-5);  // clamped to the ends
  root.child(2).setSiblingIndex(99);
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"b", "a", "d", "c"}));

  // A new child, or one moved in, comes last; one moved out closes the gap.
  Transform& other = make("Other");
  Transform& moved = make("moved", &other);
  moved.setParent(&root);
  root.child(0).setParent(&other);
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"a", "d", "c", "moved"}));
  EXPECT_EQ(childNames(other), (std::vector<std::string>{"b"}));
  EXPECT_EQ(moved.siblingIndex(), 3);
  EXPECT_THROW(root.child(4), std::out_of_range);
  EXPECT_THROW(root.child(-1), std::out_of_range);
}

TEST_F(TransformTest, FindWalksAPathOfNamesAndTriesEverySiblingOfAName) {
  Transform& canvas = make("Canvas");
  Transform& hud = make("Hud", &canvas);
  Transform& money = make("Money", &hud);
  Transform& label = make("Label", &money);
  // A second "Hud" after the first: only it holds "Buy".
  Transform& hud2 = make("Hud", &canvas);
  Transform& buy = make("Buy", &hud2);

  EXPECT_EQ(canvas.find("Hud"), &hud);
  EXPECT_EQ(canvas.find("Hud/Money/Label"), &label);
  EXPECT_EQ(canvas.find("Hud/Buy"), &buy);
  EXPECT_EQ(hud.find("Money/Label"), &label);
  EXPECT_EQ(canvas.find("Money"), nullptr) << "a name is a direct child; deeper ones need a path";
  EXPECT_EQ(canvas.find("Hud/Nothing"), nullptr);
  EXPECT_EQ(canvas.find("Hud/Money/Label/"), nullptr);
  EXPECT_EQ(canvas.find(""), nullptr);
  EXPECT_EQ(label.find("Label"), nullptr) << "never the object itself";
}

// The world matrix is kept once read; every kind of change above or at an object makes it
// stale, so a grandchild read after each change equals the product of the local matrices.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAboveThem) {
  Transform& top = make("Top");
  Transform& middle = make("Middle", &top);
  Transform& leaf = make("Leaf", &middle);
  Transform& other = make("Other");
  other.setPosition({-4, 0, 1});
  leaf.setLocalPosition({0, 1, 0});
  auto composed = [&] {
    glm::mat4 m = leaf.localMatrix();
    for (Transform* t = leaf.parent(); t; t = t->parent()) m = t->localMatrix() * m;
    return m;
  };
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"top moved", [&] { top.setLocalPosition({1, 2, 3}); }},
      {"top turned", [&] { top.setRotation(fromEuler({0, 45, 0})); }},
      {"top scaled", [&] { top.setLocalScale(vec3{2.0f}); }},
      {"top turned by angles", [&] { top.setLocalEulerAngles({10, 0, 0}); }},
      {"middle placed in the world", [&] { middle.setPosition({5, 0, 0}); }},
      {"middle set by matrix",
       [&] { middle.setLocalToWorld(glm::translate(glm::mat4(1), vec3(0, 3, 0))); }},
      {"middle moved under another", [&] { middle.setParent(&other, false); }},
      {"another moved", [&] { other.translate({0, 0, 2}); }},
      {"middle back, kept in place", [&] { middle.setParent(&top, true); }},
      {"leaf to the root", [&] { leaf.setParent(nullptr, false); }},
      {"leaf under top", [&] { leaf.setParent(&top, false); }},
      {"top turned again", [&] { top.setLocalRotation(fromEuler({0, 0, 30})); }},
  };
  auto composedRotation = [&] {
    quat q = leaf.localRotation();
    for (Transform* t = leaf.parent(); t; t = t->parent()) q = t->localRotation() * q;
    return q;
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(changes[i].first);
    // The matrix, its inverse, the position, rotation and scale are kept apart: every other
    // change finds only the rotation kept below it, which must go stale all the same.
    if (i % 2) (void)leaf.rotation();
    else (void)leaf.worldToLocal(), (void)leaf.rotation(), (void)leaf.lossyScale(), (void)leaf.position();
    const uint32_t version = leaf.version();
    changes[i].second();
    EXPECT_NE(leaf.version(), version);
    vec3 scale = leaf.localScale();
    for (Transform* t = leaf.parent(); t; t = t->parent()) scale *= t->localScale();
    EXPECT_EQ(leaf.lossyScale(), scale);
    EXPECT_NEAR(std::abs(glm::dot(leaf.rotation(), composedRotation())), 1.0f, 1e-5f);
    expectSameWorld(leaf.worldToLocal(), glm::inverse(composed()));
    expectSameWorld(leaf.localToWorld(), composed());
    EXPECT_NEAR(glm::distance(leaf.position(), vec3(composed()[3])), 0.0f, 1e-4f);
  }
}

// Writing what a transform holds, to the bit, is no change: nothing below it goes stale and its
// version stays. A different bit pattern of the same number (-0 for 0) is a change.
TEST_F(TransformTest, AWriteOfTheHeldValueIsNoChange) {
  Transform& top = make("Top");
  Transform& leaf = make("Leaf", &top);
  top.setLocalPosition({1, 0, 2});
  top.setLocalRotation(quat{1, 1, 1, 1});  // kept as halves, exactly
  top.setLocalScale(vec3{2});
  leaf.setLocalPosition({0, 1, 0});
  const std::vector<std::pair<const char*, std::function<void()>>> same = {
      {"position", [&] { top.setLocalPosition(top.localPosition()); }},
      {"rotation, before it is normalised", [&] { top.setLocalRotation(quat{2, 2, 2, 2}); }},
      {"scale", [&] { top.setLocalScale(top.localScale()); }},
      {"world position", [&] { top.setPosition(top.position()); }},
  };
  for (const auto& [name, write] : same) {
    SCOPED_TRACE(name);
    const glm::mat4 world = leaf.localToWorld();
    const uint32_t topVersion = top.version(), leafVersion = leaf.version();
    write();
    EXPECT_EQ(top.version(), topVersion);
    EXPECT_EQ(leaf.version(), leafVersion);
    EXPECT_EQ(leaf.localToWorld(), world);
  }
  const uint32_t leafVersion = leaf.version();
  top.setLocalPosition({1, -0.0f, 2});
  EXPECT_NE(leaf.version(), leafVersion);
}
