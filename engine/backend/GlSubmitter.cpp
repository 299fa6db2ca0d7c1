/*
 * Turns a draw list into a finished picture with OpenGL. The constructor builds the buffers,
 * vertex layouts and textures that last as long as the object; ensureTargets has to run before
 * submit, because it makes the frame buffers submit draws into. submit uploads the frame's
 * vertices and instances, walks the draws in list order, setting the GL state each kind needs, and
 * resolves the multisampled result into a plain texture. present and readPixels then read that
 * texture, so both show the last submitted picture. Every call needs the GL context to be current.
 */
#include "engine/backend/GlSubmitter.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprites.h"

namespace engine {

namespace {

// Per-instance attributes of the lit program, after the mesh's position and normal.
constexpr GLuint kModelAttribute = 2, kNormalMatrixAttribute = 6, kColorAttribute = 9,
                 kSurfaceAttribute = 10;

// The pointer is recorded in the vertex array bound at the time and refers to the buffer then
// bound to GL_ARRAY_BUFFER, so both must be bound first. The offset is in bytes from the start of
// that buffer, passed as a pointer because GL's signature asks for one.
void attribute(GLuint index, GLint size, GLsizei stride, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, (void*)offset);
}

GLuint makeBuffer() {
  GLuint b = 0;
  glGenBuffers(1, &b);
  return b;
}

// Replaces the buffer's whole store instead of writing into it, so the driver need not wait for
// draws still reading the previous frame's data. Empty data leaves the old contents in place.
template <class T>
void upload(GLuint buffer, const std::vector<T>& data) {
  if (data.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(T)), data.data(), GL_STREAM_DRAW);
}

}  // namespace

// The three programs are member initialisers, so they have compiled and linked before this body
// runs.
GlSubmitter::GlSubmitter() {
  const SpriteAtlas sprites = generateSprites();
  glGenVertexArrays(1, &effectVao);
  effectVbo = makeBuffer();
  glBindVertexArray(effectVao);
  glBindBuffer(GL_ARRAY_BUFFER, effectVbo);
  attribute(0, 3, sizeof(EffectVertex), offsetof(EffectVertex, pos));
  attribute(1, 2, sizeof(EffectVertex), offsetof(EffectVertex, uv));
  attribute(2, 4, sizeof(EffectVertex), offsetof(EffectVertex, color));

  glGenVertexArrays(1, &uiVao);
  uiVbo = makeBuffer();
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  attribute(0, 3, sizeof(UiVertex), offsetof(UiVertex, pos));
  attribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
  attribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
  attribute(3, 4, sizeof(UiVertex), offsetof(UiVertex, look));
  attribute(4, 4, sizeof(UiVertex), offsetof(UiVertex, box));
  attribute(5, 4, sizeof(UiVertex), offsetof(UiVertex, extra));
  // Unbinding keeps later attribute calls from altering the interface's layout. The instance
  // buffer gets no vertex array of its own: drawInstances points each mesh's array at it.
  glBindVertexArray(0);
  instanceVbo = makeBuffer();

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
  // The atlas has one byte per pixel, while GL by default expects rows to start on four-byte
  // boundaries. The texture gets only its storage here; submit fills it when the font reports a
  // change.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED,
               GL_UNSIGNED_BYTE, nullptr);
  // GL's default minifying filter needs mipmaps, which this texture never gets; without this line
  // it would count as incomplete and not sample properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  // glUniform acts on the program in use, so use() comes first. The numbers are the texture units
  // submit binds, and the program keeps them, so setting them once is enough.
  uiProgram.use();
  uiProgram.set("uSprites", 0);
  uiProgram.set("uFont", 1);
}

