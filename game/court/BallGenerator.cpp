/*
 * A single endless routine polls the start slots, walks each resting figure's line forward through
 * afterPlayer, and creates a ball when the walk meets none. haveABall ties the steps together:
 * SendBall raises it at creation, so the next poll already finds the line supplied.
 */
#include "game/court/BallGenerator.h"

#include "engine/core/Engine.h"
#include "game/court/Basketballer.h"
#include "game/court/Conditions.h"
#include "game/court/GameControl.h"
#include "game/statemachine/StateMachine.h"

namespace game {

void BallGenerator::start() { startRoutine(CheckFirstGrids()); }

engine::Routine BallGenerator::CheckFirstGrids() {
  for (;;) {
    if (auto control = GameControl::Instance(scene())) {
      // By index: a new ball's hooks may touch the controller's lists.
      for (size_t i = 0; i < control->startGrids.size(); ++i) {
        GridObject* grid = control->startGrids[i].get();
        Basketballer* figure = grid ? grid->currentBasketballer.get() : nullptr;
        if (!figure) continue;
        auto* machine = figure->getComponent<StateMachine>();
        Conditions* flags = figure->conditions.get();
        if (machine && flags && machine->currentStateName() == kIdleState && flags->defIdleWait)
          CheckLine(*figure);
      }
    }
    // The wait stands outside the controller check, so the loop still yields while there is no
    // controller instead of spinning within one frame.
    co_await engine::WaitSeconds{kPollSeconds};
  }
}

void BallGenerator::CheckLine(Basketballer& firstPlayer) {
  auto control = GameControl::Instance(scene());
  // The bound ends a walk round a closed chain: with 4 players the limit is 5, so at most 6
  // figures are visited.
  const size_t limit = control ? control->players().size() + 1 : 1;
  size_t steps = 0;
  for (Basketballer* p = &firstPlayer; p && steps <= limit; p = p->afterPlayer.get(), ++steps) {
    Conditions* flags = p->conditions.get();
    if (flags && flags->haveABall) return;
  }
  SendBall(firstPlayer);
}

void BallGenerator::SendBall(Basketballer& basketballer) {
  engine::Transform& t = basketballer.transform();
  const engine::vec3 at = t.position() + engine::kUp + t.forward();
  engine::Object& ball = scene().instantiate(ballPrefab, at, engine::quat{1, 0, 0, 0});
  basketballer.conditions->haveABall = true;
  basketballer.ownedBall = ball;
}

}  // namespace game
