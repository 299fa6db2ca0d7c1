/*
 * Runs a frame in two steps, gathering the scene into a draw list and handing it to the GL
 * submitter, and times both. It keeps the last drawn list, so a frame with an equal list can be
 * skipped while the earlier picture stays available to present and readPixels.
 */
#include "engine/backend/Renderer.h"

#include <chrono>
#include <utility>

#include "engine/backend/Gl.h"
#include "engine/backend/GlSubmitter.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"

namespace engine {

struct Renderer::Impl {
  DrawListBuilder builder;
  GlSubmitter submitter;
  RenderStats stats;
  // This frame's list and the last one drawn.
  DrawList list, shown;
  bool haveShown = false;

  explicit Impl(Engine& engine) : builder(engine) {}

  bool render(const RenderSettings& s, int w, int h, bool onlyIfChanged) {
    // New targets hold no picture, so the frame must be drawn even if its list is unchanged.
    if (submitter.ensureTargets(w, h, s.samples)) haveShown = false;
    auto start = std::chrono::steady_clock::now();
    builder.build(list, s, w, h);
    stats.buildSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (onlyIfChanged && haveShown && list == shown) return false;
    stats.drawCalls = submitter.submit(list, builder.meshes(), builder.font(), s.skyBottom);
    // Keeps the drawn list for the next comparison without copying it. A skipped frame returns
    // before this, leaving shown in step with the picture.
    std::swap(list, shown);
    haveShown = true;
    return true;
  }
};

Renderer::Renderer(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
// Defined here because unique_ptr can only delete Impl where its type is complete.
Renderer::~Renderer() = default;

bool Renderer::render(int width, int height, bool onlyIfChanged) {
  if (width <= 0 || height <= 0) return false;
  auto start = std::chrono::steady_clock::now();
  impl_->stats.drawCalls = 0;
  bool drew = impl_->render(settings, width, height, onlyIfChanged);
  impl_->stats.submitSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return drew;
}

const RenderStats& Renderer::stats() const { return impl_->stats; }

void Renderer::present(int width, int height) { impl_->submitter.present(width, height); }

void Renderer::finish() { glFinish(); }

std::vector<uint8_t> Renderer::readPixels(int* width, int* height) const {
  return impl_->submitter.readPixels(width, height);
}

}  // namespace engine
