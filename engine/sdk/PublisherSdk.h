#pragma once
// Stand-in for the publisher's SDK: it reports whether it has finished initialising and raises
// its on-initialised event once when it does. It initialises `initDelay` seconds of real time
// after its first frame, which lets the game's wait-for-the-SDK path run on every start.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class PublisherSdk : public Component {
 public:
  float initDelay = 0;
  Event<> onInitialized;

  bool isInitialized() const { return initialized_; }
  // Finishes initialising now; a second call does nothing.
  void initialize();

 protected:
  void start() override;
  void update() override;

 private:
  bool initialized_ = false;
  float startedAt_ = 0;
};

}  // namespace engine
