#pragma once
// The renderer's GLSL sources. They carry no version line: GlProgram puts the platform's
// preamble in front, so the same source compiles as 3.30 core on the desktop and as ES 3.00 in
// the browser.
namespace engine::shaders {

#ifdef __EMSCRIPTEN__
inline constexpr const char* kPreamble =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
#else
inline constexpr const char* kPreamble = "#version 330 core\n";
#endif

// Lit meshes, drawn instanced: every instance brings its model and normal matrices, colour and
// surface (gloss, unlit). Hemisphere ambient, a wrapped sun term (soft terminator), a little
// gloss and rim, and up to four spot lights.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
layout(location = 10) in vec2 aSurface;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
flat out vec4 vColor;
flat out vec2 vSurface;
void main() {
  vec4 w = aModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = aNormalMatrix * aNormal;
  vColor = aColor;
  vSurface = aSurface;
  gl_Position = uViewProj * w;
})";

inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec2 vSurface;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCamera;
uniform int uSpotCount;
uniform vec3 uSpotPos[4];
uniform vec3 uSpotDir[4];
uniform vec3 uSpotColor[4];
uniform vec2 uSpotShape[4];
out vec4 fragColor;
void main() {
  vec4 color = vColor;
  float gloss = vSurface.x;
  if (vSurface.y > 0.5) { fragColor = color; return; }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCamera - vWorld);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  float ndl = dot(n, uLightDir);
  float diffuse = max(0.0, (ndl + 0.3) / 1.3);
  vec3 h = normalize(uLightDir + v);
  float shine = pow(max(dot(n, h), 0.0), mix(8.0, 80.0, gloss)) * gloss * 0.6 * step(0.0, ndl);
  // The rim: a bright edge where the surface turns away, so rounded figures stand off the court.
  float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.32;
  vec3 lit = color.rgb * (ambient + uLightColor * diffuse) + uLightColor * shine +
             rim * mix(uAmbientSky, vec3(1.0), 0.5);
  for (int i = 0; i < uSpotCount; ++i) {
    vec3 l = uSpotPos[i] - vWorld;
    float d = length(l);
    l /= d;
    float cone = smoothstep(uSpotShape[i].x, mix(uSpotShape[i].x, 1.0, 0.35), dot(-l, uSpotDir[i]));
    float fade = clamp(1.0 - d / uSpotShape[i].y, 0.0, 1.0);
    lit += color.rgb * uSpotColor[i] * max(dot(n, l), 0.0) * cone * fade * fade;
  }
  fragColor = vec4(min(lit, vec3(1.0)), color.a);
})";

// Everything drawn from the streaming buffer: position, texture coordinate, colour.
inline constexpr const char* kStreamVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMvp * vec4(aPos, 1.0);
})";

// Lines, particles and ground shadows. Modes: 0 solid, 1 soft disc, 2 sparkle, 3 ribbon
// (soft long edges), 4 shadow (alpha only).
inline constexpr const char* kEffectFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform int uMode;
out vec4 fragColor;
void main() {
  vec2 p = vUv * 2.0 - 1.0;
  float a = 1.0;
  if (uMode == 1) a = 1.0 - smoothstep(0.2, 1.0, length(p));
  else if (uMode == 2) {
    float r = length(p);
    float rays = max(1.0 - abs(p.x * p.y) * 14.0 - r * 0.4, 0.0);
    a = clamp(max(rays * (1.0 - r), 1.0 - smoothstep(0.0, 0.35, r)), 0.0, 1.0);
  } else if (uMode == 3) a = 1.0 - smoothstep(0.6, 1.0, abs(p.y));
  else if (uMode == 4) a = 1.0 - smoothstep(0.0, 1.0, length(p));
  if (a <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * a);
})";

// The user interface, images and text alike, so a whole canvas is one draw. Every vertex says
// what its quad is: aLook = (shape, fill, fill amount, alpha), shape 0 plain, 1 rounded, 2 round,
// 3 icon, 4 text; aBox = (size, corner radius, outline); aExtra is an icon's atlas rectangle or a
// text's outline colour.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aLook;
layout(location = 4) in vec4 aBox;
layout(location = 5) in vec4 aExtra;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vLook;
flat out vec4 vBox;
flat out vec4 vExtra;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLook = aLook;
  vBox = aBox;
  vExtra = aExtra;
  gl_Position = uMvp * vec4(aPos, 1.0);
})";

// Plain, rounded and round images are distance fields computed here; icons come from the sprite
// atlas; filled images are cut by fill amount. Text comes from the signed distance atlas, with
// an optional outline.
inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in vec4 vLook;
flat in vec4 vBox;
flat in vec4 vExtra;
uniform sampler2D uSprites;
uniform sampler2D uFont;
out vec4 fragColor;

vec4 text() {
  float outline = vBox.w;
  float d = texture(uFont, vUv).r;
  float w = max(fwidth(d) * 0.75, 1e-4);
  float fill = smoothstep(0.5 - w, 0.5 + w, d);
  vec4 c = vec4(vColor.rgb, vColor.a * fill);
  if (outline > 0.0) {
    float edge = smoothstep(0.5 - outline - w, 0.5 - outline + w, d);
    c = vec4(mix(vExtra.rgb, vColor.rgb, fill), mix(vExtra.a * edge, vColor.a, fill));
  }
  c.a *= vLook.w;
  return c;
}

vec4 image(int shape) {
  int fillMethod = int(vLook.y + 0.5);
  float fillAmount = vLook.z;
  vec2 size = vBox.xy;
  vec2 p = (vUv - 0.5) * size;
  float a = 1.0;
  if (shape == 1 || shape == 2) {
    float d;
    if (shape == 1) {
      float r = min(vBox.z, min(size.x, size.y) * 0.5);
      vec2 q = abs(p) - (size * 0.5 - r);
      d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    } else {
      d = (length(p / (size * 0.5)) - 1.0) * min(size.x, size.y) * 0.5;
    }
    float w = max(fwidth(d), 1e-4);
    a = clamp(0.5 - d / w, 0.0, 1.0);
  }
  vec4 c = vColor;
  if (shape == 3) c *= texture(uSprites, mix(vExtra.xy, vExtra.zw, vUv));
  if (fillMethod == 1) a *= clamp((fillAmount - vUv.x) / max(fwidth(vUv.x), 1e-5) + 0.5, 0.0, 1.0);
  else if (fillMethod == 2) a *= clamp((fillAmount - vUv.y) / max(fwidth(vUv.y), 1e-5) + 0.5, 0.0, 1.0);
  else if (fillMethod == 3) {
    float t = atan(p.x, p.y) / 6.2831853;
    if (t < 0.0) t += 1.0;
    a *= step(t, fillAmount - 1e-5) + step(1.0, fillAmount);
  }
  return vec4(c.rgb, min(a * c.a, 1.0));
}

void main() {
  int shape = int(vLook.x + 0.5);
  vec4 c = shape == 4 ? text() : image(shape);
  if (c.a <= 0.0) discard;
  fragColor = c;
})";

}  // namespace engine::shaders
