#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"

namespace engine {

namespace {

using MeshKey = std::tuple<int, int, int, float>;

// UI shapes as the UI shader knows them.
constexpr float kPlain = 0, kRounded = 1, kRound = 2, kIcon = 3, kText = 4;

}  // namespace

struct DrawListBuilder::Impl {
  Engine& engine;
  std::unique_ptr<Font> font;
  std::map<MeshKey, int> meshIndex;
  std::vector<MeshShape> meshes;
  DrawList* out = nullptr;  // the list being built

  // Scratch kept between frames, so that the scene walk allocates nothing once warm (laying out
  // text still does: a text's runs and glyph quads are fresh vectors).
  struct SeeThrough {
    float distance;
    int order;
    enum class What { Mesh, Line, Particles, Canvas } what;
    void* source;
    MeshInstance instance;
    int mesh, mirrored;
    int group = 0;  // a mesh's fade group
  };
  // The distance of each fade group met this frame: the first part found stands for the group.
  std::vector<std::pair<int, float>> groupDistances;
  std::vector<SeeThrough> seeThrough;
  struct Caster {
    const MeshRenderer* renderer;
    vec3 position;
  };
  std::vector<Caster> casters;
  // The world matrices of the last transform asked for and of its ancestors, root first. Mesh
  // renderers come in creation order, so the parts of one figure mostly share all but the last.
  std::vector<std::pair<const Transform*, glm::mat4>> chain;
  std::vector<const Transform*> path;
  std::vector<vec3> left, right;
  std::vector<Color> lineColors;

  explicit Impl(Engine& e) : engine(e) {
    std::string error;
    font = Font::load(COURTLINE_FONT_DIR, &error);
    if (!font) throw std::runtime_error(error);
  }

  // The index of the mesh's shape, numbered on first use.
  int meshFor(MeshKind kind, const MeshDetail& d) {
    MeshKey key{int(kind), d.segments, d.rings, kind == MeshKind::Torus ? d.tubeRadius : 0.0f};
    if (auto it = meshIndex.find(key); it != meshIndex.end()) return it->second;
    meshes.push_back({kind, d});
    int index = int(meshes.size()) - 1;
    meshIndex.emplace(key, index);
    return index;
  }

  // What `t.localToWorld()` gives, multiplied in the same order, but reusing the ancestors'
  // matrices from the last call. Valid while no transform moves: within one frame's build.
  const glm::mat4& worldOf(const Transform& t) {
    path.clear();
    for (const Transform* n = &t; n; n = n->parent()) path.push_back(n);
    size_t shared = 0;
    while (shared < chain.size() && shared < path.size() &&
           chain[shared].first == path[path.size() - 1 - shared])
      ++shared;
    if (shared == path.size()) --shared;  // the same transform again: its own matrix is fresh
    chain.resize(shared);
    for (size_t i = shared; i < path.size(); ++i) {
      const Transform* n = path[path.size() - 1 - i];
      chain.emplace_back(n, i == 0 ? n->localMatrix() : chain.back().second * n->localMatrix());
    }
    return chain.back().second;
  }

  void effectQuad(vec3 a, vec3 b, vec3 c, vec3 d, Color ca, Color cb, Color cc, Color cd) {
    out->effects.insert(out->effects.end(), {EffectVertex{a, {0, 0}, ca}, {b, {1, 0}, cb},
                                             {c, {1, 1}, cc}, {a, {0, 0}, ca}, {c, {1, 1}, cc},
                                             {d, {0, 1}, cd}});
  }
  void effectQuad(vec3 a, vec3 b, vec3 c, vec3 d, Color col) { effectQuad(a, b, c, d, col, col, col, col); }

  // Adds the effect vertices from `first` on as one draw.
  void effectDraw(DrawKind kind, int mode, size_t first, const glm::mat4& mvp) {
    out->add({kind, mode, 0, int32_t(first), int32_t(out->effects.size() - first), mvp});
  }

  // A UI quad with corners a (uv0), b, c (uv1), d counter-clockwise from the lower left.
  void uiQuad(const glm::mat4* model, vec3 a, vec3 b, vec3 c, vec3 d, Color col, vec2 uv0,
              vec2 uv1, vec4 look, vec4 box, vec4 extra) {
    if (model) {
      a = vec3(*model * vec4(a, 1));
      b = vec3(*model * vec4(b, 1));
      c = vec3(*model * vec4(c, 1));
      d = vec3(*model * vec4(d, 1));
    }
    UiVertex va{a, uv0, col, look, box, extra}, vb{b, {uv1.x, uv0.y}, col, look, box, extra},
        vc{c, uv1, col, look, box, extra}, vd{d, {uv0.x, uv1.y}, col, look, box, extra};
    out->ui.insert(out->ui.end(), {va, vb, vc, va, vc, vd});
  }

