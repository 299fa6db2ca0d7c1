/*
 * Measures real time from start and finishes initialising once, setting its flag before raising
 * the event so that a listener's repeated call returns.
 */
#include "engine/sdk/PublisherSdk.h"

#include "engine/core/Engine.h"

namespace engine {

void PublisherSdk::initialize() {
  if (initialized_) return;
  initialized_ = true;
  onInitialized.raise();
}

void PublisherSdk::start() {
  startedAt_ = engine().time().realTime();
  if (initDelay <= 0) initialize();
}

void PublisherSdk::update() {
  if (!initialized_ && engine().time().realTime() - startedAt_ >= initDelay) initialize();
}

}  // namespace engine
