// Layer names and masks.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/physics/Layers.h"

using namespace engine;

TEST(Layers, NamesMapToIndicesAndMasks) {
  struct Case {
    const char* name;
    int layer;
  };
  for (const Case& c : {Case{"Default", 0}, Case{"TransparentFX", 1}, Case{"Ignore Raycast", 2},
                        Case{"Water", 4}, Case{"UI", 5}, Case{"Ground", 8}, Case{"Basketballer", 9},
                        Case{"Nothing", -1}, Case{"", -1}}) {
    EXPECT_EQ(layerFromName(c.name), c.layer) << c.name;
    // Only real layers are checked in reverse, since both "Nothing" and the empty name give -1.
    if (c.layer >= 0) {
      EXPECT_EQ(layerToName(c.layer), c.name);
    }
  }
  EXPECT_EQ(layerMask({"Ground", "Basketballer"}), (1u << 8) | (1u << 9));
  EXPECT_EQ(layerMask({}), 0u);
  // A misspelled name throws, as a mask silently lacking that layer would be hard to notice.
  EXPECT_THROW(layerMask({"Ground", "Grnd"}), std::invalid_argument);
  EXPECT_EQ(layerToName(40), "");
  // Indices outside 0 to 31 must give an empty mask; shifting a 32-bit value by them would be
  // undefined.
  EXPECT_EQ(layerBit(-1), 0u);
  EXPECT_EQ(layerBit(32), 0u);
}

TEST(Layers, DefaultRaycastLayersLeaveOutUiAndIgnoreRaycast) {
  EXPECT_EQ(kDefaultRaycastLayers & layerMask({"UI", "Ignore Raycast"}), 0u);
  EXPECT_EQ(kDefaultRaycastLayers & layerMask({"Default", "Ground", "Basketballer", "Water"}),
            layerMask({"Default", "Ground", "Basketballer", "Water"}));
}

TEST(Layers, ContentNamesFreeLayersOnly) {
  // The name is not removed afterwards. Since naming a layer again the same way is accepted, the
  // test can also be repeated in one process.
  defineLayer(20, "Hoop Net");
  defineLayer(20, "Hoop Net");  // naming it again the same way is fine
  EXPECT_EQ(layerFromName("Hoop Net"), 20);
  EXPECT_EQ(layerMask({"Hoop Net"}), 1u << 20);
  EXPECT_THROW(defineLayer(8, "Floor"), std::invalid_argument);    // built in
  EXPECT_THROW(defineLayer(21, "Ground"), std::invalid_argument);  // name taken
  EXPECT_THROW(defineLayer(20, "Other"), std::invalid_argument);   // index taken
  // The mask has 32 bits, so 31 is the last index and 32 the first one refused.
  EXPECT_THROW(defineLayer(32, "Past the end"), std::invalid_argument);
  EXPECT_THROW(defineLayer(22, ""), std::invalid_argument);
}
