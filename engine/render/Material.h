#pragma once
// A material: a colour with alpha and named float properties. "_RenderingMode" picks how it is
// drawn: 0 opaque, 2 fading (the colour's alpha blends it, drawn after opaque things, back to
// front). Other modes are drawn as opaque.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Color.h"

namespace engine {

class Material {
 public:
  static constexpr const char* kRenderingMode = "_RenderingMode";

  Color color{1.0f};
  // Unlit materials ignore the lights: glows, auras, the aim line.
  bool unlit = false;
  float glossiness = 0.3f;

  void setFloat(const std::string& name, float value) { floats_[name] = value; }
  float getFloat(const std::string& name, float fallback = 0.0f) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
  }
  bool hasFloat(const std::string& name) const { return floats_.contains(name); }
  bool fading() const { return getFloat(kRenderingMode) == 2.0f; }

 private:
  std::map<std::string, float> floats_;
};

// A material made for a renderer and then shared: several renderers may point at one.
inline std::shared_ptr<Material> makeMaterial(Color color) {
  auto m = std::make_shared<Material>();
  m->color = color;
  return m;
}

}  // namespace engine
