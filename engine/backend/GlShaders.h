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

// Lit meshes: hemisphere ambient, a wrapped sun term (soft terminator), a little gloss and rim,
// and up to four spot lights.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uViewProj * w;
})";

inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform int uUnlit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCamera;
uniform float uGloss;
uniform int uSpotCount;
uniform vec3 uSpotPos[4];
uniform vec3 uSpotDir[4];
uniform vec3 uSpotColor[4];
uniform vec2 uSpotShape[4];
out vec4 fragColor;
void main() {
  if (uUnlit == 1) { fragColor = uColor; return; }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCamera - vWorld);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  float ndl = dot(n, uLightDir);
  float diffuse = max(0.0, (ndl + 0.3) / 1.3);
  vec3 h = normalize(uLightDir + v);
  float shine = pow(max(dot(n, h), 0.0), mix(8.0, 80.0, uGloss)) * uGloss * 0.6 * step(0.0, ndl);
  float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.18;
  vec3 lit = uColor.rgb * (ambient + uLightColor * diffuse) + uLightColor * shine + rim * uAmbientSky;
  for (int i = 0; i < uSpotCount; ++i) {
    vec3 l = uSpotPos[i] - vWorld;
    float d = length(l);
    l /= d;
    float cone = smoothstep(uSpotShape[i].x, mix(uSpotShape[i].x, 1.0, 0.35), dot(-l, uSpotDir[i]));
    float fade = clamp(1.0 - d / uSpotShape[i].y, 0.0, 1.0);
    lit += uColor.rgb * uSpotColor[i] * max(dot(n, l), 0.0) * cone * fade * fade;
  }
  fragColor = vec4(min(lit, vec3(1.0)), uColor.a);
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

// UI images: plain, rounded and round shapes are distance fields computed here; icons come from
// the sprite atlas. Filled images are cut by fill amount.
inline constexpr const char* kImageFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform vec2 uSize;
uniform float uRadius;
uniform int uShape;
uniform int uFill;
uniform float uFillAmount;
uniform vec4 uUvRect;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec2 p = (vUv - 0.5) * uSize;
  float a = 1.0;
  if (uShape == 1 || uShape == 2) {
    float d;
    if (uShape == 1) {
      float r = min(uRadius, min(uSize.x, uSize.y) * 0.5);
      vec2 q = abs(p) - (uSize * 0.5 - r);
      d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    } else {
      d = (length(p / (uSize * 0.5)) - 1.0) * min(uSize.x, uSize.y) * 0.5;
    }
    float w = max(fwidth(d), 1e-4);
    a = clamp(0.5 - d / w, 0.0, 1.0);
  }
  vec4 c = vColor;
  if (uShape == 3) c *= texture(uTex, mix(uUvRect.xy, uUvRect.zw, vUv));
  if (uFill == 1) a *= clamp((uFillAmount - vUv.x) / max(fwidth(vUv.x), 1e-5) + 0.5, 0.0, 1.0);
  else if (uFill == 2) a *= clamp((uFillAmount - vUv.y) / max(fwidth(vUv.y), 1e-5) + 0.5, 0.0, 1.0);
  else if (uFill == 3) {
    float t = atan(p.x, p.y) / 6.2831853;
    if (t < 0.0) t += 1.0;
    a *= step(t, uFillAmount - 1e-5) + step(1.0, uFillAmount);
  }
  a *= c.a;
  if (a <= 0.0) discard;
  fragColor = vec4(c.rgb, min(a, 1.0));
})";

// Text from the signed distance atlas, with an optional outline.
inline constexpr const char* kTextFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform float uOutline;
uniform vec4 uOutlineColor;
uniform float uAlpha;
out vec4 fragColor;
void main() {
  float d = texture(uTex, vUv).r;
  float w = max(fwidth(d) * 0.75, 1e-4);
  float fill = smoothstep(0.5 - w, 0.5 + w, d);
  vec4 c = vec4(vColor.rgb, vColor.a * fill);
  if (uOutline > 0.0) {
    float edge = smoothstep(0.5 - uOutline - w, 0.5 - uOutline + w, d);
    c = vec4(mix(uOutlineColor.rgb, vColor.rgb, fill), mix(uOutlineColor.a * edge, vColor.a, fill));
  }
  c.a *= uAlpha;
  if (c.a <= 0.0) discard;
  fragColor = c;
})";

}  // namespace engine::shaders
