#include "engine/backend/Renderer.h"

#include "engine/haptics/Haptics.h"

#include "engine/backend/Gl.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <stdexcept>
#include <tuple>

#include "engine/backend/Font.h"
#include "engine/backend/GlProgram.h"
#include "engine/backend/GlShaders.h"
#include "engine/backend/Sprites.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"

namespace engine {

namespace {

struct StreamVertex {
  vec3 pos;
  vec2 uv;
  Color color;
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
};

using MeshKey = std::tuple<int, int, int, float>;

}  // namespace

struct Renderer::Impl {
  Engine& engine;
  GlProgram lit{shaders::kLitVertex, shaders::kLitFragment};
  GlProgram effect{shaders::kStreamVertex, shaders::kEffectFragment};
  GlProgram image{shaders::kStreamVertex, shaders::kImageFragment};
  GlProgram text{shaders::kStreamVertex, shaders::kTextFragment};
  std::unique_ptr<Font> font;
  SpriteAtlas sprites = generateSprites();
  GLuint spriteTexture = 0, fontTexture = 0;
  GLuint streamVao = 0, streamVbo = 0;
  std::map<MeshKey, GpuMesh> meshes;
  // Multisampled target, and the plain one it resolves into (the picture that is shown).
  GLuint msFbo = 0, msColor = 0, msDepth = 0;
  GLuint fbo = 0, color = 0;
  int width = 0, height = 0, samples = 0;
  std::vector<StreamVertex> stream;

  explicit Impl(Engine& e) : engine(e) {
    std::string error;
    font = Font::load(COURTLINE_FONT_DIR, &error);
    if (!font) throw std::runtime_error(error);
    glGenVertexArrays(1, &streamVao);
    glGenBuffers(1, &streamVbo);
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                          (void*)offsetof(StreamVertex, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                          (void*)offsetof(StreamVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                          (void*)offsetof(StreamVertex, color));
    glBindVertexArray(0);

    glGenTextures(1, &spriteTexture);
    glBindTexture(GL_TEXTURE_2D, spriteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SpriteAtlas::kSize, SpriteAtlas::kSize, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, sprites.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenTextures(1, &fontTexture);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }

  ~Impl() {
    for (auto& [key, m] : meshes) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ibo);
    }
    glDeleteVertexArrays(1, &streamVao);
    glDeleteBuffers(1, &streamVbo);
    glDeleteTextures(1, &spriteTexture);
    glDeleteTextures(1, &fontTexture);
    releaseTargets();
  }

  void releaseTargets() {
    glDeleteFramebuffers(1, &msFbo);
    glDeleteRenderbuffers(1, &msColor);
    glDeleteRenderbuffers(1, &msDepth);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
    msFbo = msColor = msDepth = fbo = color = 0;
  }

  void ensureTargets(int w, int h, int wantSamples) {
    if (w == width && h == height && wantSamples == samples && fbo) return;
    releaseTargets();
    width = w;
    height = h;
    samples = wantSamples;
    glGenRenderbuffers(1, &msColor);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &msDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &msFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error("the multisampled frame buffer is incomplete");
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error("the frame buffer is incomplete");
  }

  GpuMesh& meshFor(MeshKind kind, const MeshDetail& d) {
    MeshKey key{int(kind), d.segments, d.rings, kind == MeshKind::Torus ? d.tubeRadius : 0.0f};
    auto it = meshes.find(key);
    if (it != meshes.end()) return it->second;
    MeshData data = generateMesh(kind, d);
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          (void*)offsetof(MeshVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          (void*)offsetof(MeshVertex, normal));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    m.count = GLsizei(data.indices.size());
    return meshes.emplace(key, m).first->second;
  }

  // Draws and empties the stream as triangles.
  void flush() {
    if (stream.empty()) return;
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(stream.size() * sizeof(StreamVertex)), stream.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(stream.size()));
    stream.clear();
  }

