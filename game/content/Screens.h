#pragma once
// The builders of the screen-space user interface, one per screen. Each adds its screen under the
// canvas object and wires its buttons, the way the editor's scene would.
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class CanvasManager;
class IncrementalData;

struct UpgradeTracks {
  IncrementalData* speed = nullptr;
  IncrementalData* income = nullptr;
  IncrementalData* buy = nullptr;
};

// The main menu: title, tap to play. Its button hides the menu and shows the in-game panel.
engine::Object& buildMainMenu(engine::Object& canvas, CanvasManager& screens);
// The in-game panel: money, level, the settings button and the three buy buttons. Returns the
// panel; the money label is hooked to the wallet and `screens.coinText`.
engine::Object& buildHud(engine::Object& canvas, CanvasManager& screens,
                         const UpgradeTracks& tracks, engine::Object& settingsPanel);
// The settings panel with its sound and vibration toggles and a close button; starts hidden.
engine::Object& buildSettings(engine::Object& canvas, CanvasManager& screens);
// The finish panel with the win and fail panels; starts hidden.
engine::Object& buildFinish(engine::Object& canvas, CanvasManager& screens);
// The developer panel, a tabbed menu over every screen; starts hidden. Build it after the other
// screens: it locks them while it is open, and its long press goes on the HUD's level label.
engine::Object& buildDevPanel(engine::Object& canvas, CanvasManager& screens);

}  // namespace game
