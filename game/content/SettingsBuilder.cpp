/*
 * Builds the settings panel as a shade, a card with two toggle rows and an OK button, and wires
 * them to a ControlPanel component. Each row stacks an "On" and an "Off" face on one button; the
 * ControlPanel receives both faces and decides which one shows. A press changes the setting first
 * and refreshes the icons after. The panel is built once and then only hidden or shown, so its
 * subscriptions stay in place between openings.
 */
#include "engine/core/Engine.h"
#include "engine/ui/Panel.h"
#include "game/content/Screens.h"
#include "game/content/UiKit.h"
#include "game/flow/AudioManager.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/ControlPanel.h"

namespace game {

using engine::Object;
using engine::Ref;
namespace palette = ui::palette;

namespace {

// A switch face for one state: a coloured rounded face with its icon, optionally crossed out.
Object& switchFace(Object& button, const char* name, engine::Color color, engine::Sprite sprite,
                   bool crossed) {
  // Both faces fill the same button, so switching between them moves nothing. They take no
  // raycasts, which leaves the press to the button's root underneath.
  Object& face = ui::filler(button, name);
  ui::roundRect(face, color, 50).raycastTarget = false;
  ui::icon(ui::element(face, "Icon", {0.5f, 0.5f}, {96, 96}), sprite);
  if (crossed)
    ui::icon(ui::element(face, "Off", {0.5f, 0.5f}, {64, 64}, {44, -34}), engine::Sprite::Cross,
             palette::red);
  return face;
}

// Plain pointers into the scene, used only while the panel is being built; the lasting handlers
// hold Refs instead.
struct Toggle {
  engine::Button* button;
  Object* on;
  Object* off;
};

Toggle toggleRow(Object& card, const char* title, const char* buttonName, float y,
                 engine::Sprite onSprite, engine::Sprite offSprite, bool crossOff) {
  // y is measured from the card's top edge to the row's centre. At -270 a 150-high row spans -195
  // to -345, and at -450 it spans -375 to -525, which leaves 30 between the rows and clears the
  // 150-high header.
  Object& row = ui::element(card, std::string(title) + "Row", {0.5f, 1.0f}, {680, 150}, {0, y});
  ui::roundRect(row, engine::rgb(0xeef2fa), 40).raycastTarget = false;
  engine::Text& name = ui::label(ui::element(row, "Name", {0.0f, 0.5f}, {360, 100}, {220, 0}),
                                 title, 58, palette::ink);
  name.alignment = engine::Text::Alignment::MiddleLeft;
  auto parts = ui::button(row, buttonName, {1.0f, 0.5f}, {200, 110}, {-130, 0}, palette::grey, 50);
  // Only the face turns clear; the darker grey lip made by ui::button still shows below either
  // state.
  parts.face->color = engine::Color{0.0f};  // the state faces below draw it
  Object& on = switchFace(*parts.root, "On", palette::green, onSprite, false);
  Object& off = switchFace(*parts.root, "Off", palette::grey, offSprite, crossOff);
  return {parts.button, &on, &off};
}

}  // namespace

Object& buildSettings(Object& canvas, CanvasManager& screens) {
  Object& panel = ui::filler(canvas, "SettingsPanel");
  // The shade takes every press, so nothing behind the panel reacts while it is open.
  ui::roundRect(ui::filler(panel, "Shade"), palette::shade, 0);

  // The lip has the card's size but sits 16 lower and is added before it, so just a 16-unit edge
  // shows under the card.
  ui::roundRect(ui::element(panel, "CardLip", {0.5f, 0.5f}, {820, 720}, {0, -16}),
                engine::rgb(0xc9d3e6), 60);
  Object& card = ui::element(panel, "Card", {0.5f, 0.5f}, {820, 720});
  ui::roundRect(card, palette::white, 60);
  Object& header = ui::element(card, "Header", {0.5f, 1.0f}, {820, 150}, {0, -75});
  ui::roundRect(header, palette::blue, 60).raycastTarget = false;
  ui::label(header, "SETTINGS", 78);

  Toggle sound = toggleRow(card, "Sound", "SoundButton", -270, engine::Sprite::Speaker,
                           engine::Sprite::SpeakerOff, false);
  // Sound has a separate sprite for its off state; vibration uses one sprite for both, so its off
  // face needs the cross to differ.
  Toggle vibration = toggleRow(card, "Vibration", "VibrationButton", -450, engine::Sprite::Vibrate,
                               engine::Sprite::Vibrate, true);

  auto close = ui::button(card, "CloseSettingsButton", {0.5f, 0.0f}, {420, 130}, {0, 110},
                          palette::orange, 65);
  ui::label(*close.root, "OK", 70);

  auto& controls = panel.addComponent<ControlPanel>();
  // Both faces of each row are active as built; nothing in this function picks the one that
  // matches the current setting.
  controls.soundOnImage = *sound.on;
  controls.soundOffImage = *sound.off;
  controls.vibrationOnImage = *vibration.on;
  controls.vibrationOffImage = *vibration.off;

  Ref<ControlPanel> controlsRef = controls;
  // The setting is changed before RefreshIcons, so that the icons are redrawn from the new state
  // and not the old one.
  sound.button->onClick.subscribe([controlsRef] {
    controlsRef->SoundButton();
    controlsRef->RefreshIcons();
  });
  vibration.button->onClick.subscribe([controlsRef] {
    controlsRef->VibrationButton();
    controlsRef->RefreshIcons();
  });
  Ref<Object> panelRef = panel;
  Ref<CanvasManager> screensRef = screens;
  // Closing hides the panel, makes the in-game panel interactable again if it has a Panel
  // component, and then tells the CanvasManager that the settings are closed. Another way of
  // closing the panel must do all three.
  close.button->onClick.subscribe([panelRef, screensRef] {
    AudioManager::Play(screensRef->scene(), "Click");
    panelRef->setActive(false);
    if (auto* hud = screensRef->inGameRect->getComponent<engine::Panel>()) hud->interactable = true;
    screensRef->setControlPanelOpened(false);
  });

  panel.setActive(false);
  return panel;
}

}  // namespace game