  void build(const RenderSettings& s, int w, int h) {
    out->clear();
    out->width = w;
    out->height = h;
    out->samples = s.samples;
    size_t first = out->effects.size();
    effectQuad({-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, s.skyBottom, s.skyBottom, s.skyTop,
               s.skyTop);
    effectDraw(DrawKind::Sky, 0, first, glm::mat4(1.0f));

    if (Camera* camera = Camera::main(engine.scene())) world(s, *camera);

    glm::mat4 ortho = glm::ortho(0.0f, float(w), 0.0f, float(h), -1.0f, 1.0f);
    for (Canvas* canvas : engine.ui().canvases())
      if (canvas->screenSpace()) {
        size_t at = out->ui.size();
        canvasQuads(*canvas, nullptr);
        out->add({DrawKind::ScreenUi, 0, 0, int32_t(at), int32_t(out->ui.size() - at), ortho});
      }
    hapticPulse(ortho, float(w), float(h));
  }

  // Desktops cannot buzz: a haptic pulse shows as a soft glow along the screen's edges that
  // fades with the pulse.
  void hapticPulse(const glm::mat4& ortho, float w, float h) {
    float strength = engine.haptics().pulse();
    if (strength <= 0.0f) return;
    size_t first = out->effects.size();
    Color edge{1.0f, 1.0f, 1.0f, 0.55f * strength}, clear{1.0f, 1.0f, 1.0f, 0.0f};
    float band = 0.06f * std::min(w, h);
    effectQuad({0, 0, 0}, {w, 0, 0}, {w, band, 0}, {0, band, 0}, edge, edge, clear, clear);
    effectQuad({0, h - band, 0}, {w, h - band, 0}, {w, h, 0}, {0, h, 0}, clear, clear, edge, edge);
    effectQuad({0, 0, 0}, {band, 0, 0}, {band, h, 0}, {0, h, 0}, edge, clear, clear, edge);
    effectQuad({w - band, 0, 0}, {w, 0, 0}, {w, h, 0}, {w - band, h, 0}, clear, edge, edge, clear);
    effectDraw(DrawKind::Pulse, 0, first, ortho);
  }

  static MeshInstance instanceOf(const Material& m, const glm::mat4& model) {
    return {model, glm::inverseTranspose(glm::mat3(model)),
            m.fading() ? m.color : Color(vec3(m.color), 1.0f),
            {glm::clamp(m.glossiness, 0.0f, 1.0f), m.unlit ? 1.0f : 0.0f}};
  }

  void lights(const RenderSettings& s, Camera& camera) {
    FrameLights& l = out->lights;
    glm::mat4 view = camera.viewMatrix();
    l.viewProj = camera.projectionMatrix() * view;
    l.camera = camera.transform().position();
    vec3 toLight{0.3f, 0.8f, -0.5f};
    bool haveSun = false;
    engine.scene().forEach<Light>([&](Light& light) {
      if (!light.enabled()) return;
      if (light.type == Light::Type::Directional && !haveSun) {
        toLight = -glm::normalize(light.transform().forward());
        l.lightColor = vec3(light.color) * light.intensity * 0.75f;
        haveSun = true;
      } else if (light.type == Light::Type::Spot && l.spotCount < 4) {
        int i = l.spotCount++;
        l.spotPos[i] = light.transform().position();
        l.spotDir[i] = glm::normalize(light.transform().forward());
        l.spotColor[i] = vec3(light.color) * light.intensity;
        l.spotShape[i] = {std::cos(glm::radians(light.spotAngle * 0.5f)), glm::max(light.range, 0.01f)};
      }
    });
    l.lightDir = glm::normalize(toLight);
    l.ambientSky = vec3(s.ambientSky) * s.ambient;
    l.ambientGround = vec3(s.ambientGround) * s.ambient;
  }

  // A batch of opaque instances per mesh and winding, filled in scene order.
  struct Batch {
    int mesh;
    int mirrored;
    std::vector<MeshInstance> instances;
  };
  std::vector<Batch> batches;

  void world(const RenderSettings& s, Camera& camera) {
    Scene& scene = engine.scene();
    lights(s, camera);
    const glm::mat4& viewProj = out->lights.viewProj;
    const vec3 eye = out->lights.camera;
    const bool viewMirrors = glm::determinant(glm::mat3(camera.viewMatrix())) < 0;

    for (Batch& b : batches) b.instances.clear();
    seeThrough.clear();
    groupDistances.clear();
    casters.clear();
    chain.clear();
    int order = 0;
    scene.forEach<MeshRenderer>([&](MeshRenderer& r) {
      if (!r.enabled() || r.sharedMaterials().empty()) return;
      const Material& m = *r.sharedMaterials().front();
      const glm::mat4 model = worldOf(r.transform());
      int mesh = meshFor(r.mesh, r.detail);
      // Outward triangles wind counter-clockwise in world terms; the left-handed world's view
      // mirrors them, and so does a negative scale.
      int mirrored = viewMirrors != (glm::determinant(glm::mat3(model)) < 0) ? 1 : 0;
      if (m.fading()) {
        float distance = glm::length(vec3(model[3]) - eye);
        if (r.fadeGroup != 0) {
          // A group's parts mostly come one after another.
          auto known = !groupDistances.empty() && groupDistances.back().first == r.fadeGroup
                           ? groupDistances.end() - 1
                           : std::find_if(groupDistances.begin(), groupDistances.end(),
                                          [&](const auto& g) { return g.first == r.fadeGroup; });
          if (known == groupDistances.end())
            groupDistances.emplace_back(r.fadeGroup, distance);
          else
            distance = known->second;
        }
        seeThrough.push_back({distance, order++, SeeThrough::What::Mesh, &r, instanceOf(m, model),
                              mesh, mirrored, r.fadeGroup});
        // A faded body still stands on the court: its parts keep their contact shadow.
        if (r.castShadows && r.fadeGroup != 0) casters.push_back({&r, vec3(model[3])});
        return;
      }
      auto batch = std::find_if(batches.begin(), batches.end(), [&](const Batch& b) {
        return b.mesh == mesh && b.mirrored == mirrored;
      });
      if (batch == batches.end()) batch = batches.insert(batches.end(), Batch{mesh, mirrored, {}});
      batch->instances.push_back(instanceOf(m, model));
      if (r.castShadows && r.mesh != MeshKind::Plane) casters.push_back({&r, vec3(model[3])});
    });
    for (const Batch& b : batches) {
      if (b.instances.empty()) continue;
      int32_t at = int32_t(out->instances.size());
      out->instances.insert(out->instances.end(), b.instances.begin(), b.instances.end());
      out->add({DrawKind::Mesh, b.mirrored, b.mesh, at, int32_t(b.instances.size()), viewProj});
    }

    shadows(s, viewProj);

    scene.forEach<LineRenderer>([&](LineRenderer& line) {
      if (!line.enabled() || line.positionCount() < 2) return;
      vec3 mid{0.0f};
      for (vec3 p : line.worldPositions()) mid += p;
      mid /= float(line.positionCount());
      seeThrough.push_back({glm::length(mid - eye), order++, SeeThrough::What::Line, &line, {}, 0, 0});
    });
    scene.forEach<ParticleBurst>([&](ParticleBurst& burst) {
      if (burst.enabled() && burst.isPlaying())
        seeThrough.push_back({glm::length(burst.transform().position() - eye), order++,
                              SeeThrough::What::Particles, &burst, {}, 0, 0});
    });
    for (Canvas* canvas : engine.ui().canvases())
      if (!canvas->screenSpace())
        seeThrough.push_back({glm::length(canvas->transform().position() - eye), order++,
                              SeeThrough::What::Canvas, canvas, {}, 0, 0});

    // Back to front; a fade group's parts share its distance and stay together; equally far
    // things keep the order they were found in.
    std::sort(seeThrough.begin(), seeThrough.end(), [](const SeeThrough& a, const SeeThrough& b) {
      if (a.distance != b.distance) return a.distance > b.distance;
      if (a.group != b.group) return a.group < b.group;
      return a.order < b.order;
    });
    const vec3 camRight = camera.transform().right(), camUp = camera.transform().up();
    for (size_t i = 0; i < seeThrough.size(); ++i) {
      const SeeThrough& item = seeThrough[i];
      switch (item.what) {
        case SeeThrough::What::Mesh: {
          // A group's run: its depth first, then its colour where it is the front surface.
          size_t end = i + 1;
          if (item.group != 0)
            while (end < seeThrough.size() && seeThrough[end].what == SeeThrough::What::Mesh &&
                   seeThrough[end].group == item.group)
              ++end;
          const int32_t first = int32_t(out->instances.size());
          for (size_t k = i; k < end; ++k) out->instances.push_back(seeThrough[k].instance);
          if (item.group != 0)
            for (size_t k = i; k < end; ++k)
              out->add({DrawKind::FadingDepth, seeThrough[k].mirrored, seeThrough[k].mesh,
                        first + int32_t(k - i), 1, viewProj});
          for (size_t k = i; k < end; ++k)
            out->add({DrawKind::FadingMesh, seeThrough[k].mirrored, seeThrough[k].mesh,
                      first + int32_t(k - i), 1, viewProj});
          i = end - 1;
          break;
        }
        case SeeThrough::What::Line:
          line(*static_cast<const LineRenderer*>(item.source), eye, viewProj);
          break;
        case SeeThrough::What::Particles:
          particles(*static_cast<const ParticleBurst*>(item.source), camRight, camUp, viewProj);
          break;
        case SeeThrough::What::Canvas:
          worldCanvas(*static_cast<Canvas*>(item.source), eye, viewProj);
          break;
      }
    }
  }

  // Soft round shadows under the opaque meshes: their darkness is gathered into the frame
  // buffer's alpha with a maximum (so overlapping shadows do not stack up), then the colour
  // is darkened by it in one full-screen pass.
  void shadows(const RenderSettings& s, const glm::mat4& viewProj) {
    if (casters.empty() || s.shadowStrength <= 0) return;
    const vec3 toLight = out->lights.lightDir;
    const float ground = s.groundHeight + 0.005f;
    size_t first = out->effects.size();
    for (const Caster& caster : casters) {
      const MeshRenderer* r = caster.renderer;
      const vec3 p = caster.position;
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
      effectQuad(c + vec3{-radius, 0, -radius}, c + vec3{radius, 0, -radius},
                 c + vec3{radius, 0, radius}, c + vec3{-radius, 0, radius}, Color{0, 0, 0, strength});
    }
    effectDraw(DrawKind::ShadowGather, 4, first, viewProj);
    first = out->effects.size();
    effectQuad({-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, Color{0, 0, 0, 1});
    effectDraw(DrawKind::ShadowShade, 0, first, glm::mat4(1.0f));
  }

  void line(const LineRenderer& line, vec3 eye, const glm::mat4& viewProj) {
    auto pts = line.worldPositions();
    size_t n = pts.size();
    left.resize(n);
    right.resize(n);
    lineColors.resize(n);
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
      lineColors[i] = glm::mix(line.startColor, line.endColor, t);
    }
    size_t first = out->effects.size();
    for (size_t i = 0; i + 1 < n; ++i)
      effectQuad(left[i], left[i + 1], right[i + 1], right[i], lineColors[i], lineColors[i + 1],
                 lineColors[i + 1], lineColors[i]);
    effectDraw(DrawKind::Effect, 3, first, viewProj);
  }

  void particles(const ParticleBurst& burst, vec3 right, vec3 up, const glm::mat4& viewProj) {
    int mode = burst.look == ParticleBurst::Look::Confetti  ? 0
               : burst.look == ParticleBurst::Look::Sparkle ? 2
                                                            : 1;
    size_t first = out->effects.size();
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
      effectQuad(p.position - a - b, p.position + a - b, p.position + a + b, p.position - a + b, c);
    }
    effectDraw(DrawKind::Effect, mode, first, viewProj);
  }

