#pragma once
// One figure on the court. It shows its level through its body parts, fades while it is not part
// of a line, colours its aura ring while a figure of its level is dragged, and keeps its shot
// patterns: per level and area, which of the coming ten shots miss.
//
// The figure template's root has the figure's object as a child; this component, its Conditions
// and its StateMachine sit on that child.
//
// A figure that has landed on its slot stands: its body turns kinematic, so a freed ball bounces
// off it and never shoves it, and its feet trigger and its link finder's reach box leave the
// physics world; the court's slot grid answers both with the same enter and exit reports (see
// GridSystem). A pick-up, or a swap that moves it, lets it fall again: a dynamic body whose
// triggers are back in the physics world from the next physics step on.
//
// Frame update, in order: a figure whose ball is no longer in play holds none; the line check;
// the link finder follows the figure; then, while some figure is dragged, only the figures of
// the dragged level stay opaque and show their aura, and at rest (the aura hidden once the
// tutorial has been played) a figure that is neither first nor linked behind another is drawn
// at 45 %.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Color.h"
#include "engine/physics/OrientedBox.h"
#include "game/court/GridObject.h"

namespace engine {
class Collider;
class ParticleBurst;
class Rigidbody;
class Text;
}  // namespace engine

namespace game {

class Ball;
class Conditions;
class GameValuesSO;

class Basketballer : public engine::Component {
 public:
  // The six body-part roots; their children are the part's alternative meshes.
  struct Meshes {
    engine::Ref<engine::Object> hair, hat, head, legs, mustache, torso;
  };
  // The part meshes shown at one level: Level1Meshes for level 0 up to Level8Meshes for level 7.
  struct LevelMeshes {
    std::vector<engine::Ref<engine::Object>> meshes;
    // The level's build, drawn only: the torso root's scale, and the lift that keeps the head's
    // roots on top of it.
    engine::vec3 torsoScale{1.0f};
    float headLift = 0.0f;
  };
  using Level1Meshes = LevelMeshes;
  using Level2Meshes = LevelMeshes;
  using Level3Meshes = LevelMeshes;
  using Level4Meshes = LevelMeshes;
  using Level5Meshes = LevelMeshes;
  using Level6Meshes = LevelMeshes;
  using Level7Meshes = LevelMeshes;
  using Level8Meshes = LevelMeshes;

  using Area = GridObject::Area;
  using ShootPattern = std::map<Area, std::vector<bool>>;  // true = miss

  static constexpr int kLevels = 8;
  static constexpr float kFadedAlpha = 0.45f;

  engine::Ref<Conditions> conditions;  // taken from the same object on creation
  engine::Ref<engine::Object> head;    // head bone, with the body the drag pulls
  bool haveRagdoll = false;
  engine::Ref<GridObject> confirmedGridObject;          // the slot the figure stands on
  std::vector<engine::Ref<GridObject>> gridObjects;     // slots under the trigger, by entry
  engine::Ref<engine::Object> aura;                     // the ring, with a mesh renderer
  Meshes meshes;
  Level1Meshes level1Meshes;
  Level2Meshes level2Meshes;
  Level3Meshes level3Meshes;
  Level4Meshes level4Meshes;
  Level5Meshes level5Meshes;
  Level6Meshes level6Meshes;
  Level7Meshes level7Meshes;
  Level8Meshes level8Meshes;
  engine::Ref<Basketballer> beforePlayer, afterPlayer;
  engine::Ref<Basketballer> tempBeforePlayer, tempAfterPlayer;  // preview links to a dragged one
  engine::Ref<engine::Object> ownedBall;
  engine::Ref<engine::Object> rightHandTarget;  // a held ball is its child
  engine::Ref<engine::Object> canvas;
  engine::Ref<engine::Object> connectFinder;  // kept at the figure's position
  engine::Ref<engine::Object> armature;
  bool isFirstPlayer = false;  // stands on a startArea slot
  bool isLineActive = false;   // the chain of before-figures reaches a first figure
  bool isPreMerge = false;
  int level = 0;
  bool isTransparent = false;
  engine::Ref<engine::Object> missText;  // its animator has the trigger "miss"
  engine::Ref<engine::Object> playerCard;
  engine::Ref<engine::Text> playerCardPossibility;
  engine::Ref<engine::Text> playerCardIncome;
  engine::Ref<engine::ParticleBurst> mergeParticle;
  int shootCount = 0;  // kept for designers; no rule reads it
  std::vector<ShootPattern> shootPatterns;  // index = level
  game::GameValuesSO* GameValuesSO = nullptr;
  engine::Ref<GridObject> currentGrid;  // while dragged: the slot it hovers
  // The physics of the figure, set by the template: the body it drops and stands with, its
  // solid collider, and the trigger at its feet that finds the slot under it.
  engine::Ref<engine::Rigidbody> body;
  engine::Ref<engine::Collider> bodyCollider;
  engine::Ref<engine::Collider> feetTrigger;
  // Whether the state machine is in "HoldByPlayer": set and cleared by that state's actions.
  bool holdByPlayer = false;

