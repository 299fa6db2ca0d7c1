/*
 * Builds the welcome-back panel that shows what was earned while the player was away, along with
 * the overlay whose coins fly to the money pill on a claim. The OfflineEarningManager gets the
 * time cap, and the OfflineEarningDisplay gets the rate, timings, gauge and amount label. When the
 * display raises CanClaim the claim button appears, and pressing it calls the display's Claim. The
 * overlay is created last so that it lies above the panel.
 */
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/content/RewardScreens.h"
#include "game/content/UiKit.h"
#include "game/economy/OfflineEarningDisplay.h"
#include "game/economy/OfflineEarningManager.h"
#include "game/economy/OfflineEarningSO.h"
#include "game/flow/AudioManager.h"

namespace game {

using engine::Object;
using engine::Ref;
namespace palette = ui::palette;

Object& buildOfflinePanel(Object& canvas, Object& managers, const OfflineEarningSO& settings) {
  // The same cap is written out in the note under the gauge, so both come from
  // `settings.maxSecond`.
  managers.addComponent<OfflineEarningManager>().maxSecond = settings.maxSecond;

  Object& panel = ui::filler(canvas, "OfflinePanel");
  // The shade takes every press, so nothing under the panel can be used before the claim.
  ui::roundRect(ui::filler(panel, "Shade"), engine::rgb(0x0b1330, 0.7f), 0);

  Object& card = ui::element(panel, "Card", {0.5f, 0.5f}, {860, 980}, {0, 40});
  ui::roundRect(card, engine::rgb(0x24386b), 64).raycastTarget = false;
  Object& header = ui::element(card, "Header", {0.5f, 1.0f}, {860, 200}, {0, -100});
  ui::roundRect(header, palette::blue, 64).raycastTarget = false;
  ui::label(ui::element(header, "Title", {0.5f, 0.5f}, {800, 110}), "WELCOME BACK!", 84);

  ui::label(ui::element(card, "Subtitle", {0.5f, 1.0f}, {780, 70}, {0, -255}),
            "Your court kept earning while you were away", 38, palette::cream, false);

  // The amount, counted up next to a big coin.
  Object& amount = ui::element(card, "Amount", {0.5f, 0.5f}, {780, 200}, {0, 90});
  ui::icon(ui::element(amount, "Coin", {0.5f, 0.5f}, {170, 170}, {-230, 0}), engine::Sprite::Coin);
  engine::Text& value =
      ui::label(ui::element(amount, "Value", {0.5f, 0.5f}, {430, 180}, {90, 0}), "$0", 130,
                palette::gold);

  // The gauge of time away against the cap.
  Object& gauge = ui::element(card, "Gauge", {0.5f, 0.5f}, {680, 64}, {0, -90});
  ui::roundRect(gauge, engine::rgb(0x0b1330, 0.6f), 32).raycastTarget = false;
  // Eight units smaller than the gauge on each side, which leaves a dark rim around the bar.
  Object& fillObject = ui::element(gauge, "Fill", {0.5f, 0.5f}, {664, 48});
  engine::Image& fill = ui::roundRect(fillObject, palette::green, 24);
  fill.raycastTarget = false;
  // A filled image shows only a share of its width, so the gauge grows by its fill amount and not
  // by resizing. It starts empty.
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.setFillAmount(0.0f);
  // Whole hours, rounded down: 7200 seconds reads "up to 2 hours", 3600 "up to 1 hour", and 1800
  // gives 0, which drops the limit from the text.
  const int hours = settings.maxSecond / 3600;
  ui::label(ui::element(card, "GaugeNote", {0.5f, 0.5f}, {680, 50}, {0, -160}),
            hours > 0 ? "Time away, up to " + std::to_string(hours) + (hours == 1 ? " hour" : " hours")
                      : "Time away",
            36, palette::cream, false);

  auto claim =
      ui::button(card, "ClaimButton", {0.5f, 0.0f}, {520, 160}, {0, 150}, palette::green, 80);
  ui::label(*claim.root, "CLAIM", 84);
  // Hidden until CanClaim, so the earnings cannot be claimed while the amount is still counting.
  claim.root->setActive(false);

  auto& display = panel.addComponent<OfflineEarningDisplay>();
  display.IncrementalData = settings.ratePerSecond;
  display.fillAmountImage = fill;
  display.valueText = value;
  display.effectDuration = settings.effectDuration;
  display.delay = settings.delay;

  // The button is activated first and its scale set to 1, so the bounce starts from its normal
  // size.
  Ref<Object> claimRef = *claim.root;
  display.CanClaim.subscribe([claimRef] {
    claimRef->setActive(true);
    engine::Tweens& tweens = claimRef->scene().engine().tweens();
    claimRef->transform().setLocalScale(engine::vec3{1.0f});
    tweens.punchScale(claimRef->transform(), engine::vec3{0.15f}, 0.4f, 6, 0.5f);
  });
  Ref<OfflineEarningDisplay> displayRef = display;
  claim.button->onClick.subscribe([displayRef] { displayRef->Claim(); });

  // Over the panel: the money pill, placed as the HUD's, and the coins a claim sends into it.
  panel.transform().setAsLastSibling();
  // Created after the panel has been moved to the end of the canvas, so it comes later still and
  // is drawn on top.
  Object& overlay = ui::filler(canvas, "ClaimCoins");
  auto& coins = overlay.addComponent<ClaimCoins>();
  Object& pill = ui::element(overlay, "ClaimMoney", {1.0f, 1.0f}, {340, 112}, {-200, -100});
  ui::roundRect(pill, engine::rgb(0x0b1330, 0.55f), 56).raycastTarget = false;
  Object& pillCoin = ui::element(pill, "Coin", {0.0f, 0.5f}, {96, 96}, {56, 0});
  ui::icon(pillCoin, engine::Sprite::Coin).raycastTarget = false;
  coins.amount = ui::label(ui::element(pill, "Amount", {0.5f, 0.5f}, {220, 100}, {44, 0}), "0", 64);
  // Adds up to {-230, 130}. It repeats the offsets used above, so moving the card, the amount or
  // its coin means changing this sum too.
  coins.pillCoin = pillCoin;
  // The panel's coin, from the centre: the card's, the amount's and the coin's offsets.
  coins.from = engine::vec2{0, 40} + engine::vec2{0, 90} + engine::vec2{-230, 0};
  // The flying coins are made once, up front, and wait inactive. They ignore presses, so a coin in
  // flight does not block what lies under it.
  for (int i = 0; i < 10; ++i) {
    Object& coin = ui::element(overlay, "FlyingCoin", {0.5f, 0.5f}, {110, 110});
    ui::icon(coin, engine::Sprite::Coin).raycastTarget = false;
    coin.setActive(false);
    coins.coins.emplace_back(coin);
  }
  // The overlay is off at the start; the display holds the reference to it for the claim.
  overlay.setActive(false);
  display.claimCoins = coins;
  return panel;
}

}  // namespace game