  // World canvases go into the frame's UI vertices already in world space, so canvases drawn one
  // after another share a draw. A camera-facing one is turned to the eye here.
  void worldCanvas(Canvas& canvas, vec3 eye, const glm::mat4& viewProj) {
    glm::mat4 model = canvas.drawnMatrix(eye);
    // Readable from either side: seen from the canvas's front, mirror it left to right.
    vec3 forward = glm::normalize(vec3(model[2]));
    if (glm::dot(eye - vec3(model[3]), forward) > 0)
      model = model * glm::scale(glm::mat4(1.0f), {-1, 1, 1});
    size_t first = out->ui.size();
    canvasQuads(canvas, &model);
    out->add({DrawKind::WorldUi, 0, 0, int32_t(first), int32_t(out->ui.size() - first), viewProj});
  }

  // --- user interface ----------------------------------------------------------------------

  void canvasQuads(Canvas& canvas, const glm::mat4* model) {
    engine.ui().walk(canvas, [&](Object& o, const UiLayout& layout) {
      for (auto& c : o.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled()) continue;
        Color tint{1.0f};
        if (auto* sel = o.getComponent<Selectable>()) tint = sel->tintFor(*g);
        tint.a *= groupStateOf(o).alpha;
        if (g->color.a * tint.a <= 0.001f) continue;
        if (auto* img = dynamic_cast<Image*>(g)) imageQuad(*img, layout, g->color * tint, model);
        if (auto* txt = dynamic_cast<Text*>(g)) textQuads(*txt, layout, tint, model);
      }
      if (auto* field = o.getComponent<InputField>(); field && field->focused())
        caretQuad(*field, model);
    });
  }

