/*
 * Builds the end-of-level screen: a win card and a fail card over one shade, each with a single
 * button. Pressing a button hides the screen and shows the HUD, then asks for the next level or a
 * restart of the same one. The root, both cards and both button objects are handed to
 * CanvasManager for later use. Only the root is hidden here, so showing the screen also means
 * choosing between winPanel and failPanel.
 */
#include "engine/core/Engine.h"
#include "engine/ui/Panel.h"
#include "game/content/Screens.h"
#include "game/content/UiKit.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/LevelManager.h"

namespace game {

using engine::Object;
using engine::Ref;
namespace palette = ui::palette;

namespace {

// One alternative of the finish panel: a card with a ribbon title and one button.
Object& result(Object& finish, const char* name, const char* title, engine::Color ribbon,
               bool stars, const char* buttonName, const char* buttonText,
               engine::Color buttonColor, engine::Button*& button) {
  Object& panel = ui::filler(finish, name);
  Object& card = ui::element(panel, "Card", {0.5f, 0.5f}, {860, 760});
  ui::roundRect(card, palette::white, 60);
  Object& header = ui::element(card, "Ribbon", {0.5f, 1.0f}, {940, 170}, {0, -40});
  ui::roundRect(header, ribbon, 50).raycastTarget = false;
  ui::label(header, title, 80);
  if (stars)
    for (int i = 0; i < 3; ++i) {
      // The middle star (i = 1) is 220 wide and raised by 30; its neighbours are 170 wide and sit
      // at x -230 and +230.
      const float size = i == 1 ? 220.0f : 170.0f;
      ui::icon(ui::element(card, "Star", {0.5f, 0.55f}, {size, size},
                           {float(i - 1) * 230.0f, i == 1 ? 30.0f : 0.0f}),
               engine::Sprite::Star, palette::gold);
    }
  else
    ui::icon(ui::element(card, "Cross", {0.5f, 0.55f}, {220, 220}), engine::Sprite::Cross,
             palette::red);
  auto parts = ui::button(card, buttonName, {0.5f, 0.0f}, {520, 150}, {0, 130}, buttonColor, 75);
  ui::label(*parts.root, buttonText, 72);
  // The return value is already the panel, so the button goes back through the reference
  // parameter.
  button = parts.button;
  return panel;
}

}  // namespace

Object& buildFinish(Object& canvas, CanvasManager& screens) {
  Object& finish = ui::filler(canvas, "Finish");
  finish.addComponent<engine::Panel>();
  ui::roundRect(ui::filler(finish, "Shade"), palette::shade, 0);

  engine::Button* next = nullptr;
  engine::Button* retry = nullptr;
  Object& win = result(finish, "WinPanel", "LEVEL COMPLETE!", palette::green, true,
                       "NextLevelButton", "NEXT", palette::blue, next);
  Object& fail = result(finish, "FailPanel", "LEVEL FAILED", palette::red, false, "RetryButton",
                        "RETRY", palette::orange, retry);

  // Both buttons go back to the court: the next level, or the same one again.
  Ref<Object> finishRef = finish;
  Ref<CanvasManager> screensRef = screens;
  auto backToCourt = [finishRef, screensRef] {
    finishRef->setActive(false);
    // inGameRect is read at the click, not captured, so the HUD may be built after this screen.
    screensRef->inGameRect->setActive(true);
  };
  // The HUD is active again before the level changes, so whatever NextLevel does finds it shown.
  next->onClick.subscribe([backToCourt, screensRef] {
    backToCourt();
    LevelManager::Instance(screensRef->scene())->NextLevel();
  });
  retry->onClick.subscribe([backToCourt, screensRef] {
    backToCourt();
    screensRef->RestartGame();
  });

  screens.finishRect = finish;
  screens.winPanel = win;
  screens.failPanel = fail;
  screens.nextLevelButton = next->object();
  screens.retryLevelButton = retry->object();
  finish.setActive(false);
  return finish;
}

}  // namespace game
