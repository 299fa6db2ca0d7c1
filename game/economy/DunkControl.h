#pragma once
// The dunk meter and the dunk show. Every basket's whole income fills the meter; once the cash is
// strictly above the threshold of the current dunk (and no show runs), the show plays: buttons
// hide, the figures sink, the light dims, the dunk camera takes over, a dunking figure shatters the
// hoop and the pieces turn into bills that pay the dunk's reward. Thresholds and rewards are read
// per dunk done so far ("dunkCount", stored at each show start); the last entry serves beyond the
// lists.
//
// Timeline from the trigger: the dunker waits 1 s, runs 1 s and dunks; its dunk moment starts
// FractureHoop (bills 1 s later, paid 0.5 + 0.5..1.25 s after that); it cheers under the pieces
// until its end moment, 1.8 s after the dunk moment, which starts EndDunk: camera, light flag and
// figures come back 2.75 s later, the hoop 1 s after that, and the buttons once the light is
// back and one more second has passed.
//
// A show runs from the trigger to the last step of EndDunk, and the next one can start only then
// (the meter goes on filling meanwhile): one show never gives back in the middle of another what
// it took. While a show runs the buy and upgrade buttons are hidden, a figure held at its start is
// let go (its drop completes, or it goes back to its slot) and no figure can be picked up. The
// buttons come back as the rest of the game wants them then (SetBuyingShown: the tutorial hides
// them in some steps), so a show never shows what something else has hidden.
//
// The figures stand on the floor as dynamic bodies, which the floor would hold up while their
// parent sinks: from the trigger until they are back up every figure's body is kinematic, so
// each one goes down and comes up with the parent, and stands on its own again after.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Image.h"
#include "game/economy/DunkCourt.h"
#include "game/util/Singleton.h"

namespace game {

class DunkControl : public Singleton<DunkControl> {
 public:
  static inline const std::string DunkCountKey = "dunkCount";
  // The meter's cash, stored as it fills, so a restart keeps it.
  static inline const std::string MeterCashKey = "dunkMeterCash";
  // What the show that was counted has not paid yet: stored with the count at the show's start
  // (one write of the store holds both) and lowered by every bill it pays, so a quit or a kill
  // during the show pays the rest at the next start, once.
  static inline const std::string RewardDueKey = "dunkRewardDue";
  static constexpr float kDimmedIntensity = 0.7f;
  static constexpr float kBrightIntensity = 1.5f;
  static constexpr float kLightSpeed = 10.0f;  // intensity per second
  static constexpr float kFiguresDownY = -3.0f;
  static constexpr float kHoopDrop = 5.0f;

  std::vector<float> dunkNeededCash;  // at least one entry (the loader checks)
  int dunkCount = 0;
  engine::Ref<engine::Image> progressBar;
  float currentCash = 0.0f;
  bool isDunkActive = false;
  engine::Ref<engine::Object> cm1;  // court view rig
  engine::Ref<engine::Object> cm2;  // dunk view rig
  engine::Template dunkerPrefab;
  engine::Template freeBall;
  engine::Ref<engine::Object> dunkerSpawnTr;
  engine::Ref<engine::Object> dunkPos;
  engine::Ref<engine::Light> directionalLight;
  engine::Ref<engine::Light> spotLight;
  engine::Ref<engine::Object> hoopParent;
  engine::Template fracturedHoopPrefab;  // its first child holds the pieces
  engine::Template moneyPrefab;
  engine::Ref<engine::Object> moneyPosForDunk;
  std::vector<float> dunkEarn;  // indexed like dunkNeededCash
  std::vector<engine::Ref<engine::ParticleBurst>> confetties;
  engine::Ref<engine::Object> incButtons;
  DunkCourt court;  // the court the show plays on

  // Called by a ball after every basket with the basket's whole income.
  void IncreaseBar(float amount);
  // Whether the buy and upgrade buttons should show, as far as the rest of the game goes; a
  // running show keeps them hidden and applies this when it ends.
  void SetBuyingShown(bool shown);
  // From the trigger to the last step of the show's end.
  bool showRunning() const { return _showRunning; }
  void Dunk();
  engine::Routine SetLightAndCameras();
  engine::Routine EndDunk();
  engine::Routine FractureHoop();
  engine::Routine SendMoney(engine::Ref<engine::Object> money, float moneyValue);

  // The threshold and reward in force (refreshed every frame from dunkCount).
  float neededCash() const { return _dunkNeededCash; }
  float earn() const { return _dunkEarn; }

 protected:
  void start() override;
  void update() override;

 private:
  // Index into the lists for dunkCount: the last entry serves beyond them, and a count below 0
  // (a hand-edited store) reads the first.
  size_t listIndex() const;
  void refresh();
  engine::Routine moveLight(float target);

  float _dunkNeededCash = 0.0f;
  float _dunkEarn = 0.0f;
  // The reward of the show that runs: taken when it starts, so a show pays the reward listed for
  // it, not the next one's (dunkCount has already moved on by the time the hoop shatters).
  float _showEarn = 0.0f;
  bool _showRunning = false;
  bool _buyingWanted = true;
  void applyButtons();
  // Makes every figure's body kinematic while the figures are down (also one dropped after the
  // trigger), remembering which it switched; releaseFigures switches those back.
  void holdFigures();
  void releaseFigures();
  bool _figuresHeld = false;
  float _figuresStartY = 0.0f;  // the figures' parent's height before the first frame
  std::vector<engine::Ref<engine::Rigidbody>> _heldBodies;
  int billsUnpaid_ = 0;  // of the show that runs
  // One bill of the show paid: the reward still due goes down by it (to none with the last).
  void billPaid(float value);
  // Pays a reward left due by an earlier run.
  void payRewardDue();
};

}  // namespace game