  void imageQuad(Image& img, const UiLayout& layout, Color col, const glm::mat4* model) {
    UiRect r = layout.rect;
    bool icon = !isShapeSprite(img.sprite);
    if (icon && img.preserveAspect) {
      float side = glm::min(r.size().x, r.size().y);
      vec2 c = r.center();
      r = {c - side * 0.5f, c + side * 0.5f};
    }
    float shape = img.sprite == Sprite::None        ? kPlain
                  : img.sprite == Sprite::RoundRect ? kRounded
                  : img.sprite == Sprite::Circle    ? kRound
                                                    : kIcon;
    float fill = 0;
    if (img.type == Image::Type::Filled)
      fill = img.fillMethod == Image::FillMethod::Horizontal ? 1
             : img.fillMethod == Image::FillMethod::Vertical ? 2
                                                             : 3;
    UiRect uv = SpriteAtlas::uvOf(img.sprite);
    // The layout frame's scale is output units per canvas unit.
    vec4 box{r.size(), img.cornerRadius * layout.frame.scale.x, 0};
    uiQuad(model, {r.min, 0}, {r.max.x, r.min.y, 0}, {r.max, 0}, {r.min.x, r.max.y, 0}, col, {0, 0},
           {1, 1}, {shape, fill, img.fillAmount(), 1}, box, vec4(uv.min, uv.max));
  }