  // What the court's slot grid keeps for a figure (GridSystem reads and writes it).
  struct Stand {
    bool standing = false;  // landed: kinematic, its triggers answered by the slot grid
    bool handOver = false;  // let fall: its triggers go back to the physics at the next step
    bool feetAnswered = false, reachAnswered = false;  // feetFound, reachFound: the last answer
    int slot = -1;          // the slot table's index of the slot it stands on, -1 off the field
    std::vector<int> nearSlots;  // the slots its two triggers can reach from where it stands
    std::vector<uint64_t> feetFound, reachFound;  // collider serials of the last answer
    // The two triggers' poses as last read, and the slot grid's steps their answers were last
    // made in: an answer is made again only once its own box or something it is tested against
    // changed.
    engine::KeptPose feetPose, reachPose;
    uint64_t feetStep = 0, reachStep = 0;
    // The solid body as others' reach boxes see it, and the step it last changed in.
    engine::KeptPose bodyPose;
    engine::OrientedBox bodyBox;
    uint64_t bodyChanged = 0;
  };
  Stand stand;
  // A standing figure falls again from where it is now (no-op for one that is not standing).
  void LetFall();

  // Shows the looks of `level`; a level outside 0 to 7 shows no part.
  void SetLevel();
  // Every part but the hat: opaque at exactly 1, fading otherwise, at this alpha.
  void SetTransparent(float alpha);
  void SetAura(engine::Color color);
  // Walks back through beforePlayer to a first figure (line active) or a figure without one
  // (not active). A chain of back links that closes on itself is cut off after as many steps
  // as there are figures on the court, and counts as not active.
  void CheckLineActive();
  // The next ten shot outcomes of `playerLevel` on `grid`'s area: as many baskets as the
  // possibility has whole tens (0 to 10), shuffled.
  void SetPatternList(int playerLevel, const GridObject& grid);
  // The outcome of the next shot from the figure's slot at its level (true = miss), taken off
  // the pattern; an empty pattern is first refilled with a new shuffled ten.
  bool TakeShotOutcome();
  // Swaps each entry with one drawn uniformly from the whole list (the engine's random source).
  void ShuffleList(std::vector<bool>& list);
  // Destroys the figure's root object (the parent of the figure's object).
  void DestroyPlayer();

  // Ball release, called by the pass and shot clips at their release frame (animation events).
  // ShootMoment throws the held ball at the hoop, or beside it when the shot pattern says miss;
  // PassMoment flies it to the after-player, or sets it free when there is none or that one holds
  // a ball of its own.
  void ShootMoment();
  void PassMoment();
  void Pass();
  void SetAfterPlayerGetPass() {}

  static constexpr float kPassSeconds = 0.2f;
  static constexpr float kReleaseSpinSeconds = 0.2f;

  // The record of `level`'s looks, or null outside 0 to 7.
  const LevelMeshes* levelMeshes(int forLevel) const;
  // Not null, not destroyed, and not destroyed earlier in this frame (with its root).
  static bool IsLive(const Basketballer* player);
  // The ball this figure owns, while it is still in play: none once it is gone or set free. A
  // freed ball falls away on its own and is never handed on.
  Ball* BallInPlay() const;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  // The pass and shot clips' release frames.
  void onAnimationEvent(const std::string& event) override;

 private:
  // Fires "miss" on the miss text's animator.
  void fireMiss();

  float appliedAlpha_ = -1.0f;  // what SetTransparent last gave the parts; none yet
};

}  // namespace game
