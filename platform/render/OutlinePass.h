// OutlinePass: the parts that carry an outline colour (MeshRenderer::SetOutline), drawn
// twice over the finished world: a faint ghost where the world hides them, then a rim
// of even screen width round their silhouettes (the back faces pushed out along their
// normals). Nothing is drawn, and nothing is uploaded, in a frame without outlines; the
// program is built with the first outline (it holds about a megabyte of the driver's
// memory).
#pragma once

#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/GpuMesh.h"

namespace engine {

class OutlinePass {
 public:
  ~OutlinePass();
  bool Init();

  void Clear() { parts_.clear(); }
  bool empty() const { return parts_.empty(); }
  // One part: the mesh it is drawn with (an index into the renderer's meshes), its
  // world matrix and its outline colour (rgb, strength).
  void Add(int mesh, const Mat4& model, const Vec4& color);

  // `rimPerMetre`: the rim's width in metres for each metre of distance from the
  // camera (a few pixels' worth). Returns the draw calls issued.
  int Draw(const GpuMesh* meshes, const Mat4& viewProj, const Vec3& camPos, float rimPerMetre);

 private:
  struct Part {
    int mesh;
    InstanceData instance;
  };
  bool ProgramReady();

  GlProgram program_;
  int viewProj_ = -1, camPos_ = -1, push_ = -1, alpha_ = -1;
  unsigned buffer_ = 0;
  size_t capacity_ = 0;
  std::vector<Part> parts_;
  std::vector<InstanceData> upload_;
};

}  // namespace engine
