#include "game/content/Content.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/persist/PrefStore.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "game/assets/GameAssets.h"
#include "game/content/ArenaBuilder.h"
#include "game/content/CourtBuilder.h"
#include "game/content/CourtExtras.h"
#include "game/content/DunkBuilder.h"
#include "game/content/HoopBuilder.h"
#include "game/content/RewardScreens.h"
#include "game/content/Screens.h"
#include "game/content/TutorialBuilder.h"
#include "game/court/GameControl.h"
#include "game/court/GameValuesSO.h"
#include "game/economy/IncrementalData.h"
#include "game/economy/IngamePassManager.h"
#include "game/economy/MoneyControlManager.h"
#include "game/economy/OfflineEarningSO.h"
#include "game/economy/RewardTrackSO.h"
#include "game/flow/AudioManager.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/ConfettiManager.h"
#include "game/flow/GameEvents.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/util/BasicFollowToTarget.h"
#include "game/util/SOProMono.h"

namespace game {

using engine::Object;
using engine::rgb;

namespace {

// A first run starts with enough for the first figure and a little more.
constexpr float kStartingMoney = 25.0f;

// The host gives the hosted data assets their lifecycle: the tuning values fill their per-area
// tables at every start, the upgrade tracks load their levels.
UpgradeTracks bindTracks(engine::Engine& engine, const engine::AssetDatabase& assets,
                         SOProMono& host) {
  // The host keeps plain pointers to the assets, so the asset database has to outlive it.
  host.ScriptableObjectPros.push_back(&assets.get<GameValuesSO>(kGameValuesAsset));
  UpgradeTracks tracks{&assets.get<IncrementalData>(kSpeedTrackAsset),
                       &assets.get<IncrementalData>(kIncomeTrackAsset),
                       &assets.get<IncrementalData>(kBuyTrackAsset)};
  for (IncrementalData* track : {tracks.speed, tracks.income, tracks.buy}) {
    // The store is bound before the host gets the track, because the track needs it when the host
    // starts it and its level is loaded.
    track->bind(engine.prefs());
    host.ScriptableObjectPros.push_back(track);
  }
  return tracks;
}

// Every action of play has its sound. The volumes keep the loudest that can coincide (a
// basket, its bills and a catch) under full scale together, so the mix never clips.
void addSounds(engine::Engine& engine, AudioManager& audio) {
  struct Entry {
    const char* name;
    const char* clip;
    float volume;
  };
  for (Entry e : {Entry{"Basket", "swish", 0.45f},  Entry{"Click", "click", 0.35f},
                  Entry{"Buy", "buy", 0.3f},
                  Entry{"Upgrade", "upgrade", 0.3f}, Entry{"NoMoney", "denied", 0.25f},
                  Entry{"PickUp", "pickup", 0.25f}, Entry{"Drop", "drop", 0.35f},
                  Entry{"Swap", "swap", 0.25f},     Entry{"Refused", "refuse", 0.3f},
                  Entry{"Merge", "merge", 0.35f},   Entry{"Catch", "catch", 0.15f},
                  Entry{"Pass", "pass", 0.12f},     Entry{"Shot", "shot", 0.15f},
                  Entry{"Miss", "miss", 0.2f},      Entry{"DunkReady", "meter", 0.3f},
                  Entry{"Dunk", "dunk", 0.5f},      Entry{"Shatter", "shatter", 0.45f},
                  Entry{"Bills", "coin", 0.2f},     Entry{"Gift", "gift", 0.3f},
                  Entry{"CountUp", "tick", 0.15f},  Entry{"Claim", "claim", 0.35f},
                  Entry{"Step", "step", 0.3f}}) {
    AudioManager::Sound sound;
    sound.name = e.name;
    sound.clip = engine.audio().clip(e.clip);
    sound.volume = e.volume;
    audio.sounds.push_back(std::move(sound));
  }
}

// The launchers ride along with the camera, so the confetti stays in view wherever the camera
// has been tuned to.
void addConfetti(engine::Scene& scene, ConfettiManager& confetti, Object& camera) {
  // One launcher on each side of the middle, both with the same settings.
  for (float x : {-6.0f, 6.0f}) {
    Object& o = scene.createObject("Confetti");
    o.transform().setPosition({x, 0.5f, 6.0f});
    o.addComponent<BasicFollowToTarget>().target = camera;
    auto& burst = o.addComponent<engine::ParticleBurst>();
    burst.colors = {rgb(0xff6b6b), rgb(0xffd166), rgb(0x4ecdc4), rgb(0x5b8def), rgb(0xc77dff)};
    burst.count = 90;
    burst.minSpeed = 6;
    burst.maxSpeed = 10;
    burst.lifetime = 3;
    confetti.confettiParticlesList.push_back(burst);
  }
}

engine::Light& addLights(engine::Scene& scene) {
  Object& sun = scene.createObject("Sun");
  sun.transform().setEulerAngles({55, -30, 0});
  auto& light = sun.addComponent<engine::Light>();
  light.intensity = 1.05f;
  return light;
}

}  // namespace

void buildCourtScene(engine::Scene& scene, engine::AssetDatabase& assets) {
  engine::Engine& engine = scene.engine();

  // The managers come first, so the wallet and the tracks are loaded before any screen asks.
  Object& managers = scene.createObject("Managers");
  auto& wallet = managers.addComponent<MoneyControlManager>();
  wallet.currentMoney = kStartingMoney;
  auto& host = managers.addComponent<SOProMono>();
  const UpgradeTracks tracks = bindTracks(engine, assets, host);
  managers.addComponent<GameManager>();
  managers.addComponent<GameEvents>();
  Object& audioObject = scene.createObject("Audio", &managers.transform());
  addSounds(engine, audioObject.addComponent<AudioManager>());
  auto& confetti = managers.addComponent<ConfettiManager>();
  auto& levels = managers.addComponent<LevelManager>();
  levels.levelPrefabList = arenaTemplates();

  const CourtCameraHandles camera = buildCourtCamera(scene);
  engine::Light& sun = addLights(scene);
  addConfetti(scene, confetti, camera.camera);

  Object& canvasObject = scene.createObject("Canvas");
  canvasObject.setLayer(engine::layers::UI);
  canvasObject.addComponent<engine::Canvas>();
  auto& screens = canvasObject.addComponent<CanvasManager>();
  Object& settings = buildSettings(canvasObject, screens);
  const HudHandles hud = buildHud(canvasObject, screens, tracks, settings);
  buildRewardTrack(hud.panel, managers, assets.get<RewardTrackSO>(kRewardTrackAsset), tracks);
  const MainMenuHandles menu = buildMainMenu(canvasObject, screens);
  buildFinish(canvasObject, screens);
  const CourtHandles court = buildCourt(scene, assets, tracks, hud);
  GameControl& control = court.control;
  buildBallFlow(scene, control);
  buildMoneyStack(scene, assets, control);
  buildAimLine(scene, control);
  bindCourtEffects(control);
  if (auto* track = managers.getComponent<IngamePassManager>())
    bindCourtProgress(control, *track, assets.get<RewardTrackSO>(kRewardTrackAsset));
  buildDunkShow(scene, assets, court, hud, camera.rig, sun);
  buildTutorial(scene, assets, screens, menu, court, hud.panel);
  // The settings panel draws over every other screen, the welcome-back panel (with the money pill
  // its claim fills, which it puts over itself) over that and the developer panel over
  // everything.
  settings.transform().setAsLastSibling();
  buildOfflinePanel(canvasObject, managers, assets.get<OfflineEarningSO>(kOfflineEarningAsset));
  buildDevPanel(canvasObject, screens, hud.levelPill).transform().setAsLastSibling();
}

}  // namespace game
