/*
 * Builds the main menu: a shaded backdrop, the logo with its ball, and the play button with a
 * pointing hand beside it. A press on the button swaps the menu for the in-game panel and then
 * tells the CanvasManager that play has begun. The menu and its button are also stored on the
 * CanvasManager, and the hand is returned so that it can be animated.
 */
#include "engine/core/Engine.h"
#include "game/content/Screens.h"
#include "game/content/UiKit.h"
#include "game/flow/AudioManager.h"
#include "game/flow/CanvasManager.h"

namespace game {

using engine::Object;
using engine::Ref;
namespace palette = ui::palette;

namespace {

// The logo's ball: an orange disc with dark seams.
void ball(Object& parent, engine::vec2 offset, float size) {
  Object& disc = ui::element(parent, "Ball", {0.5f, 0.5f}, {size, size}, offset);
  ui::icon(disc, engine::Sprite::Circle, palette::orange);
  // Seams scale with the ball: at size 200 they are 9 thick and 196 long, just short of the disc's
  // edge.
  const float seam = size * 0.045f;
  ui::roundRect(ui::element(disc, "SeamV", {0.5f, 0.5f}, {seam, size * 0.98f}), palette::ink, seam)
      .raycastTarget = false;
  ui::roundRect(ui::element(disc, "SeamH", {0.5f, 0.5f}, {size * 0.98f, seam}), palette::ink, seam)
      .raycastTarget = false;
}

}  // namespace

MainMenuHandles buildMainMenu(Object& canvas, CanvasManager& screens) {
  Object& menu = ui::filler(canvas, "MainMenu");
  ui::roundRect(ui::filler(menu, "Shade"), engine::rgb(0x0b1330, 0.35f), 0).raycastTarget = false;

  Object& logo = ui::element(menu, "Logo", {0.5f, 0.7f}, {900, 420});
  ball(logo, {0, 150}, 200);
  Object& title = ui::element(logo, "Title", {0.5f, 0.5f}, {900, 170}, {0, -40});
  ui::label(title, "COURTLINE", 150);
  Object& tagline = ui::element(logo, "Tagline", {0.5f, 0.5f}, {900, 80}, {0, -150});
  ui::label(tagline, "Pass.  Merge.  Score!", 58, palette::gold);

  auto play =
      ui::button(menu, "TapToPlayButton", {0.5f, 0.22f}, {640, 170}, {0, 0}, palette::green, 85);
  ui::label(*play.root, "TAP TO PLAY", 76);
  // Shares the play button's anchor, so the two stay together on screens of any shape.
  Object& hand = ui::element(menu, "Hand", {0.5f, 0.22f}, {170, 170}, {250, -110});
  ui::icon(hand, engine::Sprite::Hand);

  Ref<Object> menuRef = menu;
  Ref<CanvasManager> screensRef = screens;
  // The in-game panel is already active when TapToPlayButtonClick runs. `inGameRect` is looked up
  // at the press, so the HUD may be built after this menu, but it must exist before the first
  // press.
  play.button->onClick.subscribe([menuRef, screensRef] {
    AudioManager::Play(screensRef->scene(), "Click");
    menuRef->setActive(false);
    screensRef->inGameRect->setActive(true);
    screensRef->TapToPlayButtonClick();
  });
  screens.tapToPlayButton = *play.root;
  screens.mainMenuRect = menu;
  return {.menu = menu, .hand = hand};
}

}  // namespace game
