#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <stdexcept>

namespace engine {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr int kRate = 44100;

// Fills `seconds` of samples from a function of time; the peak is scaled to 0.8 so that every
// sound sits at the same loudness before its source's volume.
std::vector<float> render(float seconds, const std::function<float(float)>& at) {
  std::vector<float> out(size_t(seconds * kRate));
  for (size_t i = 0; i < out.size(); ++i) out[i] = at(float(i) / kRate);
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::abs(s));
  if (peak > 0)
    for (float& s : out) s *= 0.8f / peak;
  return out;
}

// A soft start and an exponential tail, so that no sound clicks at either end.
float envelope(float t, float attack, float decay) {
  return std::min(1.0f, t / attack) * std::exp(-t / decay);
}

// The net: noise swept from bright to dull, as a ball brushing through the cords.
std::vector<float> swish() {
  uint32_t seed = 0x2545f491u;
  float low = 0, band = 0;
  return render(0.45f, [&](float t) {
    seed = seed * 1664525u + 1013904223u;
    float noise = float(seed >> 8) / float(1 << 23) - 1;
    float cutoff = 0.35f * std::exp(-t * 5) + 0.03f;  // one-pole filter coefficients
    low += cutoff * (noise - low);
    band += 0.5f * (low - band);
    float e = std::min(1.0f, t / 0.06f) * std::exp(-std::max(0.0f, t - 0.06f) * 9);
    return (low - band) * e;
  });
}

// Two bright notes a fourth apart, the second ringing on.
std::vector<float> coin() {
  return render(0.38f, [](float t) {
    const bool second = t >= 0.07f;
    const float f = second ? 1318.5f : 987.8f;
    const float local = second ? t - 0.07f : t;
    const float e = envelope(local, 0.002f, second ? 0.11f : 0.05f);
    return (std::sin(kTau * f * t) + 0.3f * std::sin(kTau * 2 * f * t)) * e;
  });
}

// A short falling blip.
std::vector<float> pop() {
  float phase = 0;
  return render(0.12f, [&](float t) {
    float f = 150 + 450 * std::exp(-t * 40);
    phase += kTau * f / kRate;
    return std::sin(phase) * envelope(t, 0.002f, 0.03f);
  });
}

// A dry tick for buttons.
std::vector<float> click() {
  return render(0.03f, [](float t) {
    return (std::sin(kTau * 2200 * t) + 0.5f * std::sin(kTau * 3700 * t)) * envelope(t, 0.0005f, 0.006f);
  });
}

// White noise from a fixed seed, so every clip is the same in every run.
struct Noise {
  uint32_t seed;
  float next() {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1 << 23) - 1;
  }
};

// A sine whose pitch glides from `from` to `to` Hz over `glide` seconds (exponentially), with a
// little of its octave for body.
std::vector<float> glide(float seconds, float from, float to, float glideSeconds, float decay) {
  float phase = 0;
  return render(seconds, [=](float t) mutable {
    const float k = std::min(1.0f, t / glideSeconds);
    const float f = from * std::pow(to / from, k);
    phase += kTau * f / kRate;
    return (std::sin(phase) + 0.25f * std::sin(2 * phase)) * envelope(t, 0.003f, decay);
  });
}

// Notes one after another (Hz, start second), each a bell-like tone with a bright attack.
struct Note {
  float hz;
  float at;
};
std::vector<float> notes(float seconds, std::vector<Note> list, float decay, float brightness) {
  return render(seconds, [=](float t) {
    float sum = 0;
    for (const Note& n : list) {
      if (t < n.at) continue;
      const float local = t - n.at;
      const float e = envelope(local, 0.003f, decay);
      sum += (std::sin(kTau * n.hz * local) + brightness * std::sin(kTau * 2 * n.hz * local) +
              0.5f * brightness * std::sin(kTau * 3 * n.hz * local)) * e;
    }
    return sum;
  });
}

// A buy: a bright register ding over a short coin shimmer.
std::vector<float> buy() { return notes(0.4f, {{784, 0}, {1175, 0.06f}, {1568, 0.12f}}, 0.09f, 0.35f); }

// An upgrade: a quick rising arpeggio, a major chord climbing.
std::vector<float> upgrade() {
  return notes(0.5f, {{523, 0}, {659, 0.05f}, {784, 0.1f}, {1047, 0.15f}}, 0.1f, 0.3f);
}

