#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/assets/GameAssets.h"
#include "game/content/CourtExtras.h"
#include "game/content/CourtLayout.h"
#include "game/court/GameControl.h"
#include "game/economy/Money.h"
#include "game/economy/MoneyHolder.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/MoneySettings.h"

namespace game {

using engine::MeshKind;
using engine::Object;
using engine::rgb;

namespace {

// On the floor to the left of the hoop, clear of the last row and of the shots' misses (which
// land beside the rim, 2 units beyond it).
constexpr engine::vec3 kStackAt{-court::kSlotSpacing * 2.0f - 1.6f, 0.0f, court::kHoopZ - 1.8f};

// One bill: a green note with a paler band, two meshes (a full stack draws every one). Its size
// follows the grid's spacing so the bills of a row lie edge to edge with a hair between them.
engine::Template billTemplate(const MoneySettings& settings) {
  const engine::vec3 size{settings.offset.x * 0.94f, settings.offset.y * 0.8f,
                          settings.offset.z * 0.9f};
  // Every bill of the stack shares its two looks, which nothing changes once it is built.
  auto note = engine::makeMaterial(rgb(0x3fbf5f));
  auto band = engine::makeMaterial(rgb(0xb7f0c4));
  return {"MoneyBill", [size, note, band](Object& root) {
            engine::Scene& scene = root.scene();
            // Made inactive, as the pool keeps it: its pop-in runs only once it is placed.
            root.setActive(false);
            root.addComponent<Money>();
            auto part = [&](const char* name, engine::vec3 at, engine::vec3 scale,
                            const std::shared_ptr<engine::Material>& look) {
              Object& o = scene.createObject(name, &root.transform());
              o.transform().setLocalPosition(at);
              o.transform().setLocalScale(scale);
              o.addComponent<engine::MeshRenderer>(MeshKind::Box, look);
            };
            const float top = size.y * 0.5f;
            part("Note", {0, top, 0}, size, note);
            part("Band", {0, top, 0}, {size.x * 0.36f, size.y * 1.04f, size.z * 1.02f}, band);
          }};
}

}  // namespace

void buildMoneyStack(engine::Scene& scene, engine::AssetDatabase& assets, GameControl& control) {
  auto& settings = assets.get<MoneySettings>(kMoneySettingsAsset);
  settings.moneyPrefab = billTemplate(settings);

  Object& pool = scene.createObject("MoneyManager");
  pool.addComponent<MoneyManager>().moneySettings = &settings;

  Object& pile = scene.createObject("MoneyStack");
  pile.transform().setPosition(kStackAt);
  auto& holder = pile.addComponent<MoneyHolder>();
  holder.moneySettings = &settings;

  engine::Ref<MoneyHolder> holderRef = holder;
  control.OnBasket.subscribe([holderRef](float) {
    if (MoneyHolder* h = holderRef.get()) h->Spawn();
  });
}

}  // namespace game
