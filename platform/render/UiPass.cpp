/*
 * Draws a UiDrawList in one pass, with two programs, one shared vertex array and a cache of
 * textures kept by id. Draw uploads the geometry, then walks the commands in order, setting the
 * clip, program and texture for each. TextureFor brings a texture up to date the first time it is
 * used after its version changes, so textures that no drawn command uses cost no upload. Init must
 * have succeeded before Draw is called.
 */
#include "platform/render/UiPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/RenderShaders.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

UiPass::~UiPass() {
  for (auto& t : textures_) glDeleteTextures(1, &t.gl);
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiPass::Init() {
  if (!program_.Build("ui", shaders::UiVertex().c_str(), shaders::UiFragment().c_str())) return false;
  if (!plain_.Build("ui plain", shaders::UiVertex().c_str(), shaders::UiPlainFragment().c_str()))
    return false;
  screen_ = program_.Location("uScreen");
  sampler_ = program_.Location("uTexture");
  rowsScale_ = program_.Location("uRowsScale");
  plainScreen_ = plain_.Location("uScreen");
  glGenVertexArrays(1, &vao_);
  // The vertex array records the attribute layout, the vertex buffer behind each attribute and the
  // index buffer binding, so all of these are set while it is bound.
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glGenBuffers(1, &ebo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  // Normalised, so colour bytes 0 to 255 reach the shader as 0 to 1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps, and without them the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

// Finds the texture both in the list and in the cache, and uploads when their versions differ. It
// may change the texture binding, so the caller binds the returned name afterwards.
unsigned UiPass::TextureFor(uint32_t id, const UiDrawList& list, float& rowsScale) {
  rowsScale = 1.0f;
  if (id == kUiNoTexture) return white_;
  const UiTexture* src = nullptr;
  for (const UiTexture* t : list.textures()) {
    if (t && t->id() == id) {
      src = t;
      break;
    }
  }
  Texture* slot = nullptr;
  for (auto& t : textures_) {
    if (t.id == id) slot = &t;
  }
  // The list no longer carries this texture: use the copy uploaded earlier, or plain white if
  // there is none.
  if (!src) {
    if (!slot) return white_;
    rowsScale = slot->rowsScale;
    return slot->gl;
  }
  if (!slot) {
    // Version 0 means nothing has been uploaded, so a source has to count its versions from above
    // 0 to get its first upload.
    textures_.push_back({id, 0, 0, 0, 0});
    slot = &textures_.back();
    glGenTextures(1, &slot->gl);
    glBindTexture(GL_TEXTURE_2D, slot->gl);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  if (slot->version != src->version() && src->width() > 0 && src->height() > 0) {
    glBindTexture(GL_TEXTURE_2D, slot->gl);
    // Rows are packed without padding. With the default alignment of 4, a one-channel row 5 pixels
    // wide would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool alpha = src->format() == UiTextureFormat::Alpha8;
    if (alpha) {
      // One channel in memory, sampled as white with that alpha.
      const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    const GLint internalFormat = alpha ? GL_R8 : GL_RGBA8;
    const GLenum format = alpha ? GL_RED : GL_RGBA;
    // Only the stored rows go to the driver (it clears all it allocates, so rows never
    // written would cost as much as written ones); nothing samples below them, and v is
    // scaled to the rows held.
    const int rows = std::min(src->storedRows(), src->height());
    // New storage is made only when the width or stored rows change; otherwise the pixels are
    // overwritten in place.
    if (slot->width != src->width() || slot->height != rows) {
      glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, src->width(), rows, 0, format, GL_UNSIGNED_BYTE,
                   src->pixels().data());
    } else {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, src->width(), rows, format, GL_UNSIGNED_BYTE,
                      src->pixels().data());
    }
    slot->width = src->width();
    slot->height = rows;
    // For a height of 1024 with 256 rows stored the scale is 4: v = 0.125, row 128 of the full
    // texture, becomes 0.5, which is row 128 of those stored.
    slot->rowsScale = static_cast<float>(src->height()) / static_cast<float>(rows);
    slot->version = src->version();
    // Must come after the upload, which reads these pixels. The version recorded above keeps them
    // from being needed again until the source changes.
    src->ReleasePixels();  // the driver has its own copy
  }
  rowsScale = slot->rowsScale;
  return slot->gl;
}

// Returns the number of draw calls issued, which is 0 for an empty list.
int UiPass::Draw(const UiDrawList& list, int width, int height) {
  if (list.empty() || list.commands().empty()) return 0;
  // The draw list is laid out for its own screen size; scale if the frame differs.
  const Vec2 layout =
      list.screenWidth() > 0 && list.screenHeight() > 0
          ? Vec2(static_cast<float>(list.screenWidth()), static_cast<float>(list.screenHeight()))
          : Vec2(static_cast<float>(width), static_cast<float>(height));
  plain_.Use();
  GlProgram::Set(plainScreen_, layout);
  // The textured program is made current last, to agree with plain starting as false below.
  program_.Use();
  GlProgram::Set(screen_, layout);
  GlProgram::Set(sampler_, 0);
  // Mirrors the value held by the uniform, so it is set again only when a texture needs another
  // scale.
  float boundScale = 1.0f;
  GlProgram::Set(rowsScale_, boundScale);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)),
               list.vertices().data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(uint32_t)),
               list.indices().data(), GL_STREAM_DRAW);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour blends as usual; coverage adds up too, so an interface drawn over nothing
  // (to be laid over the scene later) holds premultiplied colour and its alpha.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  const float sx = static_cast<float>(width) / layout.x, sy = static_cast<float>(height) / layout.y;
  int calls = 0;
  bool plain = false;
  // What an opaque full-screen panel hides is not drawn.
  const uint32_t cover = list.coverIndex() == UiDrawList::kNoCover ? 0 : list.coverIndex();
  for (const UiDrawCommand& cmd : list.commands()) {
    // Indices before the cover are hidden. With a cover of 100, a command of 30 indices from 90 is
    // cut to 20 from 100, and one that ends at 100 or earlier is skipped.
    if (cmd.firstIndex + cmd.indexCount <= cover) continue;
    const uint32_t firstIndex = std::max(cmd.firstIndex, cover);
    const uint32_t indexCount = cmd.firstIndex + cmd.indexCount - firstIndex;
    if (indexCount == 0) continue;
    const UiRect& c = cmd.clip;
    if (c.empty()) continue;
    // Rounded outwards so that partly covered pixels stay in: at a scale of 1.5, a clip from 3 to
    // 5 becomes 4.5 to 7.5 and then 4 to 8.
    const int x0 = static_cast<int>(std::floor(c.x * sx)), y0 = static_cast<int>(std::floor(c.y * sy));
    const int x1 = static_cast<int>(std::ceil(c.xMax() * sx)),
              y1 = static_cast<int>(std::ceil(c.yMax() * sy));
    // The scissor box counts from the bottom while the clip counts from the top: in a frame 600
    // high, rows 10 to 50 start at 550 with a height of 40.
    glScissor(x0, height - y1, x1 - x0, y1 - y0);
    // Switches programs only where textured and untextured commands meet. Commands are not
    // regrouped, because later ones must blend over earlier ones.
    if ((cmd.texture == kUiNoTexture) != plain) {
      plain = !plain;
      (plain ? plain_ : program_).Use();
    }
    if (!plain) {
      float scale = 1.0f;
      glBindTexture(GL_TEXTURE_2D, TextureFor(cmd.texture, list, scale));
      if (scale != boundScale) {
        boundScale = scale;
        GlProgram::Set(rowsScale_, scale);
      }
    }
    // With an index buffer bound, the last argument is a byte offset into it, not a pointer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(firstIndex) * sizeof(uint32_t)));
    ++calls;
  }
  // Sets the state back to depth test and culling on, blending and scissor off; a scissor left on
  // would clip later drawing and clears.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  return calls;
}

}  // namespace engine