// Not enough money: two low, buzzy notes falling.
std::vector<float> denied() {
  return render(0.32f, [](float t) {
    const bool second = t >= 0.13f;
    const float f = second ? 155.6f : 196.0f;
    const float local = second ? t - 0.13f : t;
    const float square = std::sin(kTau * f * t) > 0 ? 1.0f : -1.0f;
    return (0.35f * square + std::sin(kTau * f * t)) * envelope(local, 0.004f, 0.06f);
  });
}

// A pick-up: a short rising blip.
std::vector<float> pickup() { return glide(0.14f, 420, 900, 0.08f, 0.04f); }

// A drop on a free slot: a soft, low thud with a little click on top.
std::vector<float> drop() {
  Noise noise{0x1234567u};
  float low = 0;
  return render(0.2f, [=](float t) mutable {
    low += 0.2f * (noise.next() - low);
    const float body = std::sin(kTau * (90 + 60 * std::exp(-t * 30)) * t);
    return (body + 0.6f * low) * envelope(t, 0.002f, 0.045f);
  });
}

// A swap: two quick blips, down then up, as the figures trade places.
std::vector<float> swap() {
  return render(0.22f, [](float t) {
    const bool second = t >= 0.09f;
    const float f = second ? 880.0f : 587.0f;
    const float local = second ? t - 0.09f : t;
    return std::sin(kTau * f * local) * envelope(local, 0.002f, 0.035f);
  });
}

// A refused drop: a dull falling thunk.
std::vector<float> refuse() { return glide(0.2f, 260, 110, 0.15f, 0.06f); }

// A merge: a bright chord with a sparkle of high partials. Its source's pitch climbs with the
// new level.
std::vector<float> merge() {
  Noise noise{0x9e3779b9u};
  return render(0.55f, [=](float t) mutable {
    float chord = 0;
    for (float f : {523.3f, 659.3f, 784.0f, 1046.5f})
      chord += std::sin(kTau * f * t + 0.3f * std::sin(kTau * 6 * t));
    const float sparkle = noise.next() * std::sin(kTau * 4186 * t) * std::exp(-t * 14);
    return (chord * envelope(t, 0.01f, 0.16f) + 0.8f * sparkle);
  });
}

// A catch: the ball landing in the hands, a padded slap.
std::vector<float> ballCatch() {
  Noise noise{0x51ed27u};
  float low = 0;
  return render(0.12f, [=](float t) mutable {
    low += 0.35f * (noise.next() - low);
    return (low + 0.7f * std::sin(kTau * 180 * t)) * envelope(t, 0.001f, 0.02f);
  });
}

// Air: noise through a band that sweeps, for a pass (short) and a shot (longer and higher).
std::vector<float> whoosh(float seconds, float from, float to, uint32_t seed) {
  Noise noise{seed};
  float low = 0, band = 0;
  return render(seconds, [=](float t) mutable {
    const float k = t / seconds;
    const float cutoff = from + (to - from) * k;
    low += cutoff * (noise.next() - low);
    band += 0.5f * (low - band);
    const float e = std::sin(std::numbers::pi_v<float> * std::min(1.0f, k)) *
                    std::min(1.0f, (seconds - t) / 0.01f);
    return (low - band) * e;
  });
}
std::vector<float> pass() { return whoosh(0.18f, 0.08f, 0.3f, 0x7f4a7c15u); }
std::vector<float> shot() { return whoosh(0.32f, 0.1f, 0.45f, 0x2c1b3c6du); }

// A miss: the ball off the iron, inharmonic partials ringing briefly.
std::vector<float> miss() {
  return render(0.45f, [](float t) {
    float sum = 0;
    const float partials[] = {430.0f, 1097.0f, 1723.0f, 2521.0f};
    for (size_t i = 0; i < 4; ++i)
      sum += std::sin(kTau * partials[i] * t) * std::exp(-t * (7.0f + 6.0f * float(i))) / float(i + 1);
    return sum * std::min(1.0f, t / 0.001f) * std::min(1.0f, (0.45f - t) / 0.02f);
  });
}

// The dunk meter full: a rising sweep into a held chime.
std::vector<float> meterFull() {
  float phase = 0;
  return render(0.6f, [=](float t) mutable {
    const float f = t < 0.25f ? 400 * std::pow(4.0f, t / 0.25f) : 1600;
    phase += kTau * f / kRate;
    const float e = std::min(1.0f, t / 0.02f) * (t < 0.25f ? 1.0f : std::exp(-(t - 0.25f) * 9));
    return (std::sin(phase) + 0.3f * std::sin(1.5f * phase)) * e;
  });
}