GlSubmitter::~GlSubmitter() {
  for (GpuMesh& m : meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  glDeleteVertexArrays(1, &effectVao);
  glDeleteVertexArrays(1, &uiVao);
  glDeleteBuffers(1, &effectVbo);
  glDeleteBuffers(1, &uiVbo);
  glDeleteBuffers(1, &instanceVbo);
  glDeleteTextures(1, &spriteTexture);
  glDeleteTextures(1, &fontTexture);
  releaseTargets();
}

// GL ignores the name 0 when deleting, so this also works before any targets exist. Zeroing fbo
// matters: ensureTargets takes it as a sign to build, and present as a sign that there is nothing
// to show.
void GlSubmitter::releaseTargets() {
  glDeleteFramebuffers(1, &msFbo);
  glDeleteRenderbuffers(1, &msColor);
  glDeleteRenderbuffers(1, &msDepth);
  glDeleteFramebuffers(1, &fbo);
  glDeleteTextures(1, &color);
  msFbo = msColor = msDepth = fbo = color = 0;
}

// Cheap to call every frame: with the same size and sample count it returns at once. Any
// difference rebuilds everything, since the colour and depth attachments must agree in sample
// count and the resolve needs both frame buffers to be the same size.
bool GlSubmitter::ensureTargets(int w, int h, int wantSamples) {
  if (w == width && h == height && wantSamples == samples && fbo) return false;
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
  return true;
}

// Appends one mesh, so its index in meshes equals the index of its shape in the list given to
// submit.
void GlSubmitter::makeMesh(const MeshShape& shape) {
  MeshData data = generateMesh(shape.kind, shape.detail);
  GpuMesh m;
  glGenVertexArrays(1, &m.vao);
  m.vbo = makeBuffer();
  m.ibo = makeBuffer();
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  attribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
  attribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
  // The vertex array remembers its index buffer, so this bind must happen while m.vao is bound;
  // drawInstances never binds the index buffer itself.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  // Attributes 2 to 10 are the nine per-instance slots: four model columns, three normal matrix
  // columns, colour and surface. A divisor of 1 advances them once per instance instead of once
  // per vertex. Their pointers are left to drawInstances, as they change with each draw.
  for (GLuint i = kModelAttribute; i <= kSurfaceAttribute; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
  m.count = GLsizei(data.indices.size());
  meshes.push_back(m);
}

// Blending for everything see-through. With one factor pair for all channels, a half transparent
// source over an opaque pixel would leave alpha 0.5 * 0.5 + 1 * 0.5 = 0.75; the separate alpha
// factors give 0.5 + 1 * 0.5 = 1.
void GlSubmitter::blend() {
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha accumulates as coverage, so a picture read back from the frame buffer is opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Sets what all lit draws of a frame share. The values stay with the program, so they survive the
// switches to other programs between draws.
void GlSubmitter::setLights(const FrameLights& l) {
  lit.use();
  lit.set("uViewProj", l.viewProj);
  lit.set("uLightDir", l.lightDir);
  lit.set("uLightColor", l.lightColor);
  lit.set("uAmbientSky", l.ambientSky);
  lit.set("uAmbientGround", l.ambientGround);
  lit.set("uCamera", l.camera);
  lit.set("uSpotCount", int(l.spotCount));
  // All four slots are sent whatever the count; the shader's loop stops at uSpotCount, so unused
  // ones are not read. The count must not exceed 4, the size of the shader's arrays.
  glUniform3fv(lit.at("uSpotPos"), 4, &l.spotPos[0][0]);
  glUniform3fv(lit.at("uSpotDir"), 4, &l.spotDir[0][0]);
  glUniform3fv(lit.at("uSpotColor"), 4, &l.spotColor[0][0]);
  glUniform2fv(lit.at("uSpotShape"), 4, &l.spotShape[0][0]);
}

// Draws d.count copies of one mesh, reading their data from the instance buffer starting at
// instance d.first. The mesh must already exist; at() throws for an index out of range.
void GlSubmitter::drawInstances(const Draw& d) {
  const GpuMesh& mesh = meshes.at(size_t(d.mesh));
  // The winding decides which faces culling drops and also what gl_FrontFacing tells the fragment
  // shader, which flips the normal on back faces.
  glFrontFace(d.mode ? GL_CW : GL_CCW);
  lit.use();
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  // OpenGL 3.3 has no instanced draw that takes a first instance, so the start is built into the
  // attribute pointers: with d.first = 10, every pointer begins 10 * sizeof(MeshInstance) bytes
  // in. This is why they are set again for each draw.
  const size_t base = size_t(d.first) * sizeof(MeshInstance);
  const GLsizei stride = sizeof(MeshInstance);
  // A matrix attribute takes one slot per column, so the model matrix is four vec4 pointers and
  // the normal matrix below three vec3 pointers.
  for (GLuint i = 0; i < 4; ++i)
    glVertexAttribPointer(kModelAttribute + i, 4, GL_FLOAT, GL_FALSE, stride,
                          (void*)(base + offsetof(MeshInstance, model) + i * sizeof(vec4)));
  for (GLuint i = 0; i < 3; ++i)
    glVertexAttribPointer(kNormalMatrixAttribute + i, 3, GL_FLOAT, GL_FALSE, stride,
                          (void*)(base + offsetof(MeshInstance, normalMatrix) + i * sizeof(vec3)));
  glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                        (void*)(base + offsetof(MeshInstance, color)));
  glVertexAttribPointer(kSurfaceAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                        (void*)(base + offsetof(MeshInstance, surface)));
  glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr, d.count);
  ++drawCalls;
}

// The mode picks the branch of the effect shader that shapes each quad's alpha. An empty draw is
// neither issued nor counted.
void GlSubmitter::drawEffects(const Draw& d) {
  effect.use();
  effect.set("uMvp", d.mvp);
  effect.set("uMode", int(d.mode));
  glBindVertexArray(effectVao);
  if (d.count > 0) {
    glDrawArrays(GL_TRIANGLES, d.first, d.count);
    ++drawCalls;
  }
}

void GlSubmitter::drawUi(const Draw& d) {
  uiProgram.use();
  uiProgram.set("uMvp", d.mvp);
  glBindVertexArray(uiVao);
  glDrawArrays(GL_TRIANGLES, d.first, d.count);
  ++drawCalls;
}

// The list's width and height must be those last given to ensureTargets, as the viewport and the
// resolve use them. Only shapes beyond those already copied are made, so the caller may append
// shapes but must not reorder or replace them.
int GlSubmitter::submit(const DrawList& l, const std::vector<MeshShape>& shapes, Font& font,
                        Color clear) {
  drawCalls = 0;
  while (meshes.size() < shapes.size()) makeMesh(shapes[meshes.size()]);
  upload(effectVbo, l.effects);
  upload(uiVbo, l.ui);
  upload(instanceVbo, l.instances);
  // This comes before the texture units are set up, because it binds the font texture on whichever
  // unit is active; the binds below then put both textures in place.
  if (font.takeDirty()) {
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Font::kAtlasSize, Font::kAtlasSize, GL_RED,
                    GL_UNSIGNED_BYTE, font.atlas().data());
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, spriteTexture);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, fontTexture);
  glActiveTexture(GL_TEXTURE0);
  if (!l.instances.empty()) setLights(l.lights);

  glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
  glViewport(0, 0, l.width, l.height);
  // glClear obeys the scissor test and the depth and colour masks, so all are reset first.
  // Otherwise a mask left over from earlier drawing could keep old contents in the frame.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The order of the list is the order on screen. GL state carries over from one draw to the next,
  // so each case either sets what it depends on or relies on the others restoring it.
  for (const Draw& d : l.draws) switch (d.kind) {
      case DrawKind::Sky:
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        drawEffects(d);
        break;
      case DrawKind::Mesh:
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        drawInstances(d);
        break;
      case DrawKind::ShadowGather:
        glEnable(GL_DEPTH_TEST);
        // Uses the frame's alpha channel as a scratch mask: the clear below zeroes alpha alone,
        // and the colours drawn so far stay.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // Keeping the largest value stops overlapping shadows from adding up: where 0.4 and 0.3
        // overlap, the mask holds 0.4.
        glBlendEquation(GL_MAX);
        glBlendFunc(GL_ONE, GL_ONE);
        // Pulls the shadows slightly towards the viewer in depth, so they do not flicker against
        // the surface they lie on.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-2, -2);
        drawEffects(d);
        glDisable(GL_POLYGON_OFFSET_FILL);
        // ShadowShade sets blend factors but no equation, and most cases set no colour mask, so
        // both must be restored here.
        glBlendEquation(GL_FUNC_ADD);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        break;
      case DrawKind::ShadowShade:
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        // Multiplies the colour already there by one minus the gathered mask: a mask of 0.4 leaves
        // 60% of it. The source colour plays no part. The quad's own alpha replaces the mask.
        glBlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_DST_ALPHA, GL_ONE, GL_ZERO);
        drawEffects(d);
        break;
      // A fade group's front surface, into the depth buffer alone.
      case DrawKind::FadingDepth:
        glEnable(GL_DEPTH_TEST);
        // A FadingMesh drawn afterwards with the same surface arrives at equal depth, which
        // GL_LEQUAL lets through and GL_LESS would reject.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        drawInstances(d);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        break;
      // The see-through things: blended over what is opaque, tested against its depth without
      // writing their own. Both faces of a fading mesh show, unless its group's depth hides
      // what lies behind its front.
      case DrawKind::FadingMesh:
      case DrawKind::Effect:
      case DrawKind::WorldUi:
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        blend();
        if (d.kind == DrawKind::FadingMesh) drawInstances(d);
        else if (d.kind == DrawKind::Effect) drawEffects(d);
        else drawUi(d);
        break;
      case DrawKind::ScreenUi:
      case DrawKind::Pulse:
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        blend();
        if (d.kind == DrawKind::ScreenUi) drawUi(d);
        else drawEffects(d);
        break;
    }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);

  // The resolve averages the samples into the plain frame buffer. GL requires equal source and
  // destination rectangles when the source is multisampled, so any scaling has to wait until
  // present.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
  glBlitFramebuffer(0, 0, l.width, l.height, 0, 0, l.width, l.height, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return drawCalls;
}

// Stretches the picture with linear filtering when the window's size differs from the picture's,
// and does nothing before the first targets exist.
void GlSubmitter::present(int w, int h) const {
  if (!fbo) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glBlitFramebuffer(0, 0, width, height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Before any targets exist the size is 0 x 0 and the result is empty. Either output pointer may be
// null.
std::vector<uint8_t> GlSubmitter::readPixels(int* outWidth, int* outHeight) const {
  int w = width, h = height;
  std::vector<uint8_t> rows(size_t(w) * size_t(h) * 4);
  if (fbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  }
  // GL reads bottom row first; pictures are stored top row first.
  std::vector<uint8_t> out(rows.size());
  size_t stride = size_t(w) * 4;
  // With h = 3, output row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
  for (int y = 0; y < h; ++y)
    std::copy_n(&rows[size_t(h - 1 - y) * stride], stride, &out[size_t(y) * stride]);
  if (outWidth) *outWidth = w;
  if (outHeight) *outHeight = h;
  return out;
}

}  // namespace engine
