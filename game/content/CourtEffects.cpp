// The court's feedback on purchases and merges. Presentation only: the effects draw no number
// from the game's random source (the bursts seed their own), so a headless run plays the same.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleBurst.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/content/CourtExtras.h"
#include "game/content/FigureBuilder.h"
#include "game/content/SceneParts.h"
#include "game/content/UiKit.h"
#include "game/court/Basketballer.h"
#include "game/court/GameControl.h"
#include "game/court/LookAtCanvas.h"
#include "game/flow/AudioManager.h"
#include "game/util/FloatingText.h"

namespace game {

using engine::Object;
using engine::ParticleBurst;
using engine::Ref;
using engine::vec3;

namespace {

constexpr float kPopSeconds = 0.45f;
constexpr float kPopFrom = 0.45f;  // of the rest scale
constexpr float kSquashSeconds = 0.35f;
constexpr float kLandedY = 0.08f;  // the figure's feet this close to the floor
constexpr float kLandingWait = 2.0f;
// The merge sound climbs a whole tone per level.
constexpr float kPitchPerLevel = 0.12f;

// A short-lived object at `at` that plays one burst and goes again.
ParticleBurst& effect(engine::Scene& scene, const char* name, vec3 at, float seconds) {
  Object& o = scene.createObject(name);
  o.transform().setPosition(at);
  o.addComponent<Lifetime>().seconds = seconds;
  return o.addComponent<ParticleBurst>();
}

engine::Color brighter(engine::Color c, float by) {
  return {c.r + (1 - c.r) * by, c.g + (1 - c.g) * by, c.b + (1 - c.b) * by, c.a};
}

// "LEVEL N!" over the figure, rising and fading.
void callout(Basketballer& figure, engine::Color color) {
  engine::Scene& scene = figure.scene();
  Object& canvas = scene.createObject("LevelCallout");
  canvas.transform().setPosition(figure.transform().position() + vec3{0, kFigureHeight + 2.2f, 0});
  worldCanvas(canvas, 0.012f, {600, 160});
  canvas.addComponent<Lifetime>().seconds = 1.6f;
  Object& text = ui::element(canvas, "Text", {0.5f, 0.5f}, {600, 140});
  auto& label = ui::label(text, "LEVEL " + std::to_string(figure.level + 1) + "!", 100, brighter(color, 0.35f));
  label.wrap = false;
  label.outlineWidth = 10;
  label.outlineColor = engine::rgb(0x0b1330);
  auto& floating = text.addComponent<FloatingText>();
  floating.rise = 90;
  floating.seconds = 1.5f;
  floating.fadeAfter = 0.8f;
  text.transform().setLocalScale(vec3{0.3f});
  scene.engine().tweens().scale(text.transform(), 1.0f, 0.35f).setEase(engine::Ease::OutBack);
}

void merged(Basketballer& figure) {
  engine::Scene& scene = figure.scene();
  engine::Engine& engine = scene.engine();
  const int level = figure.level;
  const engine::Color color = levelColors().at(size_t(std::clamp(level, 0, 7)));

  if (engine::AudioSource* sound = AudioManager::GetSource(scene, "Merge")) {
    sound->pitch = 1.0f + kPitchPerLevel * float(std::max(0, level - 1));
    sound->play();
  }
  // The new figure grows in past its size and settles.
  if (Object* armature = figure.armature.get()) {
    engine::Transform& t = armature->transform();
    engine.tweens().kill(t);
    t.setLocalScale(vec3{kFigureBodyScale * kPopFrom});
    engine.tweens().scale(t, kFigureBodyScale, kPopSeconds).setEase(engine::Ease::OutBack);
  }
  const vec3 chest = figure.transform().position() + vec3{0, kFigureHeight * 0.5f, 0};
  ParticleBurst& flash = effect(scene, "MergeFlash", chest, 0.5f);
  flash.look = ParticleBurst::Look::Puff;
  flash.colors = {engine::Color{1.0f}};
  flash.count = 1;
  flash.minSpeed = flash.maxSpeed = 0;
  flash.gravity = 0;
  flash.lifetime = 0.25f;
  flash.startSize = 3.2f;
  flash.endSize = 4.4f;
  flash.play();
  ParticleBurst& burst = effect(scene, "MergeBurst", chest, 1.2f);
  burst.look = ParticleBurst::Look::Sparkle;
  burst.colors = {color, brighter(color, 0.5f), engine::Color{1.0f}};
  burst.count = 36 + 6 * level;
  burst.spreadAngle = 180;
  burst.minSpeed = 3;
  burst.maxSpeed = 6.5f;
  burst.gravity = 4;
  burst.drag = 1.5f;
  burst.lifetime = 0.9f;
  burst.startSize = 0.28f;
  burst.endSize = 0.05f;
  burst.play();

  // A first reach of a level on this court: no other figure stands as high.
  bool best = true;
  if (auto control = GameControl::Instance(scene))
    for (const Ref<Basketballer>& other : control->players())
      if (Basketballer* o = other.get(); o && o != &figure && Basketballer::IsLive(o) && o->level >= level)
        best = false;
  if (best && level > 0) callout(figure, color);
}

// The bought figure falls onto its slot: once its feet are down it squashes and springs back,
// and dust puffs out around them.
engine::Routine landing(Ref<Basketballer> bought) {
  Basketballer* figure = bought.get();
  if (!figure) co_return;
  engine::Engine& engine = figure->engine();
  const float until = engine.time().time() + kLandingWait;
  while (figure->transform().position().y > kLandedY && engine.time().time() < until) {
    co_await engine::NextFrame{};
    figure = bought.get();
    if (!figure) co_return;
  }
  if (Object* armature = figure->armature.get()) {
    engine::Transform& t = armature->transform();
    engine.tweens().kill(t);
    t.setLocalScale(vec3{1.22f, 0.72f, 1.22f} * kFigureBodyScale);
    engine.tweens().scale(t, kFigureBodyScale, kSquashSeconds).setEase(engine::Ease::OutBack);
  }
  ParticleBurst& dust = effect(figure->scene(), "LandingDust", figure->transform().position(), 0.9f);
  dust.look = ParticleBurst::Look::Puff;
  dust.colors = {engine::rgb(0xe9dcc6), engine::rgb(0xd2c3a8), engine::rgb(0xfff6e5)};
  dust.count = 16;
  dust.spreadAngle = 85;
  dust.minSpeed = 1.2f;
  dust.maxSpeed = 2.6f;
  dust.gravity = 0.6f;
  dust.drag = 3;
  dust.lifetime = 0.6f;
  dust.startSize = 0.35f;
  dust.endSize = 0.8f;
  dust.play();
}

}  // namespace

void bindCourtEffects(GameControl& control) {
  control.OnPlayersMerged.subscribe([](Basketballer& into) { merged(into); });
  control.OnPlayerBought.subscribe([](Basketballer& bought) { bought.startRoutine(landing(bought)); });
}

}  // namespace game
