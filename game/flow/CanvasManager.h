#pragma once
// The screens: the main menu shown when the canvas is created, the in-game panel, and the finish
// panel with its win and fail alternatives, which fades in when a level is finished.
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/util/Singleton.h"

namespace game {

class CanvasManager : public Singleton<CanvasManager> {
 public:
  static constexpr float kFinishFadeSeconds = 1.5f;

  engine::Ref<engine::Object> tapToPlayButton, nextLevelButton, retryLevelButton;
  engine::Ref<engine::Object> tutorialRect;
  engine::Ref<engine::Object> mainMenuRect;
  engine::Ref<engine::Object> inGameRect;
  engine::Ref<engine::Object> finishRect;  // may carry a Panel whose opacity fades in
  engine::Ref<engine::Image> levelSliderImage;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::Object> winPanel, failPanel;

  void TapToPlayButtonClick();
  void RestartGame();
  // Rebuilds the whole scene from the stored values, once the current frame has ended.
  void RestartGameViaSceneLoad();
  void OpenFinishRect(bool isSuccess);

  // The settings panel's open flag, kept by the buttons that open and close it.
  bool isControlPanelOpened() const { return isControlPanelOpened_; }
  void setControlPanelOpened(bool opened) { isControlPanelOpened_ = opened; }

 protected:
  void awake() override;

 private:
  bool isControlPanelOpened_ = false;
};

}  // namespace game
