#pragma once
// The builders of the screen-space user interface, one per screen. Each adds its screen under the
// canvas object and wires its buttons, the way the editor's scene would.
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class CanvasManager;
class IncrementalButton;
class IncrementalData;

struct UpgradeTracks {
  IncrementalData* speed = nullptr;
  IncrementalData* income = nullptr;
  IncrementalData* buy = nullptr;
};

struct MainMenuHandles {
  engine::Object& menu;
  engine::Object& hand;  // the hand beside the play button, which the tutorial animates
};

// The main menu: title, tap to play. Its button hides the menu and shows the in-game panel.
MainMenuHandles buildMainMenu(engine::Object& canvas, CanvasManager& screens);
// What the HUD's builder hands on to the builders that wire the court, the dunk show, the
// tutorial and the developer panel to it; valid while the scene is built.
struct HudHandles {
  engine::Object& panel;  // "InGame"
  engine::Object& levelPill;
  IncrementalButton& speedButton;
  IncrementalButton& buyButton;
  IncrementalButton& incomeButton;
};

// The in-game panel: money, level, the settings button and the three buy buttons. The money
// label is hooked to the wallet and `screens.coinText`.
HudHandles buildHud(engine::Object& canvas, CanvasManager& screens, const UpgradeTracks& tracks,
                    engine::Object& settingsPanel);
// The settings panel with its sound and vibration toggles and a close button; starts hidden.
engine::Object& buildSettings(engine::Object& canvas, CanvasManager& screens);
// The finish panel with the win and fail panels; starts hidden.
engine::Object& buildFinish(engine::Object& canvas, CanvasManager& screens);
// The developer panel, a tabbed menu over every screen; starts hidden. Build it after the other
// screens: it locks them while it is open, and its long press goes on the HUD's level pill.
engine::Object& buildDevPanel(engine::Object& canvas, CanvasManager& screens,
                              engine::Object& levelPill);

}  // namespace game
