#include "game/content/TutorialBuilder.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/assets/GameAssets.h"
#include "game/content/CourtLayout.h"
#include "game/content/SceneParts.h"
#include "game/content/UiKit.h"
#include "game/court/Basketballer.h"
#include "game/court/GridObject.h"
#include "game/court/GridSO.h"
#include "game/flow/CanvasManager.h"
#include "game/tutorial/TapTutorail.h"
#include "game/tutorial/TutorialControl.h"

namespace game {

using engine::MeshKind;
using engine::Object;
using engine::rgb;
using engine::vec2;
using engine::vec3;
using namespace game::court;
namespace palette = ui::palette;

namespace {

// How far a lit start slot rises out of the floor.
constexpr float kHighlightLift = 0.1f;
// The hand sprite's fingertip, where the hand points.
constexpr vec2 kFingertip{0.5f, 0.95f};
constexpr float kHandSize = 190.0f;

engine::MeshRenderer& part(Object& parent, const char* name, MeshKind kind, vec3 at, vec3 scale,
                           engine::Color color) {
  auto& r = meshPart(parent, name, kind, at, scale, color);
  r.castShadows = false;
  return r;
}

// A glowing band over the five start slots, and beside its middle the big arrow pointing at it;
// the arrow's body lies along its forward axis, which the tutorial turns to its target.
Object& startHighlight(engine::Scene& scene, TutorialControl& tutorial) {
  Object& band = scene.createObject("StartAreaHighlight");
  band.transform().setPosition({0, 0.03f, rowZ(0)});
  const float width = kSlotSpacing * float(kColumns);
  // Painted, not see-through: the raised start slots always draw over it (see-through things
  // are drawn back to front, and the band's middle lies level with its middle slot).
  part(band, "Glow", MeshKind::Box, vec3{0.0f}, {width, 0.02f, kSlotSpacing * 0.95f},
       rgb(0xffe8a3));
  for (float side : {-1.0f, 1.0f})
    part(band, "Edge", MeshKind::Box, {0, 0.02f, side * kSlotSpacing * 0.48f},
         {width, 0.05f, 0.12f}, rgb(0xffc233));

  Object& target = scene.createObject("StartGridTarget", &band.transform());
  Object& arrow = scene.createObject("TutorialArrow", &band.transform());
  // Beside the middle start slot, pointing in from the right: the camera sees it side-on, and it
  // hides neither the figure placed on the court nor the hand's way down to the start row.
  arrow.transform().setLocalPosition({3.8f, 2.8f, 0.8f});
  const engine::Color orange = palette::orange;
  // The cone and the shaft stand along y; a quarter turn about x lays them along forward.
  Object& body = scene.createObject("Body", &arrow.transform());
  body.transform().setLocalEulerAngles({90, 0, 0});
  part(body, "Shaft", MeshKind::Cylinder, {0, -0.6f, 0}, {0.45f, 1.4f, 0.45f}, orange);
  part(body, "Head", MeshKind::Cone, {0, 0.55f, 0}, {1.2f, 1.0f, 1.2f}, orange);

  tutorial.startGrids = band;
  tutorial.startGrid = target;
  tutorial.arrow = arrow;
  tutorial.arrowTarget = target;  // also when the reminder shows the band after the tutorial
  return band;
}

// Where an instruction card stands: low, over the buy buttons the steps hide, or high, under the
// money, for the texts shown while buying is open.
constexpr vec2 kLowCard{0.5f, 0.12f}, kHighCard{0.5f, 0.79f};

// One instruction: a dark rounded card with big, wrapped white text.
Object& instruction(Object& panel, const std::string& name, vec2 at, const std::string& text,
                    engine::Color color = palette::white) {
  Object& card = ui::element(panel, name, at, {960, 210});
  ui::roundRect(card, engine::rgb(0x0b1330, 0.72f), 48).raycastTarget = false;
  Object& inset = ui::element(card, "Text", {0.5f, 0.5f}, {900, 190});
  engine::Text& label = ui::label(inset, text, 66, color);
  label.wrap = true;
  card.setActive(false);
  return card;
}

// The hand of the main menu follows a press and drag a little way, since the game is played by
// dragging: the open and the pressing hand share an anchor where the hand rests.
void menuHand(const MainMenuHandles& menuParts) {
  Object& menu = menuParts.menu;
  Object& hand = menuParts.hand;
  auto* rest = hand.getComponent<engine::RectTransform>();
  if (!rest) return;
  Object& anchor =
      ui::element(menu, "HandAnchor", rest->anchorMin, rest->sizeDelta, rest->anchoredPosition);
  hand.transform().setParent(&anchor.transform(), false);
  rest->place({0.5f, 0.5f}, rest->sizeDelta);
  Object& pressed = ui::element(anchor, "HandPressed", {0.5f, 0.5f}, rest->sizeDelta * 0.88f);
  ui::icon(pressed, engine::Sprite::Hand, palette::cream);
  pressed.setActive(false);
  Object& home = ui::element(anchor, "HandOrigin", {0.5f, 0.5f}, {10, 10});
  auto& tap = menu.addComponent<TapTutorail>();
  tap.basicHandImage = hand;
  tap.clickHandImage = pressed;
  tap.origin = home;
  tap.resetMouse = true;
  tap.offset = 50.0f;
}

}  // namespace

void buildTutorial(engine::Scene& scene, const engine::AssetDatabase& assets,
                   CanvasManager& screens, const MainMenuHandles& menu, const CourtHandles& court,
                   Object& hud) {
  Object& host = scene.createObject("Tutorial");
  auto& tutorial = host.addComponent<TutorialControl>();
  tutorial.gridSO = &assets.get<GridSO>(kGridAsset);

  // The figure placed on the court is the one to drag; the slots' heights and scale come from
  // the court as it is built.
  if (court.placedFigure) tutorial.tutorialBasketballer = court.placedFigure;
  if (!court.slots.empty()) {
    const engine::Transform& t = court.slots.front()->transform();
    tutorial.slotRestHeight = t.localPosition().y;
    tutorial.slotHighlightHeight = tutorial.slotRestHeight + kHighlightLift;
    tutorial.slotRestScale = t.localScale();
  }
  startHighlight(scene, tutorial).setActive(false);

  Object& panel = ui::filler(hud, "Tutorial");
  screens.tutorialRect = panel;
  tutorial.tutorialText1 = instruction(panel, "TutorialText1", kLowCard,
                                       "Drag your player onto a glowing start spot!");
  tutorial.tutorialText2 =
      instruction(panel, "TutorialText2", kLowCard, "Drag it onto its twin to merge them!");
  tutorial.tutorialText3 = instruction(panel, "TutorialText3", kLowCard,
                                       "Put the new player in front of the other to pass!");
  tutorial.tutorialText4 = instruction(panel, "TutorialText4", kHighCard,
                                       "Put a player on a start spot to get the ball going!");
  tutorial.tutorialText5 = instruction(panel, "TutorialText5", kHighCard,
                                       "Great job! Keep merging and scoring!", palette::gold);

  // Over the buy button's right shoulder, pointing down at it, clear of its icon and of the
  // dunk meter's label just above it.
  Object& buyArrow = ui::element(panel, "BuyPlayerArrow", {0.5f, 0.0f}, {120, 120}, {120, 470});
  ui::icon(buyArrow, engine::Sprite::ArrowDown, palette::gold);
  buyArrow.setActive(false);
  tutorial.buyPlayerArrow = buyArrow;

  Object& hand = ui::element(panel, "HandImg", {0.0f, 0.0f}, {kHandSize, kHandSize});
  hand.getComponent<engine::RectTransform>()->pivot = kFingertip;
  ui::icon(hand, engine::Sprite::Hand);
  hand.setActive(false);
  tutorial.handImg = hand;

  menuHand(menu);
}

}  // namespace game
