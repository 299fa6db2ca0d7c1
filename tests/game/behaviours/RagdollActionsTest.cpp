// Picking figures up on the shipped court with the pointer, as a finger does: the rag doll and
// the raised field while held, the card over the hovered slot, the colours set only when the
// nearest slot changes, the broken pass under a picked-up figure, a drop on the own slot, and
// the merge event.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "support/TempDir.h"
#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/persist/PrefStore.h"
#include "engine/physics/Ragdoll.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/assets/GameAssets.h"
#include "game/behaviours/RagdollActions.h"
#include "game/content/Content.h"
#include "../content/ShippedCourtFixture.h"
#include "game/court/Basketballer.h"
#include "game/court/Conditions.h"
#include "game/court/GameControl.h"
#include "game/court/GridObject.h"
#include "game/court/GridSO.h"
#include "game/court/GridSystem.h"
#include "game/statemachine/StateMachine.h"

using namespace game;
using engine::vec3;

namespace {

struct RagdollActionsTest : test::StoredCourtFixture {
  const GridSO& colours() { return assets->get<GridSO>("Grid"); }
  int pulses(engine::HapticPattern pattern) {
    const auto counts = engine.haptics().counts();
    const auto it = counts.find(int(pattern));
    return it == counts.end() ? 0 : it->second;
  }
};

TEST_F(RagdollActionsTest, AHeldFigureHangsAsARagdollOverARaisedFieldAndStandsAnimatedAfterTheDrop) {
  storeCourt({{10, 2}});
  Basketballer& figure = *figureOn(10);
  auto& ragdoll = *figure.getComponent<engine::Ragdoll>();
  auto& clips = *figure.getComponent<engine::Animator>();
  engine::Transform& headBone = figure.head->transform();
  const vec3 headAtRest = headBone.localPosition();
  GridSystem& field = *GridSystem::Instance(engine.scene());
  EXPECT_FLOAT_EQ(field.transform().position().y, RagdollOpenAction::kFieldRest);

  pickUp(10);
  carryOver(16, 40);
  EXPECT_EQ(figure.getComponent<StateMachine>()->currentStateName(), "HoldByPlayer");
  EXPECT_TRUE(ragdoll.simulated());
  EXPECT_FALSE(clips.enabled());
  EXPECT_TRUE(figure.conditions->isHolded);
  EXPECT_TRUE(control().isSomePlayerHolded);
  EXPECT_EQ(control().holdedPlayerLevel, 2);
  EXPECT_FLOAT_EQ(field.transform().position().y, RagdollOpenAction::kFieldRaised);
  EXPECT_TRUE(figure.aura->getComponent<engine::MeshRenderer>()->enabled());
  EXPECT_TRUE(figure.playerCard->activeSelf());
  // The head hangs near the pull's point, ahead of the pointer at the hold height.
  const vec3 head = headBone.position();
  EXPECT_NEAR(head.y, RagdollOpenAction::kHoldHeight, 1.0f);
  EXPECT_EQ(figure.currentGrid.get(), &slot(16));
  EXPECT_EQ(pulses(engine::HapticPattern::HeavyImpact), 1);

  release();
  EXPECT_EQ(figureOn(16), &figure);
  EXPECT_EQ(figureOn(10), nullptr);
  EXPECT_FALSE(ragdoll.simulated());
  EXPECT_TRUE(clips.enabled());
  EXPECT_EQ(headBone.localPosition(), headAtRest);
  EXPECT_FALSE(figure.conditions->isHolded);
  EXPECT_FALSE(control().isSomePlayerHolded);
  EXPECT_FALSE(figure.aura->getComponent<engine::MeshRenderer>()->enabled());
  EXPECT_FALSE(figure.playerCard->activeSelf());
  EXPECT_EQ(slot(16).getComponent<engine::MeshRenderer>()->material().color, colours().inactiveColor);
  frames(30);
  EXPECT_FLOAT_EQ(field.transform().position().y, RagdollOpenAction::kFieldRest);
  const vec3 at = figure.transform().position(), on = slot(16).transform().position();
  EXPECT_NEAR(at.x, on.x, 0.01f);
  EXPECT_NEAR(at.z, on.z, 0.01f);
  EXPECT_GT(figure.transform().up().y, 0.99f);
}

TEST_F(RagdollActionsTest, OverAnEqualLevelTheCardShowsTheNextLevelAndTheSlotIsColouredOnce) {
  storeCourt({{10, 2}, {12, 2}, {14, 4}});
  Basketballer& dragged = *figureOn(10);
  pickUp(10);
  carryOver(12);
  frames(2);
  EXPECT_TRUE(figureOn(12)->isPreMerge);
  const float p = control().Possibility(slot(12), 3), i = control().Income(slot(12), 3);
  EXPECT_EQ(dragged.playerCardPossibility->text, "%" + std::to_string(std::lround(p)));
  EXPECT_EQ(dragged.playerCardIncome->text, std::to_string(std::lround(i)) + "$");
  auto& tile = slot(12).getComponent<engine::MeshRenderer>()->material();
  EXPECT_EQ(tile.color, colours().mergeColor);
  // While the nearest slot stays the same, nothing recolours it.
  tile.color = engine::Color{0.1f, 0.2f, 0.3f, 1.0f};
  frames(5);
  EXPECT_EQ(tile.color, (engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));

  // Over another level: the figure's own values, the refusal colour; the slot left behind rests.
  carryOver(14);
  EXPECT_EQ(tile.color, colours().inactiveColor);
  EXPECT_EQ(slot(14).getComponent<engine::MeshRenderer>()->material().color,
            colours().notAvailableColor);
  EXPECT_EQ(dragged.playerCardPossibility->text,
            "%" + std::to_string(std::lround(control().Possibility(slot(14), 2))));
  release();
}

TEST_F(RagdollActionsTest, PickingUpTheMiddleOfALineFreesItsBallAndFailsTheNextCatch) {
  storeCourt({{2, 0}, {7, 0}, {12, 1}});
  Basketballer& middle = *figureOn(7);
  Basketballer& last = *figureOn(12);
  // Until the middle figure holds the ball.
  for (int i = 0; i < 60 * 20 && !middle.ownedBall; ++i) frames(1);
  ASSERT_TRUE(middle.ownedBall);
  engine::Object* ball = middle.ownedBall.get();
  ASSERT_EQ(middle.afterPlayer.get(), &last);
  last.conditions->haveABall = true;  // as while the pass is on its way

  pickUp(7);
  frames(1);
  EXPECT_FALSE(middle.ownedBall);
  EXPECT_FALSE(middle.conditions->haveABall);
  EXPECT_FALSE(last.conditions->haveABall);
  EXPECT_TRUE(last.conditions->passFailed);
  EXPECT_EQ(ball->transform().parent(), nullptr);  // set free, out of the hand
  frames(15);
  EXPECT_FALSE(last.conditions->passFailed);  // a pulse of 0.2 s
  release();
}

TEST_F(RagdollActionsTest, ADropOnTheOwnSlotAfterTheShortestHoldStandsItThereWithTheWarning) {
  storeCourt({{11, 3}});
  Basketballer& figure = *figureOn(11);
  pickUp(11);
  carryOver(11, 30);
  release();
  EXPECT_EQ(figureOn(11), &figure);
  EXPECT_EQ(figure.confirmedGridObject.get(), &slot(11));
  EXPECT_EQ(pulses(engine::HapticPattern::Warning), 1);
  EXPECT_EQ(pulses(engine::HapticPattern::Success), 0);
}

TEST_F(RagdollActionsTest, AMergeRaisesTheMergedEventWithTheFigureThatWentUp) {
  storeCourt({{10, 5}, {11, 5}});
  Basketballer* target = figureOn(11);
  std::vector<Basketballer*> merged;
  control().OnPlayersMerged.subscribe([&](Basketballer& b) { merged.push_back(&b); });
  pickUp(10);
  carryOver(11);
  release();
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0], target);
  EXPECT_EQ(target->level, 6);
  frames(2);
  EXPECT_EQ(figureOn(10), nullptr);
  EXPECT_EQ(control().players().size(), 1u);
}

TEST_F(RagdollActionsTest, AFreeSlotWithAnotherFigureCloseByRefusesTheDropWithTheWarning) {
  storeCourt({{10, 2}, {13, 1}});
  Basketballer& dragged = *figureOn(10);
  Basketballer& stray = *figureOn(13);
  // The other figure wanders next to slot 11 (it still belongs to slot 13).
  const vec3 near = slot(11).transform().position() + vec3{1.5f, 0, 0};
  stray.transform().setPosition(near);
  pickUp(10);
  carryOver(11);
  stray.transform().setPosition(near);
  frames(1);
  release();
  EXPECT_EQ(figureOn(10), &dragged);
  EXPECT_EQ(figureOn(11), nullptr);
  EXPECT_EQ(dragged.confirmedGridObject.get(), &slot(10));
  EXPECT_EQ(pulses(engine::HapticPattern::Warning), 1);
  EXPECT_EQ(pulses(engine::HapticPattern::Success), 0);
}

}  // namespace
