/*
 * Builds the reward track across the top of the HUD and connects what fills it. The bar, icons and
 * note are children of the HUD, while IngamePassManager, which keeps the progress, and
 * RewardTrackGifts, which is given the reward data, sit on the managers object. Purchases add
 * progress through the handlers set up in buildRewardTrack; baskets and merges add theirs through
 * bindCourtProgress, which needs the track made here and so runs afterwards. When a gift is given,
 * OnGift sends icons flying from the bar to the matching HUD element.
 */
#include "engine/core/Engine.h"
#include "game/content/FlyingIcons.h"
#include "game/content/RewardScreens.h"
#include "game/content/UiKit.h"
#include "game/court/GameControl.h"
#include "game/economy/IncrementalButton.h"
#include "game/economy/IngamePassManager.h"
#include "game/economy/RewardTrackGifts.h"
#include "game/economy/RewardTrackSO.h"

namespace game {

using engine::Object;
using engine::Ref;
namespace palette = ui::palette;

namespace {

constexpr float kBarWidth = 680.0f;
constexpr float kIconSize = 96.0f;
constexpr engine::Color kUnlit = engine::rgb(0xffffff);

// One gift on the bar: a disc (gold once reached) with a wrapped present that opens into what
// it gives.
engine::Template giftIcon() {
  // The template's function runs for each icon made from it, so each one gets its own disc, glyph
  // and PassDisplay. The display is handed the glyph's image, not the disc's.
  return {"RewardIcon", [](Object& root) {
            root.setLayer(engine::layers::UI);
            root.addComponent<engine::RectTransform>().place({0.5f, 0.5f},
                                                             {kIconSize, kIconSize});
            ui::icon(root, engine::Sprite::Circle, kUnlit);
            Object& glyph = ui::element(root, "Glyph", {0.5f, 0.5f}, {62, 62});
            auto& image = ui::icon(glyph, engine::Sprite::Gift, palette::purple);
            auto& display = root.addComponent<PassDisplay>();
            display.RectTransform = *root.getComponent<engine::RectTransform>();
            display.Image = image;
          }};
}

// Money opens into a coin and any other kind into an arrow.
engine::Sprite openedSprite(const RewardTrackSO::Gift& gift) {
  return gift.kind == RewardTrackSO::Gift::Kind::Money ? engine::Sprite::Coin
                                                       : engine::Sprite::ArrowUp;
}

}  // namespace

Object& buildRewardTrack(Object& hud, Object& managers, const RewardTrackSO& rewards,
                         const UpgradeTracks& tracks) {
  Object& root = ui::element(hud, "RewardTrack", {0.5f, 1.0f}, {kBarWidth + 120, 130}, {0, -250});
  Object& back = ui::element(root, "Back", {0.5f, 0.5f}, {kBarWidth + 60, 80});
  ui::roundRect(back, engine::rgb(0x0b1330, 0.55f), 40).raycastTarget = false;
  Object& barObject = ui::element(root, "Bar", {0.5f, 0.5f}, {kBarWidth, 34});
  ui::roundRect(barObject, engine::rgb(0x0b1330, 0.6f), 17).raycastTarget = false;
  // Fill, bar and icon container share one width and centre, so a point part way along the icons
  // lines up with the same share of the fill.
  Object& fillObject = ui::element(barObject, "Fill", {0.5f, 0.5f}, {kBarWidth, 34});
  engine::Image& fill = ui::roundRect(fillObject, palette::orange, 17);
  fill.raycastTarget = false;
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.setFillAmount(0.0f);
  Object& icons = ui::element(root, "Icons", {0.5f, 0.5f}, {kBarWidth, kIconSize});

  // A gift's note shows over the bar itself, on a dark strip: under the bar it would cover the
  // backboard.
  Object& noteObject = ui::element(root, "RewardNote", {0.5f, 0.5f}, {kBarWidth + 60, 96});
  // Strip and text sit on one child object, so switching that child on or off shows or hides both
  // together.
  Object& noteHolder = ui::filler(noteObject, "Label");
  ui::roundRect(noteHolder, engine::rgb(0x0b1330, 0.92f), 48).raycastTarget = false;
  engine::Text& note = noteHolder.addComponent<engine::Text>();
  note.fontSize = 60;
  note.color = palette::gold;
  note.bold = true;
  note.wrap = false;
  note.outlineWidth = 4;
  note.outlineColor = engine::rgb(0x0b1330);
  noteHolder.setActive(false);

  auto& track = managers.addComponent<IngamePassManager>();
  track.fillableImage = fill;
  track.container = *icons.getComponent<engine::RectTransform>();
  track.PassDisplayPrefab = giftIcon();
  track.OnPeriodFinishAction = rewards.afterLastPeriod;
  // Copies the reward data into the track's own form, keeping periods and gifts in their order.
  // Each pass starts as a wrapped present and carries the sprite it opens into, together with the
  // threshold from the data.
  for (const auto& period : rewards.periods) {
    IngamePassManager::Passes passes;
    for (const auto& reward : period) {
      auto pass = std::make_shared<Pass>();
      pass->Tag = reward.tag;
      pass->sprite = engine::Sprite::Gift;
      pass->spriteActive = openedSprite(reward.gift);
      pass->threshold = reward.threshold;
      passes.passes.push_back(std::move(pass));
    }
    track.PassesList.push_back(std::move(passes));
  }

  auto& gifts = managers.addComponent<RewardTrackGifts>();
  gifts.track = track;
  // Kept as a pointer, not a copy: the reward data must outlive this component.
  gifts.rewards = &rewards;
  gifts.figurePrice = tracks.buy;
  gifts.note = note;
  gifts.litColor = palette::gold;
  // Comes after the fields above are set, so that binding finds the track, the rewards and the
  // note in place.
  gifts.Bind();

  // Each gift flies from its icon to what it gives: coins into the money pill, an arrow or a
  // coin onto the upgrade it raises.
  Object& overlay = ui::filler(hud, "GiftFlight");
  auto& flight = overlay.addComponent<FlyingIcons>();
  // Eight icons cover the largest flight asked for below, which is six coins.
  for (int i = 0; i < 8; ++i) {
    Object& icon = ui::element(overlay, "FlyingGift", {0.5f, 0.5f}, {96, 96});
    ui::icon(icon, engine::Sprite::Coin).raycastTarget = false;
    icon.setActive(false);
    flight.icons.emplace_back(icon);
  }
  Ref<FlyingIcons> flightRef = flight;
  Ref<Object> hudRef = hud;
  // Copied into the handler, because `tracks` is the caller's and may be gone when a gift is
  // given.
  const UpgradeTracks upgrades = tracks;
  gifts.OnGift.subscribe([flightRef, hudRef, upgrades](RewardTrackSO::Gift gift, Object* from) {
    FlyingIcons* icons = flightRef.get();
    Object* shop = hudRef.get();
    if (!icons || !shop || !from) return;
    // An upgrade gift counts as one only while its track exists and can still rise. For a track
    // already at its maximum the icons go to the money pill instead, as six coins.
    const bool upgrade = gift.kind == RewardTrackSO::Gift::Kind::Upgrade && gift.track &&
                         !gift.track->IsMax();
    const char* target = !upgrade                         ? "Money/Coin"
                         : gift.track == upgrades.speed  ? "SpeedUpgradeButton"
                         : gift.track == upgrades.income ? "IncomeUpgradeButton"
                                                         : "Money/Coin";
    // The path is relative to the HUD and must match the names given in buildHud: "Money/Coin" is
    // the coin inside the money pill. If nothing has that name, no icon flies.
    engine::Transform* to = shop->transform().find(target);
    if (!to) return;
    if (upgrade && gift.track == upgrades.speed)
      icons->Fly(*from, to->object(), engine::Sprite::ArrowUp, 1);
    else
      icons->Fly(*from, to->object(), engine::Sprite::Coin, upgrade ? 1 : 6);
  });

  // Progress from the shop: every figure and every upgrade bought (the court's share is bound by
  // bindCourtProgress once the court exists).
  Ref<IngamePassManager> trackRef = track;
  // `true` includes inactive objects, which matters because buildHud leaves the HUD switched off.
  // Buttons added after this loop do not feed the track.
  for (IncrementalButton* button : hud.getComponentsInChildren<IncrementalButton>(true)) {
    // The figure button is recognised by its track being the same object as `tracks.buy`; the
    // others count as upgrades.
    const float amount =
        button->incrementalData == tracks.buy ? rewards.purchaseProgress : rewards.upgradeProgress;
    const float seconds = rewards.fillSeconds;
    // Amount and duration are captured as values, so later changes to the reward data do not reach
    // these handlers.
    button->ButtonEvents.OnBought.subscribe([trackRef, amount, seconds] {
      if (trackRef) trackRef->SetFillAmount(amount, seconds, true);
    });
  }
  return root;
}

// Each basket adds the same amount, since the number OnBasket passes is ignored, as is the merged
// figure. The handlers hold a checked reference to the track, so court events that come after it
// is gone do nothing.
void bindCourtProgress(GameControl& control, IngamePassManager& track,
                       const RewardTrackSO& rewards) {
  Ref<IngamePassManager> trackRef = track;
  const float seconds = rewards.fillSeconds;
  const float basket = rewards.basketProgress, merge = rewards.mergeProgress;
  control.OnBasket.subscribe([trackRef, basket, seconds](float) {
    if (trackRef) trackRef->SetFillAmount(basket, seconds, true);
  });
  control.OnPlayersMerged.subscribe([trackRef, merge, seconds](Basketballer&) {
    if (trackRef) trackRef->SetFillAmount(merge, seconds, true);
  });
}

}  // namespace game
