/*
 * Plays clips through Web Audio by way of small JavaScript functions that the C++ class calls with
 * integer handles. unlock has to succeed before play has any effect; play then uploads a clip on
 * first use and starts a source under the caller's voice number, by which stop finds it again.
 * Volume and pause may be set earlier: they are stored, and unlock consults them.
 */
#include "engine/backend/web/WebAudioOutput.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

// The page keeps each output's Web Audio objects in a table entry of its own, so two outputs on
// one page share nothing.
EM_JS(int, webAudioOpen, (), {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  var context = new Context();
  var master = context.createGain();
  master.connect(context.destination);
  Module.courtlineAudio = Module.courtlineAudio || [null];
  Module.courtlineAudio.push({context: context, master: master, buffers: [null], voices: new Map()});
  return Module.courtlineAudio.length - 1;
});

// The slot is set to null rather than removed, so the handles of other outputs keep their
// positions.
EM_JS(void, webAudioClose, (int output), {
  var out = Module.courtlineAudio[output];
  out.voices.forEach(function(source) { source.stop(); });
  out.context.close();
  Module.courtlineAudio[output] = null;
});

EM_JS(void, webAudioResume, (int output), { Module.courtlineAudio[output].context.resume(); });

EM_JS(void, webAudioSuspend, (int output), { Module.courtlineAudio[output].context.suspend(); });

// The address is in bytes and HEAPF32 is indexed in floats, hence the shift: address 4096 is index
// 1024. set copies the samples, so the page's buffer does not depend on the program's memory
// afterwards.
EM_JS(int, webAudioUpload, (int output, const float* samples, int count, int rate), {
  var out = Module.courtlineAudio[output];
  var buffer = out.context.createBuffer(1, count, rate);
  buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
  out.buffers.push(buffer);
  return out.buffers.length - 1;
});

EM_JS(void, webAudioPlay,
      (int output, int buffer, float volume, float pitch, int loop, double voice), {
  var out = Module.courtlineAudio[output];
  var source = out.context.createBufferSource();
  source.buffer = out.buffers[buffer];
  source.playbackRate.value = pitch;
  source.loop = loop != 0;
  var gain = out.context.createGain();
  gain.gain.value = volume;
  source.connect(gain);
  gain.connect(out.master);
  out.voices.set(voice, source);
  source.onended = function() {
    // The voice number may have been given to a newer source by now; the check keeps an old one's
    // end from removing it.
    if (out.voices.get(voice) === source) out.voices.delete(voice);
  };
  source.start();
});

EM_JS(void, webAudioStop, (int output, double voice), {
  var out = Module.courtlineAudio[output];
  var source = out.voices.get(voice);
  if (source) {
    out.voices.delete(voice);
    source.stop();
  }
});

EM_JS(void, webAudioVolume, (int output, float volume), {
  Module.courtlineAudio[output].master.gain.value = volume;
});

namespace engine {

WebAudioOutput::~WebAudioOutput() {
  if (output_) webAudioClose(output_);
}

bool WebAudioOutput::unlock() {
  // missing_ remembers a failed attempt, so later presses neither try again nor repeat the
  // warning.
  if (!output_ && !missing_) {
    // Made here, inside the press, so that the browser lets it start at once.
    output_ = webAudioOpen();
    missing_ = !output_;
    if (missing_) logWarning("this browser has no Web Audio; the game runs silently");
    if (output_) webAudioVolume(output_, volume_);
  }
  if (!output_) return false;
  if (!paused_) webAudioResume(output_);
  return true;
}

void WebAudioOutput::play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                          bool loop, uint64_t voice) {
  if (!output_ || !clip || clip->samples.empty()) return;
  auto it = buffers_.find(clip.get());
  if (it == buffers_.end()) {
    const int buffer = webAudioUpload(output_, clip->samples.data(), int(clip->samples.size()),
                                      clip->sampleRate);
    it = buffers_.emplace(clip.get(), Uploaded{clip, buffer}).first;
  }
  // Voice numbers stay exact as JavaScript numbers up to 2^53 plays.
  webAudioPlay(output_, it->second.buffer, std::clamp(volume, 0.0f, 1.0f),
               std::clamp(pitch, 0.1f, 4.0f), loop ? 1 : 0, double(voice));
}

void WebAudioOutput::stop(uint64_t voice) {
  if (output_) webAudioStop(output_, double(voice));
}

void WebAudioOutput::setListener(float volume, bool paused) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  const bool changed = paused != paused_;
  paused_ = paused;
  if (!output_) return;
  webAudioVolume(output_, volume_);
  // Suspending stops the context's clock, so voices continue from where they were on resume.
  if (changed) paused ? webAudioSuspend(output_) : webAudioResume(output_);
}

}  // namespace engine
