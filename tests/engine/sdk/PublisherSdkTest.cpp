// The SDK stand-in initialises after the scene is built and says so once.
#include "engine/sdk/PublisherSdk.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
// Asks on creation, as the court controller does, and waits for the event when not ready.
struct Asker : Component {
  bool readyAtAwake = true;
  int heard = 0;
  void awake() override {
    auto* sdk = scene().findFirst<PublisherSdk>();
    readyAtAwake = sdk->isInitialized();
    if (!readyAtAwake) sdk->onInitialized.subscribe([this] { ++heard; });
  }
};
}  // namespace

TEST(PublisherSdkTest, InitialisesOnceAfterItsDelay) {
  for (float delay : {0.0f, 0.5f}) {
    SCOPED_TRACE(delay);
    Engine engine{EngineOptions{}};
    PublisherSdk* sdk = nullptr;
    Asker* asker = nullptr;
    engine.scene().load([&](Scene& s) {
      Object& o = s.createObject("SDK");
      sdk = &o.addComponent<PublisherSdk>();
      sdk->initDelay = delay;
      asker = &s.createObject("Game").addComponent<Asker>();
    });
    EXPECT_FALSE(asker->readyAtAwake);
    engine.runFrame(kHeadlessFrame);
    EXPECT_EQ(sdk->isInitialized(), delay == 0);
    for (int i = 0; i < 40; ++i) engine.runFrame(kHeadlessFrame);
    EXPECT_TRUE(sdk->isInitialized());
    sdk->initialize();
    EXPECT_EQ(asker->heard, 1);
  }
}