  // `tint` multiplies every run's colour; its alpha carries the group opacity.
  void textQuads(Text& t, const UiLayout& layout, Color tint, const glm::mat4* model) {
    if (t.text.empty()) return;
    float toOut = layout.frame.scale.y;
    TextBox box{layout.rect, t.fontSize * toOut, t.horizontalAlign(), t.verticalAlign(),
                t.wrap,      t.shrinkToFit};
    auto runs = t.runs();
    for (auto& run : runs) run.color = Color(vec3(run.color) * vec3(tint), run.color.a);
    float used = box.fontSize;
    auto quads = font->layout(runs, box, &used);
    float outline =
        t.outlineWidth > 0
            ? glm::min(0.45f, t.outlineWidth * toOut / Font::unitsPerDistStep(used) / 255.0f)
            : 0.0f;
    vec4 look{kText, 0, 0, tint.a};
    vec4 textBox{0, 0, 0, outline};
    for (auto& q : quads)
      uiQuad(model, {q.min, 0}, {q.max.x, q.min.y, 0}, {q.max, 0}, {q.min.x, q.max.y, 0}, q.color,
             q.uv0, q.uv1, look, textBox, t.outlineColor);
  }

  void caretQuad(InputField& field, const glm::mat4* model) {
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
    uiQuad(model, {x, mid - h, 0}, {x + w, mid - h, 0}, {x + w, mid + h, 0}, {x, mid + h, 0},
           t->color, {0, 0}, {1, 1}, {kPlain, 0, 0, 1}, {w, 2 * h, 0, 0}, vec4{0.0f});
  }

};

DrawListBuilder::DrawListBuilder(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
DrawListBuilder::~DrawListBuilder() = default;

void DrawListBuilder::build(DrawList& list, const RenderSettings& settings, int width, int height) {
  impl_->out = &list;
  impl_->build(settings, width, height);
  impl_->out = nullptr;
}

const std::vector<MeshShape>& DrawListBuilder::meshes() const { return impl_->meshes; }

Font& DrawListBuilder::font() { return *impl_->font; }

}  // namespace engine
