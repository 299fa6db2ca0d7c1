/*
 * Builds the in-game panel under the canvas: money pill, level pill, speed indicator, settings
 * button and three buy buttons. Each buy button is tied to one IncrementalData track, and its
 * colour and price pill then follow the events its IncrementalButton raises, while the click
 * handler picks the sound. buildHud also fills in the CanvasManager's coinText, levelText and
 * inGameRect, which click handlers here and in the main menu read when pressed. The panel is left
 * inactive, and the menu's play button turns it on. The reward track looks up children of this
 * panel by name, so renaming an object here can break that lookup.
 */
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Panel.h"
#include "game/content/Screens.h"
#include "game/content/SpeedIndicatorBuilder.h"
#include "game/content/UiKit.h"
#include "game/economy/IncrementalButton.h"
#include "game/economy/MoneyControlManager.h"
#include "game/flow/AudioManager.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/ControlPanel.h"

namespace game {

using engine::Object;
using engine::Ref;
namespace palette = ui::palette;

namespace {

// The strings are held as bare pointers, and `sound` is kept by the click handler long after this
// struct is gone, so pass string literals.
struct UpgradeLook {
  const char* name;
  const char* title;
  engine::Sprite sprite;  // None: a plus sign
  engine::Color color;
  engine::vec2 offset;
  engine::vec2 size;
  const char* sound;  // played on a purchase; "NoMoney" when the press buys nothing
};

// One buy button: title and icon, "Level n" and a price pill. Its looks: its own colour when the
// player can buy, grey when money is short, gold with the price hidden at the maximum.
IncrementalButton& upgradeButton(Object& hud, IncrementalData* track, const UpgradeLook& look) {
  auto parts = ui::button(hud, look.name, {0.5f, 0.0f}, look.size, look.offset, look.color, 56);
  Object& root = *parts.root;
  const float w = look.size.x, h = look.size.y;

  // The badge hangs from the button's top edge, so it keeps its place there whatever the button's
  // height.
  Object& badge = ui::element(root, "Icon", {0.5f, 1.0f}, {110, 110}, {0, -8});
  ui::icon(ui::element(badge, "Disc", {0.5f, 0.5f}, {110, 110}), engine::Sprite::Circle,
           palette::white);
  Object& glyph = ui::element(badge, "Glyph", {0.5f, 0.5f}, {72, 72});
  // The plus sign and the arrow take the button's own colour against the white disc; the coin is
  // drawn with white instead.
  if (look.sprite == engine::Sprite::None)
    ui::label(glyph, "+", 110, look.color);
  else
    ui::icon(glyph, look.sprite, look.sprite == engine::Sprite::Coin ? palette::white : look.color);

  // Title and level are placed by shares of the height, so both button sizes keep the same
  // proportions: at 360 high the title sits 165.6 below the top and the level 36 below the centre,
  // at 330 high 151.8 and 33.
  ui::label(ui::element(root, "Title", {0.5f, 1.0f}, {w - 24, 56}, {0, -h * 0.46f}), look.title,
            46);
  engine::Text& level =
      ui::label(ui::element(root, "Level", {0.5f, 0.5f}, {w - 24, 50}, {0, -h * 0.1f}), "Level 1",
                40, palette::cream);

  Object& pill = ui::element(root, "Price", {0.5f, 0.0f}, {w - 50, 78}, {0, 58});
  // Does not take presses, so a tap on the price still reaches the button beneath it.
  ui::roundRect(pill, engine::rgb(0x0b1330, 0.35f), 39).raycastTarget = false;
  ui::icon(ui::element(pill, "Coin", {0.0f, 0.5f}, {58, 58}, {40, 0}), engine::Sprite::Coin);
  // Narrower than the pill and shifted right to leave room for the coin: on a 300 wide button the
  // pill is 250 and the amount 160.
  engine::Text& price =
      ui::label(ui::element(pill, "Amount", {0.5f, 0.5f}, {w - 140, 70}, {24, 0}), "$0", 48);

  auto& upgrade = root.addComponent<IncrementalButton>();
  upgrade.incrementalData = track;
  upgrade._references = {*parts.button, level, price};

  // The handlers below outlive this call, while `look` is a temporary of the caller, so they
  // capture references to the objects and copies of the values they need.
  Ref<engine::Image> face = *parts.face;
  Ref<Object> pillRef = pill;
  const engine::Color base = look.color;
  // Puts back both things the other two states change: the face's colour and the price pill, which
  // the maximum hides.
  upgrade.ButtonEvents.OnCanBuy.subscribe([face, pillRef, base] {
    face->color = base;
    pillRef->setActive(true);
  });
  // A fifth of the own colour stays in the mix, so the greyed buttons can still be told apart: a
  // channel of 1.0 against a grey of 0.5 becomes 0.6.
  upgrade.ButtonEvents.OnNotEnoughMoney.subscribe(
      [face, base] { face->color = glm::mix(base, palette::grey, 0.8f); });
  upgrade.ButtonEvents.OnMax.subscribe([face, pillRef] {
    face->color = palette::gold;
    pillRef->setActive(false);
  });
  // A purchase gives the button a little bounce.
  Ref<Object> rootRef = root;
  upgrade.ButtonEvents.OnBought.subscribe([rootRef] {
    engine::Tweens& tweens = rootRef->scene().engine().tweens();
    // A purchase can come while the last bounce is still running. Stopping it and resetting the
    // scale to 1 first keeps a half-finished bounce from becoming the new starting size.
    tweens.kill(rootRef->transform());
    rootRef->transform().setLocalScale(engine::vec3{1.0f});
    tweens.punchScale(rootRef->transform(), engine::vec3{0.12f}, 0.3f, 6, 0.5f);
  });
  Ref<IncrementalButton> upgradeRef = upgrade;
  // Its sound says what the press did: a figure bought, an upgrade, or money short.
  const char* bought = look.sound;
  parts.button->onClick.subscribe([upgradeRef, bought] {
    // The outcome is read from the track's level rather than from Buy itself: 3 before and 4 after
    // plays the purchase sound, 3 and 3 plays "NoMoney", whatever stopped the purchase. Without a
    // track both readings are 0, which also gives "NoMoney".
    const int before = upgradeRef->incrementalData ? upgradeRef->incrementalData->CurrentLevel() : 0;
    upgradeRef->Buy();
    // Buying runs other code through the button's events, so the reference is checked again before
    // it is used.
    if (!upgradeRef) return;
    const int after = upgradeRef->incrementalData ? upgradeRef->incrementalData->CurrentLevel() : 0;
    AudioManager::Play(upgradeRef->scene(), after != before ? bought : "NoMoney");
  });
  return upgrade;
}

Object& pill(Object& hud, const char* name, engine::vec2 anchor, engine::vec2 size,
             engine::vec2 offset) {
  // A corner radius of half the height makes the ends full half circles: 56 for the 112 high money
  // pill.
  Object& o = ui::element(hud, name, anchor, size, offset);
  ui::roundRect(o, engine::rgb(0x0b1330, 0.55f), size.y * 0.5f).raycastTarget = false;
  return o;
}

}  // namespace

// Run this before buildRewardTrack, which subscribes to the buy buttons it finds under the panel
// at that moment.
HudHandles buildHud(Object& canvas, CanvasManager& screens, const UpgradeTracks& tracks,
                    Object& settingsPanel) {
  Object& hud = ui::filler(canvas, "InGame");
  hud.getComponent<engine::RectTransform>()->insideSafeArea = true;  // clear of a notch, home bar
  // Made non-interactable while the settings panel is open over it.
  hud.addComponent<engine::Panel>();

  // Money, top right: a coin and the balance.
  Object& money = pill(hud, "Money", {1.0f, 1.0f}, {340, 112}, {-200, -100});
  ui::icon(ui::element(money, "Coin", {0.0f, 0.5f}, {96, 96}, {56, 0}), engine::Sprite::Coin);
  engine::Text& moneyText =
      ui::label(ui::element(money, "Amount", {0.5f, 0.5f}, {220, 100}, {44, 0}), "0", 64);
  // The label is handed to the screens here and to the wallet below. The wallet has to be in the
  // scene by now, or the label is not added to its list.
  screens.coinText = moneyText;
  if (auto wallet = MoneyControlManager::Instance(hud.scene()))
    wallet->coinTexts.push_back(moneyText);

  // Level, top centre.
  Object& level = pill(hud, "LevelPill", {0.5f, 1.0f}, {250, 96}, {-20, -100});
  screens.levelText =
      ui::label(ui::element(level, "LevelText", {0.5f, 0.5f}, {230, 90}), "Level 1", 50);
  buildSpeedIndicator(hud);

  // Settings, top left.
  auto settings =
      ui::button(hud, "SettingsButton", {0.0f, 1.0f}, {124, 124}, {100, -100}, palette::blue, 40);
  ui::label(*settings.root, "\xE2\x9A\x99", 92);  // a gear
  Ref<Object> panelRef = settingsPanel;
  Ref<CanvasManager> screensRef = screens;
  // The settings panel is switched on before its icons are refreshed. The HUD stays visible behind
  // it but stops taking input through its Panel component. `inGameRect` is read at the press, so
  // it may be assigned further down.
  settings.button->onClick.subscribe([panelRef, screensRef] {
    AudioManager::Play(screensRef->scene(), "Click");
    panelRef->setActive(true);
    panelRef->getComponent<ControlPanel>()->RefreshIcons();
    screensRef->inGameRect->getComponent<engine::Panel>()->interactable = false;
    screensRef->setControlPanelOpened(true);
  });

  IncrementalButton& speed = upgradeButton(hud, tracks.speed,
                                           {"SpeedUpgradeButton",
                                            "SPEED",
                                            engine::Sprite::ArrowUp,
                                            palette::blue,
                                            {-340, 190},
                                            {300, 330},
                                            "Upgrade"});
  IncrementalButton& buy = upgradeButton(
      hud, tracks.buy,
      {"BuyButton", "BUY", engine::Sprite::None, palette::green, {0, 200}, {340, 360}, "Buy"});
  IncrementalButton& income = upgradeButton(hud, tracks.income,
                                            {"IncomeUpgradeButton",
                                             "INCOME",
                                             engine::Sprite::Coin,
                                             palette::purple,
                                             {340, 190},
                                             {300, 330},
                                             "Upgrade"});

  screens.inGameRect = hud;
  hud.setActive(false);
  // The handles are plain references into the scene and own nothing.
  return {.panel = hud,
          .levelPill = level,
          .speedButton = speed,
          .buyButton = buy,
          .incomeButton = income};
}

}  // namespace game
