// Layer names and masks.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/physics/Layers.h"

using namespace engine;

// Looking up an unknown or empty name gives -1, while building a mask from an unknown name throws.
TEST(Layers, NamesMapToIndicesAndMasks) {
  const LayerNames names;
  struct Case {
    const char* name;
    int layer;
  };
  for (const Case& c : {Case{"Default", 0}, Case{"TransparentFX", 1}, Case{"Ignore Raycast", 2},
                        Case{"Water", 4}, Case{"UI", 5}, Case{"Ground", 8}, Case{"Basketballer", 9},
                        Case{"Nothing", -1}, Case{"", -1}}) {
    EXPECT_EQ(names.fromName(c.name), c.layer) << c.name;
    // A result of -1 is no layer, so only names that were found are looked up in reverse.
    if (c.layer >= 0) {
      EXPECT_EQ(names.toName(c.layer), c.name);
    }
  }
  EXPECT_EQ(names.mask({"Ground", "Basketballer"}), (1u << 8) | (1u << 9));
  EXPECT_EQ(names.mask({}), 0u);
  // One unknown name fails the whole mask, even beside a valid one, so a misspelling cannot
  // silently leave a layer out.
  EXPECT_THROW(names.mask({"Ground", "Grnd"}), std::invalid_argument);
  EXPECT_EQ(names.toName(40), "");
  // Indices outside 0 to 31 give an empty mask, since shifting a 32-bit value by them would be
  // undefined.
  EXPECT_EQ(layerBit(-1), 0u);
  EXPECT_EQ(layerBit(32), 0u);
}

TEST(Layers, DefaultRaycastLayersLeaveOutUiAndIgnoreRaycast) {
  const LayerNames names;
  EXPECT_EQ(kDefaultRaycastLayers & names.mask({"UI", "Ignore Raycast"}), 0u);
  // Comparing with the whole mask (bits 0, 4, 8 and 9, so 785) requires all four layers; a nonzero
  // check would pass with one.
  EXPECT_EQ(kDefaultRaycastLayers & names.mask({"Default", "Ground", "Basketballer", "Water"}),
            names.mask({"Default", "Ground", "Basketballer", "Water"}));
}

// Each engine keeps its own names: what one names, another does not know.
TEST(Layers, ContentNamesFreeLayersOnlyAndEachEngineItsOwn) {
  LayerNames names;
  names.define(20, "Hoop Net");
  names.define(20, "Hoop Net");  // naming it again the same way is fine
  EXPECT_EQ(names.fromName("Hoop Net"), 20);
  EXPECT_EQ(names.mask({"Hoop Net"}), 1u << 20);
  EXPECT_THROW(names.define(8, "Floor"), std::invalid_argument);    // built in
  EXPECT_THROW(names.define(21, "Ground"), std::invalid_argument);  // name taken
  EXPECT_THROW(names.define(20, "Other"), std::invalid_argument);   // index taken
  EXPECT_THROW(names.define(32, "Past the end"), std::invalid_argument);
  // Index 22 is still free here, so the empty name alone causes the refusal.
  EXPECT_THROW(names.define(22, ""), std::invalid_argument);
  EXPECT_EQ(LayerNames().fromName("Hoop Net"), -1);
}
