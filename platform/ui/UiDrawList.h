// UiDrawList: everything the interface draws in one frame, on the CPU, for the
// renderer to submit. Screen space: pixels of the window, origin top-left, y down.
//
// Renderer contract:
//   - one vertex buffer (vertices()), one index buffer (indices(), 32-bit, triangles);
//   - commands() in order; each draws indexCount indices from firstIndex with its
//     texture (kUiNoTexture = plain colour) and scissor clip (also top-left, y down:
//     flip for glScissor);
//   - colour = texture RGBA * vertex colour, straight (not premultiplied) alpha:
//     blend SRC_ALPHA, ONE_MINUS_SRC_ALPHA; no depth test, no culling;
//   - textures() lists each texture the commands use; upload by id, re-upload when
//     its version() changed. Texture pointers stay valid for the whole run.
// Vertex layout (20 bytes): float2 pos at 0, float2 uv at 8, ubyte4 normalised colour
// at 16.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTexture.h"

namespace engine {

struct UiVertex {
  Vec2 pos;
  Vec2 uv;
  Rgba8 color;
};
static_assert(sizeof(UiVertex) == 20);

struct UiDrawCommand {
  UiTextureId texture = kUiNoTexture;
  UiRect clip;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class UiDrawList {
 public:
  // Starts a new frame; keeps the buffers' capacity so steady frames allocate nothing.
  void Begin(int screenWidth, int screenHeight);

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<UiDrawCommand>& commands() const { return commands_; }
  const std::vector<const UiTexture*>& textures() const { return textures_; }
  const UiTexture* FindTexture(UiTextureId id) const;
  bool empty() const { return indices_.empty(); }
  // The first index of the last opaque plain rectangle laid over the whole screen (a
  // loading screen), or kNoCover. Nothing drawn before it shows: neither the interface
  // under it nor the 3D scene, which the renderer then leaves out.
  static constexpr uint32_t kNoCover = UINT32_MAX;
  uint32_t coverIndex() const { return coverIndex_; }

  // Clip rectangles nest: a pushed clip is intersected with the current one.
  void PushClip(const UiRect& clip);
  void PopClip();
  const UiRect& currentClip() const { return clip_; }

  // A rectangle with a texture region (null texture: plain colour).
  void AddRect(const UiRect& rect, Color color, const UiTexture* texture = nullptr, const UvRect& uv = {});
  // Four corners in order (clockwise or not), each with its uv.
  void AddQuad(const Vec2 pos[4], const Vec2 uv[4], Color color, const UiTexture* texture = nullptr);
  // A square of half-size `half` around `center`, turned by `angle` radians (screen y
  // down, so positive turns clockwise), with a texture region.
  void AddRotatedSquare(Vec2 center, float half, float angle, Color color, const UiTexture* texture,
                        const UvRect& uv);
  // A convex polygon as a triangle fan from its first point.
  void AddConvexPolygon(const Vec2* pos, const Vec2* uv, int count, Color color,
                        const UiTexture* texture = nullptr);
  void AddTriangle(Vec2 a, Vec2 b, Vec2 c, Color color);
  void AddCircle(Vec2 center, float radius, Color color, int segments = 32);
  void AddRing(Vec2 center, float radius, float thickness, Color color, int segments = 32);
  void AddLine(Vec2 a, Vec2 b, float thickness, Color color);

  // Room for this many more vertices and indices, so a caller about to add many
  // primitives (a text) grows the buffers once rather than bit by bit.
  void Reserve(size_t vertexCount, size_t indexCount);
  // Low level: starts a primitive of about `vertexCount` vertices drawn with `texture`
  // and returns the index of its first vertex; AddIndex takes indices relative to it.
  uint32_t BeginPrimitive(const UiTexture* texture, int vertexCount);
  void AddVertex(Vec2 pos, Vec2 uv, Rgba8 color) { vertices_.push_back({pos, uv, color}); }
  void AddIndex(uint32_t relative) {
    indices_.push_back(base_ + relative);
    ++commands_.back().indexCount;
  }

 private:
  void UseTexture(const UiTexture* texture);

  int screenWidth_ = 0, screenHeight_ = 0;
  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UiDrawCommand> commands_;
  std::vector<const UiTexture*> textures_;
  std::vector<UiRect> clipStack_;
  UiRect clip_;
  uint32_t base_ = 0;
  uint32_t coverIndex_ = kNoCover;
};

}  // namespace engine
