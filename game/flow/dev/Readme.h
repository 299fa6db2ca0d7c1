#pragma once
// A page of documentation for whoever tunes the game: a title, an icon and sections with an
// optional link. Nothing at run time reads it.
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace game {

class Readme : public engine::Asset {
 public:
  struct Section {
    std::string heading, text, linkText, url;
  };

  std::string icon;  // the name of a picture
  std::string title;
  std::vector<Section> sections;
  bool loadedLayout = false;
};

}  // namespace game
