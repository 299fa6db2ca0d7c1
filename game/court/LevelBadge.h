#pragma once
// The level number on a figure's floating canvas, in a disc of the level's jersey colour, so a
// level is told by its number as well as by its looks. It follows the figure's level (a merge
// raises it) and dims with the figure while the figure stands outside a line.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Color.h"

namespace engine {
class Image;
class Panel;
class Text;
}  // namespace engine

namespace game {

class Basketballer;

class LevelBadge : public engine::Component {
 public:
  engine::Ref<Basketballer> player;
  engine::Ref<engine::Text> number;
  engine::Ref<engine::Image> disc;
  engine::Ref<engine::Panel> group;
  std::vector<engine::Color> levelColors;  // by level
  float fadedAlpha = 0.6f;

 protected:
  void lateUpdate() override;

 private:
  int shownLevel_ = -1;
};

}  // namespace game