// The dunk: a heavy boom under a rattle of the rim.
std::vector<float> dunk() {
  Noise noise{0xdeadbeefu};
  float low = 0;
  return render(0.7f, [=](float t) mutable {
    low += 0.05f * (noise.next() - low);
    const float boom = std::sin(kTau * (55 + 90 * std::exp(-t * 18)) * t) * envelope(t, 0.002f, 0.18f);
    const float rattle = std::sin(kTau * 620 * t) * std::sin(kTau * 23 * t) * envelope(t, 0.005f, 0.12f);
    return boom + 4 * low * envelope(t, 0.001f, 0.08f) + 0.4f * rattle;
  });
}

// The shatter: a crack of bright noise, then glass tinkles at random pitches.
std::vector<float> shatter() {
  Noise noise{0xbadc0ffeu};
  float prev = 0;
  struct Tinkle {
    float at, hz;
  };
  std::vector<Tinkle> tinkles;
  Noise placer{0x0badf00du};
  for (int i = 0; i < 14; ++i)
    tinkles.push_back({0.03f + 0.5f * (placer.next() * 0.5f + 0.5f) * (placer.next() * 0.5f + 0.5f),
                       2500 + 3500 * (placer.next() * 0.5f + 0.5f)});
  return render(0.85f, [=](float t) mutable {
    const float n = noise.next();
    const float bright = n - prev;  // a first difference: only the high end of the noise
    prev = n;
    float sum = bright * envelope(t, 0.001f, 0.07f);
    for (const Tinkle& k : tinkles)
      if (t >= k.at) sum += 0.35f * std::sin(kTau * k.hz * (t - k.at)) * envelope(t - k.at, 0.001f, 0.05f);
    return sum * std::min(1.0f, (0.85f - t) / 0.03f);
  });
}

// A reward gift: a sparkling arpeggio up two octaves.
std::vector<float> gift() {
  return notes(0.6f, {{784, 0}, {988, 0.06f}, {1175, 0.12f}, {1568, 0.18f}, {1976, 0.24f}}, 0.12f, 0.2f);
}

// A count-up: a run of tiny ticks climbing in pitch, as long as the welcome-back count.
std::vector<float> tick() {
  return render(0.36f, [](float t) {
    constexpr float kGap = 0.045f;
    const int n = int(t / kGap);
    const float local = t - float(n) * kGap;
    return std::sin(kTau * (2200 + 180 * float(n)) * local) * envelope(local, 0.0005f, 0.006f);
  });
}

// A claim: a cascade of coins.
std::vector<float> claim() {
  return notes(0.6f, {{988, 0}, {1319, 0.05f}, {1175, 0.11f}, {1568, 0.16f}, {1319, 0.22f}, {1976, 0.28f}},
               0.08f, 0.3f);
}

// A tutorial step done: a friendly two-note chime, a fifth up.
std::vector<float> step() { return notes(0.45f, {{659, 0}, {988, 0.1f}}, 0.12f, 0.15f); }

using Maker = std::vector<float> (*)();
struct BuiltIn {
  std::string_view name;
  Maker make;
};
const std::vector<BuiltIn>& builtIns() {
  static const std::vector<BuiltIn> table = {
      {"swish", swish},       {"coin", coin},         {"pop", pop},         {"click", click},
      {"buy", buy},           {"upgrade", upgrade},   {"denied", denied},   {"pickup", pickup},
      {"drop", drop},         {"swap", swap},         {"refuse", refuse},   {"merge", merge},
      {"catch", ballCatch},   {"pass", pass},         {"shot", shot},       {"miss", miss},
      {"meter", meterFull},   {"dunk", dunk},         {"shatter", shatter}, {"gift", gift},
      {"tick", tick},         {"claim", claim},       {"step", step},
  };
  return table;
}

}  // namespace

const std::vector<std::string_view>& AudioClip::builtInNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const BuiltIn& b : builtIns()) out.push_back(b.name);
    return out;
  }();
  return names;
}

std::shared_ptr<const AudioClip> AudioClip::synthesize(std::string_view name) {
  for (const BuiltIn& b : builtIns()) {
    if (b.name != name) continue;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(name);
    clip->sampleRate = kRate;
    clip->samples = b.make();
    return clip;
  }
  throw std::invalid_argument("no built-in sound \"" + std::string(name) + "\"");
}

}  // namespace engine