  void quad(vec3 a, vec3 b, vec3 c, vec3 d, Color ca, Color cb, Color cc, Color cd,
            vec2 uvA = {0, 0}, vec2 uvC = {1, 1}) {
    StreamVertex va{a, uvA, ca}, vb{b, {uvC.x, uvA.y}, cb}, vc{c, uvC, cc},
        vd{d, {uvA.x, uvC.y}, cd};
    stream.insert(stream.end(), {va, vb, vc, va, vc, vd});
  }
  void quad(vec3 a, vec3 b, vec3 c, vec3 d, Color col, vec2 uvA = {0, 0}, vec2 uvC = {1, 1}) {
    quad(a, b, c, d, col, col, col, col, uvA, uvC);
  }

  // --- the frame -------------------------------------------------------------------------

  void render(const RenderSettings& s, int w, int h) {
    ensureTargets(w, h, s.samples);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(s.skyBottom.r, s.skyBottom.g, s.skyBottom.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    sky(s);

    Scene& scene = engine.scene();
    if (Camera* camera = Camera::main(scene)) world(s, *camera);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glm::mat4 ortho = glm::ortho(0.0f, float(w), 0.0f, float(h), -1.0f, 1.0f);
    for (Canvas* canvas : engine.ui().canvases())
      if (canvas->screenSpace()) drawCanvas(*canvas, ortho);
    hapticPulse(ortho, float(w), float(h));

    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // Desktops cannot buzz: a haptic pulse shows as a soft glow along the screen's edges that
  // fades with the pulse.
  void hapticPulse(const glm::mat4& ortho, float w, float h) {
    float strength = engine.haptics().pulse();
    if (strength <= 0.0f) return;
    blend();
    effect.use();
    effect.set("uMvp", ortho);
    effect.set("uMode", 0);
    Color edge{1.0f, 1.0f, 1.0f, 0.55f * strength}, clear{1.0f, 1.0f, 1.0f, 0.0f};
    float band = 0.06f * std::min(w, h);
    quad({0, 0, 0}, {w, 0, 0}, {w, band, 0}, {0, band, 0}, edge, edge, clear, clear);
    quad({0, h - band, 0}, {w, h - band, 0}, {w, h, 0}, {0, h, 0}, clear, clear, edge, edge);
    quad({0, 0, 0}, {band, 0, 0}, {band, h, 0}, {0, h, 0}, edge, clear, clear, edge);
    quad({w - band, 0, 0}, {w, 0, 0}, {w, h, 0}, {w - band, h, 0}, clear, edge, edge, clear);
    flush();
  }

  void blend() {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha accumulates as coverage, so a picture read back from the frame buffer is opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }

  void sky(const RenderSettings& s) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    effect.use();
    effect.set("uMvp", glm::mat4(1.0f));
    effect.set("uMode", 0);
    quad({-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, s.skyBottom, s.skyBottom, s.skyTop,
         s.skyTop);
    flush();
  }

  struct Sun {
    vec3 toLight{0.3f, 0.8f, -0.5f};
    vec3 color{0.0f};
  };

  void world(const RenderSettings& s, Camera& camera) {
    Scene& scene = engine.scene();
    glm::mat4 view = camera.viewMatrix();
    glm::mat4 viewProj = camera.projectionMatrix() * view;
    vec3 eye = camera.transform().position();
    bool viewMirrors = glm::determinant(glm::mat3(view)) < 0;

    Sun sun;
    std::vector<Light*> spots;
    bool haveSun = false;
    for (Light* l : scene.findAll<Light>()) {
      if (!l->enabled()) continue;
      if (l->type == Light::Type::Directional && !haveSun) {
        sun.toLight = -glm::normalize(l->transform().forward());
        sun.color = vec3(l->color) * l->intensity * 0.75f;
        haveSun = true;
      } else if (l->type == Light::Type::Spot && spots.size() < 4) {
        spots.push_back(l);
      }
    }

    lit.use();
    lit.set("uViewProj", viewProj);
    lit.set("uLightDir", glm::normalize(sun.toLight));
    lit.set("uLightColor", sun.color);
    lit.set("uAmbientSky", vec3(s.ambientSky) * s.ambient);
    lit.set("uAmbientGround", vec3(s.ambientGround) * s.ambient);
    lit.set("uCamera", eye);
    lit.set("uSpotCount", int(spots.size()));
    for (size_t i = 0; i < spots.size(); ++i) {
      std::string n = std::to_string(i);
      Light& l = *spots[i];
      glUniform3fv(lit.at(("uSpotPos[" + n + "]").c_str()), 1, &l.transform().position()[0]);
      vec3 dir = glm::normalize(l.transform().forward());
      glUniform3fv(lit.at(("uSpotDir[" + n + "]").c_str()), 1, &dir[0]);
      vec3 c = vec3(l.color) * l.intensity;
      glUniform3fv(lit.at(("uSpotColor[" + n + "]").c_str()), 1, &c[0]);
      glUniform2f(lit.at(("uSpotShape[" + n + "]").c_str()),
                  std::cos(glm::radians(l.spotAngle * 0.5f)), glm::max(l.range, 0.01f));
    }

    struct Item {
      float distance;
      std::function<void()> draw;
    };
    std::vector<Item> transparent;
    std::vector<MeshRenderer*> casters;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    for (MeshRenderer* r : scene.findAll<MeshRenderer>()) {
      if (!r->enabled() || r->sharedMaterials().empty()) continue;
      const Material& m = *r->sharedMaterials().front();
      glm::mat4 model = r->transform().localToWorld();
      if (m.fading()) {
        float d = glm::length(vec3(model[3]) - eye);
        transparent.push_back({d, [this, r, model, viewMirrors] {
                                 drawMesh(*r, *r->sharedMaterials().front(), model, viewMirrors);
                               }});
        continue;
      }
      drawMesh(*r, m, model, viewMirrors);
      if (r->castShadows && r->mesh != MeshKind::Plane) casters.push_back(r);
    }

    shadows(s, sun, casters, viewProj);

    glDepthMask(GL_FALSE);
    for (LineRenderer* line : scene.findAll<LineRenderer>())
      if (line->enabled() && line->positionCount() >= 2) {
        auto pts = line->worldPositions();
        vec3 mid{0.0f};
        for (vec3 p : pts) mid += p;
        mid /= float(pts.size());
        transparent.push_back({glm::length(mid - eye),
                               [this, line, eye, viewProj] { drawLine(*line, eye, viewProj); }});
      }
    vec3 camRight = camera.transform().right(), camUp = camera.transform().up();
    for (ParticleBurst* burst : scene.findAll<ParticleBurst>())
      if (burst->enabled() && burst->isPlaying())
        transparent.push_back({glm::length(burst->transform().position() - eye),
                               [this, burst, camRight, camUp, viewProj] {
                                 drawParticles(*burst, camRight, camUp, viewProj);
                               }});
    for (Canvas* canvas : engine.ui().canvases())
      if (!canvas->screenSpace())
        transparent.push_back(
            {glm::length(canvas->transform().position() - eye),
             [this, canvas, eye, viewProj] { drawWorldCanvas(*canvas, eye, viewProj); }});

    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });
    blend();
    for (auto& item : transparent) item.draw();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  void drawMesh(MeshRenderer& r, const Material& m, const glm::mat4& model, bool viewMirrors) {
    GpuMesh& mesh = meshFor(r.mesh, r.detail);
    bool modelMirrors = glm::determinant(glm::mat3(model)) < 0;
    // Outward triangles wind counter-clockwise in world terms; the left-handed world's view
    // mirrors them, and so does a negative scale.
    glFrontFace(viewMirrors != modelMirrors ? GL_CW : GL_CCW);
    lit.use();
    lit.set("uModel", model);
    lit.set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(model))));
    lit.set("uColor", m.fading() ? m.color : Color(vec3(m.color), 1.0f));
    lit.set("uUnlit", m.unlit ? 1 : 0);
    lit.set("uGloss", glm::clamp(m.glossiness, 0.0f, 1.0f));
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
  }

  // Soft round shadows under the opaque meshes: their darkness is gathered into the frame
  // buffer's alpha with a maximum (so overlapping shadows do not stack up), then the colour
  // is darkened by it in one full-screen pass.
  void shadows(const RenderSettings& s, const Sun& sun, const std::vector<MeshRenderer*>& casters,
               const glm::mat4& viewProj) {
    if (casters.empty() || s.shadowStrength <= 0) return;
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_MAX);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2, -2);
    effect.use();
    effect.set("uMvp", viewProj);
    effect.set("uMode", 4);
    vec3 toLight = glm::normalize(sun.toLight);
    float ground = s.groundHeight + 0.005f;
    for (MeshRenderer* r : casters) {
      vec3 p = r->transform().position();
      vec3 scale = glm::abs(r->transform().lossyScale());
      float halfHeight =
          r->mesh == MeshKind::Cylinder || r->mesh == MeshKind::Capsule ? scale.y : scale.y * 0.5f;
      float lift = p.y - halfHeight - s.groundHeight;
      if (lift < -0.05f) continue;
      float radius = 0.62f * glm::max(scale.x, scale.z) * (1 + lift * 0.15f);
      if (radius > 6) continue;
      float strength = s.shadowStrength * glm::clamp(1 - lift / 5, 0.0f, 1.0f);
      // Shift the shadow a little away from the sun, as a low sun would.
      vec2 away = toLight.y > 0.1f ? -vec2(toLight.x, toLight.z) / toLight.y : vec2{0.0f};
      vec3 c{p.x + away.x * (lift + halfHeight) * 0.35f, ground,
             p.z + away.y * (lift + halfHeight) * 0.35f};
      Color col{0, 0, 0, strength};
      quad(c + vec3{-radius, 0, -radius}, c + vec3{radius, 0, -radius}, c + vec3{radius, 0, radius},
           c + vec3{-radius, 0, radius}, col);
    }
    flush();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBlendEquation(GL_FUNC_ADD);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_DST_ALPHA, GL_ONE, GL_ZERO);
    effect.set("uMvp", glm::mat4(1.0f));
    effect.set("uMode", 0);
    Color shade{0, 0, 0, 1};
    quad({-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, shade);
    flush();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
  }

  void drawLine(LineRenderer& line, vec3 eye, const glm::mat4& viewProj) {
    auto pts = line.worldPositions();
    size_t n = pts.size();
    std::vector<vec3> left(n), right(n);
    std::vector<Color> colors(n);
    for (size_t i = 0; i < n; ++i) {
      vec3 tangent = pts[std::min(i + 1, n - 1)] - pts[i == 0 ? 0 : i - 1];
      if (glm::length(tangent) < 1e-6f) tangent = {1, 0, 0};
      vec3 toEye = eye - pts[i];
      vec3 side = glm::cross(tangent, toEye);
      side = glm::length(side) < 1e-6f ? vec3{0, 1, 0} : glm::normalize(side);
      float t = float(i) / float(n - 1);
      float width = glm::mix(line.startWidth, line.endWidth, t);
      left[i] = pts[i] - side * width * 0.5f;
      right[i] = pts[i] + side * width * 0.5f;
      colors[i] = glm::mix(line.startColor, line.endColor, t);
    }
    for (size_t i = 0; i + 1 < n; ++i)
      quad(left[i], left[i + 1], right[i + 1], right[i], colors[i], colors[i + 1], colors[i + 1],
           colors[i], {0, 0}, {1, 1});
    glDisable(GL_CULL_FACE);
    effect.use();
    effect.set("uMvp", viewProj);
    effect.set("uMode", 3);
    flush();
  }

  void drawParticles(ParticleBurst& burst, vec3 right, vec3 up, const glm::mat4& viewProj) {
    int mode = burst.look == ParticleBurst::Look::Confetti  ? 0
               : burst.look == ParticleBurst::Look::Sparkle ? 2
                                                            : 1;
    for (const auto& p : burst.particles()) {
      float size = burst.sizeOf(p) * 0.5f;
      Color c = burst.colorOf(p);
      vec3 a = right, b = up;
      if (burst.look != ParticleBurst::Look::Puff) {
        float cs = std::cos(p.spin), sn = std::sin(p.spin);
        a = right * cs + up * sn;
        b = -right * sn + up * cs;
      }
      if (burst.look == ParticleBurst::Look::Confetti) {
        // Paper flutters: one side shrinks and grows as the piece turns over.
        a *= 0.55f + 0.45f * std::abs(std::cos(p.spin * 1.7f));
        b *= 0.6f;
      }
      a *= size;
      b *= size;
      quad(p.position - a - b, p.position + a - b, p.position + a + b, p.position - a + b, c);
    }
    glDisable(GL_CULL_FACE);
    effect.use();
    effect.set("uMvp", viewProj);
    effect.set("uMode", mode);
    flush();
  }

  void drawWorldCanvas(Canvas& canvas, vec3 eye, const glm::mat4& viewProj) {
    glm::mat4 model = canvas.transform().localToWorld();
    // Readable from either side: seen from the canvas's front, mirror it left to right.
    vec3 forward = glm::normalize(vec3(model[2]));
    if (glm::dot(eye - vec3(model[3]), forward) > 0)
      model = model * glm::scale(glm::mat4(1.0f), {-1, 1, 1});
    glDisable(GL_CULL_FACE);
    drawCanvas(canvas, viewProj * model);
    glEnable(GL_DEPTH_TEST);
  }

  // --- user interface ----------------------------------------------------------------------

  void drawCanvas(Canvas& canvas, const glm::mat4& mvp) {
    blend();
    engine.ui().walk(canvas, [&](Object& o, const UiLayout& layout) {
      for (auto& c : o.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled()) continue;
        Color tint{1.0f};
        if (auto* sel = o.getComponent<Selectable>()) tint = sel->tintFor(*g);
        tint.a *= groupStateOf(o).alpha;
        if (g->color.a * tint.a <= 0.001f) continue;
        if (auto* img = dynamic_cast<Image*>(g)) drawImage(*img, layout, g->color * tint, mvp);
        if (auto* txt = dynamic_cast<Text*>(g)) drawText(*txt, layout, tint, mvp);
      }
      if (auto* field = o.getComponent<InputField>(); field && field->focused())
        drawCaret(*field, mvp);
    });
  }

  void drawImage(Image& img, const UiLayout& layout, Color col, const glm::mat4& mvp) {
    UiRect r = layout.rect;
    bool icon = !isShapeSprite(img.sprite);
    if (icon && img.preserveAspect) {
      float side = glm::min(r.size().x, r.size().y);
      vec2 c = r.center();
      r = {c - side * 0.5f, c + side * 0.5f};
    }
    image.use();
    image.set("uMvp", mvp);
    image.set("uSize", r.size());
    // The layout frame's scale is output units per canvas unit.
    image.set("uRadius", img.cornerRadius * layout.frame.scale.x);
    image.set("uShape", img.sprite == Sprite::None        ? 0
                        : img.sprite == Sprite::RoundRect ? 1
                        : img.sprite == Sprite::Circle    ? 2
                                                          : 3);
    int fill = 0;
    if (img.type == Image::Type::Filled)
      fill = img.fillMethod == Image::FillMethod::Horizontal ? 1
             : img.fillMethod == Image::FillMethod::Vertical ? 2
                                                             : 3;
    image.set("uFill", fill);
    image.set("uFillAmount", img.fillAmount());
    UiRect uv = sprites.uvOf(img.sprite);
    image.set("uUvRect", vec4(uv.min, uv.max));
    image.set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, spriteTexture);
    quad({r.min, 0}, {r.max.x, r.min.y, 0}, {r.max, 0}, {r.min.x, r.max.y, 0}, col);
    flush();
  }

  // `tint` multiplies every run's colour; its alpha carries the group opacity.
  void drawText(Text& t, const UiLayout& layout, Color tint, const glm::mat4& mvp) {
    if (t.text.empty()) return;
    float toOut = layout.frame.scale.y;
    TextBox box{layout.rect, t.fontSize * toOut, t.horizontalAlign(), t.verticalAlign(),
                t.wrap,      t.shrinkToFit};
    auto runs = t.runs();
    for (auto& run : runs) run.color = Color(vec3(run.color) * vec3(tint), run.color.a);
    float used = box.fontSize;
    auto quads = font->layout(runs, box, &used);
    if (font->takeDirty()) {
      glBindTexture(GL_TEXTURE_2D, fontTexture);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Font::kAtlasSize, Font::kAtlasSize, GL_RED,
                      GL_UNSIGNED_BYTE, font->atlas().data());
    }
    for (auto& q : quads)
      quad({q.min, 0}, {q.max.x, q.min.y, 0}, {q.max, 0}, {q.min.x, q.max.y, 0}, q.color, q.uv0,
           q.uv1);
    text.use();
    text.set("uMvp", mvp);
    text.set("uTex", 0);
    text.set("uAlpha", tint.a);
    float outline =
        t.outlineWidth > 0
            ? glm::min(0.45f, t.outlineWidth * toOut / Font::unitsPerDistStep(used) / 255.0f)
            : 0.0f;
    text.set("uOutline", outline);
    Color oc = t.outlineColor;
    text.set("uOutlineColor", oc);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    flush();
  }

  void drawCaret(InputField& field, const glm::mat4& mvp) {
    // Blinks twice a second on real time, at the end of the text.
    if (std::fmod(engine.time().realTime(), 1.0f) > 0.5f) return;
    Text* t = field.textComponent.get();
    if (!t) return;
    auto layout = engine.ui().layoutOf(t->object());
    if (!layout) return;
    float scale = layout->frame.scale.y;
    TextBox box{layout->rect, t->fontSize * scale, t->horizontalAlign(), t->verticalAlign(),
                t->wrap,      t->shrinkToFit};
    auto quads = font->layout(t->runs(), box);
    float x = quads.empty() ? layout->rect.min.x + layout->rect.size().x * box.horizontalAlign
                            : quads.back().max.x + box.fontSize * 0.06f;
    float mid = layout->rect.min.y + layout->rect.size().y * 0.5f;
    float h = box.fontSize * 0.55f, w = glm::max(2.0f, box.fontSize * 0.06f);
    image.use();
    image.set("uMvp", mvp);
    image.set("uShape", 0);
    image.set("uFill", 0);
    quad({x, mid - h, 0}, {x + w, mid - h, 0}, {x + w, mid + h, 0}, {x, mid + h, 0}, t->color);
    flush();
  }
};

Renderer::Renderer(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
Renderer::~Renderer() = default;

void Renderer::render(int width, int height) {
  if (width <= 0 || height <= 0) return;
  impl_->render(settings, width, height);
}

void Renderer::present(int width, int height) {
  if (!impl_->fbo) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glBlitFramebuffer(0, 0, impl_->width, impl_->height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::finish() { glFinish(); }

std::vector<uint8_t> Renderer::readPixels(int* width, int* height) const {
  int w = impl_->width, h = impl_->height;
  std::vector<uint8_t> rows(size_t(w) * size_t(h) * 4);
  if (impl_->fbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  }
  // GL reads bottom row first; pictures are stored top row first.
  std::vector<uint8_t> out(rows.size());
  size_t stride = size_t(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(&rows[size_t(h - 1 - y) * stride], stride, &out[size_t(y) * stride]);
  if (width) *width = w;
  if (height) *height = h;
  return out;
}

}  // namespace engine
