// Renderer: one frame, in order
//   [1] gather: creature parts and scenery into per-mesh instance lists, culled
//       against the view and the shadow box
//   [2] shadow pass from the sun
//   [3] opaque pass: terrain chunks, instanced meshes
//   [4] sky behind everything, then water, then particles
//   [4b] highlights over the world, when anything asks for them: ribbons on the
//        ground, outlined parts (a tint is taken by the shared light and fog)
//   [5] the UI on top
#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

#include "platform/camera/Camera.h"
#include "platform/camera/Frustum.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/DayCycle.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlinePass.h"
#include "platform/render/ParticlePass.h"
#include "platform/render/RenderShaders.h"
#include "platform/render/RibbonPass.h"
#include "platform/render/SceneryMeshes.h"
#include "platform/render/ShadingUniforms.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/SkyClock.h"
#include "platform/render/TerrainGpu.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/UiPass.h"
#include "platform/render/Window.h"
#include "platform/render/WorldTint.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {
constexpr int kPrimitiveCount = static_cast<int>(PrimitiveShape::Count);
constexpr int kSceneryCount = static_cast<int>(SceneryKind::Count);
constexpr int kMeshCount = kPrimitiveCount + kSceneryCount;
// Each mesh in three levels of detail: slot = mesh * kLods + (0 near, 1 far, 2 a few
// pixels across).
constexpr int kLods = 3;
constexpr int kSlots = kMeshCount * kLods;
// Parts smaller than this many pixels (bounding radius) use the coarse mesh; scenery
// sooner, as a tree is large but far trees stand in the fog, where their facets do not
// show (a near tree is 336 triangles, a coarse one 120).
constexpr float kCoarsePartBelowPixels = 14.0f;
constexpr float kCoarseSceneryBelowPixels = 24.0f;
// ... and below these, the coarsest: a single part (an eye, a hoof, a far animal's
// head), or a piece of scenery built of several (a bush of three lumps, a tree).
constexpr float kLowestPartBelowPixels = 3.0f;
constexpr float kLowestSceneryBelowPixels = 7.0f;
// Terrain chunks farther than this (metres) are drawn from every other sample.
constexpr float kCoarseTerrainBeyond = 60.0f;
// 2048 costs a software rasteriser more to clear than to fill; a GPU gets the finer map.
constexpr int kShadowMapSizeSoftware = 1536;
constexpr int kShadowMapSizeGpu = 2048;
}  // namespace

// The lit program in one of its two variants, with its uniform locations.
struct LitProgram {
  GlProgram program;
  ShadingUniforms shading;
  int viewProj = -1, lightViewProj = -1, shadowTex = -1, shadowTexel = -1;

  bool Build(const char* name, bool shadowed) {
    if (!program.Build(name, shaders::LitVertex().c_str(), shaders::LitFragment(shadowed).c_str()))
      return false;
    shading.Bind(program);
    viewProj = program.Location("uViewProj");
    lightViewProj = program.Location("uLightViewProj");
    shadowTex = program.Location("uShadow");
    shadowTexel = program.Location("uShadowTexel");
    return true;
  }
};

// What is drawn with the shadow lookup (inside the shadow box) and what without.
enum Receive { kShadowed = 0, kUnshadowed = 1, kReceiveCount = 2 };

struct Renderer::Impl {
  LitProgram lit[kReceiveCount];
  GlProgram shadow, sky, water;
  ShadingUniforms skyShading, waterShading;
  int shadowLightViewProj = -1;
  int skyInvViewProj = -1;
  int waterViewProj = -1, waterLevel = -1, waterTime = -1, waterHeights = -1, waterRect = -1, waterColor = -1;
  unsigned emptyVao = 0;
  unsigned instanceBuffer = 0;
  size_t instanceCapacity = 0;

  GpuMesh meshes[kSlots];
  // Per slot: the frame's instances in view (by whether the shadow box reaches them),
  // and those that cast into the shadow box (never drawn fine: a shadow does not show
  // facets).
  std::vector<InstanceData> inView[kReceiveCount][kSlots];
  std::vector<InstanceData> casters[kSlots];
  size_t viewOffset[kReceiveCount][kSlots] = {};
  size_t casterOffset[kSlots] = {};
  std::vector<InstanceData> upload;

  ShadowMap shadowMap;
  bool shadows = false;
  ParticlePass particles;
  RibbonPass ribbons;
  OutlinePass outlines;
  UiPass ui;
  std::map<const TerrainData*, std::unique_ptr<TerrainGpu>> terrains;
  std::vector<TerrainGpu*> frameTerrains;
  // The frame's terrain chunks in view: terrain, chunk index, coarse, receive, and how
  // far the chunk's nearest point is.
  struct ChunkDraw {
    const TerrainGpu* terrain;
    size_t chunk;
    bool coarse;
    Receive receive;
    float distance;
  };
  std::vector<ChunkDraw> frameChunks;
  std::vector<const TerrainLook*> frameLooks;
  uint64_t frame = 0;
};

Renderer::Renderer(Window& window) : window_(window), impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
  if (impl_ && impl_->instanceBuffer) glDeleteBuffers(1, &impl_->instanceBuffer);
  if (impl_ && impl_->emptyVao) glDeleteVertexArrays(1, &impl_->emptyVao);
}

bool Renderer::Init() {
  if (!window_.isOpen()) {
    Log::Error("Renderer: no window to draw into");
    return false;
  }
  Impl& m = *impl_;
  bool ok = m.lit[kShadowed].Build("lit", true);
  ok = m.lit[kUnshadowed].Build("lit without shadows", false) && ok;
  ok = m.shadow.Build("shadow", shaders::ShadowVertex().c_str(), shaders::ShadowFragment().c_str()) && ok;
  ok = m.sky.Build("sky", shaders::SkyVertex().c_str(), shaders::SkyFragment().c_str()) && ok;
  ok = m.water.Build("water", shaders::WaterVertex().c_str(), shaders::WaterFragment().c_str()) && ok;
  ok = m.particles.Init() && ok;
  ok = m.ribbons.Init() && m.outlines.Init() && ok;
  ok = m.ui.Init() && ok;
  if (!ok) return false;
  m.skyShading.Bind(m.sky);
  m.waterShading.Bind(m.water);
  // From now on the world is seen: what is out of view may be animated less often.
  if (window_.height() > 0) Camera::SetScreenAspect(static_cast<float>(window_.width()) / window_.height());
  m.shadowLightViewProj = m.shadow.Location("uLightViewProj");
  m.skyInvViewProj = m.sky.Location("uInvViewProj");
  m.waterViewProj = m.water.Location("uViewProj");
  m.waterLevel = m.water.Location("uLevel");
  m.waterTime = m.water.Location("uTime");
  m.waterHeights = m.water.Location("uHeights");
  m.waterRect = m.water.Location("uHeightRect");
  m.waterColor = m.water.Location("uWaterColor");
  for (int lod = 0; lod < kLods; ++lod) {
    const MeshDetail detail = static_cast<MeshDetail>(lod);
    for (int i = 0; i < kPrimitiveCount; ++i) {
      m.meshes[i * kLods + lod].Upload(BuildPrimitiveMesh(static_cast<PrimitiveShape>(i), detail));
    }
    for (int i = 0; i < kSceneryCount; ++i) {
      m.meshes[(kPrimitiveCount + i) * kLods + lod].Upload(
          BuildSceneryMesh(static_cast<SceneryKind>(i), detail));
    }
  }
  for (int i = 0; i < kSlots; ++i) {
    for (auto& list : m.inView) list[i].reserve(256);
    m.casters[i].reserve(256);
  }
  glGenVertexArrays(1, &m.emptyVao);
  glGenBuffers(1, &m.instanceBuffer);
  m.shadows = m.shadowMap.Init(window_.softwareRenderer() ? kShadowMapSizeSoftware : kShadowMapSizeGpu);
  return true;
}

namespace {

InstanceData MakeInstance(const Mat4& model, const Vec3& color, float emission,
                          const StripePattern* stripes) {
  InstanceData d;
  d.model = model;
  d.color = Vec4(color, emission);
  if (stripes && stripes->frequency > 0.0f) {
    d.stripe = Vec4(stripes->color, stripes->frequency);
    d.stripeParams = Vec4(stripes->width, static_cast<float>(stripes->axis), 0.0f, 0.0f);
  } else {
    d.stripe = Vec4(0.0f);
    d.stripeParams = Vec4(0.0f);
  }
  return d;
}

float MaxScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

}  // namespace

void Renderer::Render() {
  // The last frame is shown now, after this frame's simulation ran beside its drawing.
  window_.PresentQueued();
  const auto started = std::chrono::steady_clock::now();
  Impl& m = *impl_;
  ++m.frame;
  stats_ = RenderStats{};
  const int width = window_.width(), height = window_.height();
  // The scene may be drawn smaller than the frame (see Window::renderScale).
  const int sceneWidth = window_.sceneWidth(), sceneHeight = window_.sceneHeight();
  glBindFramebuffer(GL_FRAMEBUFFER, window_.sceneFramebuffer());
  glViewport(0, 0, sceneWidth, sceneHeight);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Our meshes wind counter-clockwise about their outward normals in a right-handed
  // sense; the view mirrors Z (the engine's forward is +Z), so on screen they are clockwise.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  if (const SkyClock* clock = SkyClock::current()) {
    DayCycle::Apply(clock->hours(), lighting_);
    dayDriven_ = true;
  } else if (dayDriven_) {
    // The world with a clock is gone: back to plain daylight.
    DayCycle::Apply(DayCycle::kNoon, lighting_);
    dayDriven_ = false;
  }

  Camera* cam = Camera::current();
  // Under an opaque full-screen panel (a loading screen) the world would not show.
  const UiDrawList* ui = CurrentUi();
  if (!cam || (ui && ui->coverIndex() != UiDrawList::kNoCover)) {
    glClearColor(background_.r, background_.g, background_.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    Camera::SetScreenAspect(aspect);
    const Mat4 view = cam->ViewMatrix();
    const Mat4 proj = cam->ProjectionMatrix(aspect);
    const Mat4 viewProj = proj * view;
    const Transform& ct = cam->transform();
    const Vec3 camPos = ct.position();
    const Vec3 camFwd = ct.forward();
    FrameShading shading = FrameShading::From(lighting_, camPos);
    // A tint costs no pass of its own: the light, sky and fog every world pass shares
    // take it.
    if (const WorldTint* tint = WorldTint::current()) shading.Tint(tint->color);
    const Frustum frustum(viewProj);
    const float drawDistance = std::min(cam->farClip(), lighting_.fogEnd * 1.05f);

    // [1] Shadow box around what the camera looks at, then gather.
    const float shadowRadius = lighting_.shadowDistance * 0.6f;
    m.shadowMap.Fit(camPos + camFwd * (lighting_.shadowDistance * 0.45f), shadowRadius,
                    lighting_.sunDirection);
    for (int i = 0; i < kSlots; ++i) {
      for (auto& list : m.inView) list[i].clear();
      m.casters[i].clear();
    }
    // Pixels per metre at one metre away: parts that would cover less than a pixel or
    // two (eyes and hooves of a far herd) are skipped, their shadows a little sooner.
    const float pixelsPerMetre =
        static_cast<float>(sceneHeight) * 0.5f / std::tan(cam->fieldOfView() * 0.5f * math::kDeg2Rad);
    // Which lists a part goes in (none for most of a big herd): its instance is made
    // only when it is drawn or casts.
    struct Lists {
      std::vector<InstanceData>* view = nullptr;
      std::vector<InstanceData>* casters = nullptr;
      bool any() const { return view || casters; }
      void Add(const InstanceData& inst) const {
        if (view) view->push_back(inst);
        if (casters) casters->push_back(inst);
      }
    };
    auto place = [&](int mesh, const Vec3& centre, float radius, bool casts) {
      Lists to;
      const float dist = glm::length(centre - camPos);
      const float pixels = radius * pixelsPerMetre / std::max(dist, 0.1f);
      const bool inBox = m.shadows && m.shadowMap.Covers(centre, radius);
      const float lowest = mesh < kPrimitiveCount ? kLowestPartBelowPixels : kLowestSceneryBelowPixels;
      if (pixels >= 1.0f && dist < drawDistance + radius && frustum.SphereVisible(centre, radius)) {
        const float coarse = mesh < kPrimitiveCount ? kCoarsePartBelowPixels : kCoarseSceneryBelowPixels;
        const int lod = pixels < lowest ? 2 : (pixels < coarse ? 1 : 0);
        to.view = &m.inView[inBox ? kShadowed : kUnshadowed][mesh * kLods + lod];
      }
      // A shadow shows no facets and its edge is filtered: the coarsest mesh serves
      // twice as far.
      if (casts && pixels >= 3.0f && inBox)
        to.casters = &m.casters[mesh * kLods + (pixels < 2.0f * lowest ? 2 : 1)];
      return to;
    };
    m.outlines.Clear();
    const std::vector<MeshRenderer*>& visible = MeshRenderer::Visible();
    for (size_t i = 0; i < visible.size(); ++i) {
      // Parts lie scattered in memory: ask for those a few steps ahead, the part first,
      // then (once it is in) its transform.
      if (i + 16 < visible.size()) visible[i + 16]->Prefetch();
      if (i + 8 < visible.size()) visible[i + 8]->transform().PrefetchDrawn();
      const MeshRenderer* r = visible[i];
      const int mesh = static_cast<int>(r->shape());
      const Mat4 model = r->WorldMatrix();
      const GpuMesh& g = m.meshes[mesh * kLods];
      const Vec3 centre = Vec3(model * Vec4(g.centre(), 1.0f));
      const float radius = g.radius() * MaxScale(model);
      const Lists to = place(mesh, centre, radius, r->castShadows());
      if (to.any()) to.Add(MakeInstance(model, r->color(), r->emission(), &r->stripes()));
      ++stats_.meshInstances;
      if (r->outline().a > 0.0f) {
        // Outlined from the coarse mesh (a rim shows no facets, as a shadow does not); a
        // part under a pixel or two adds nothing its neighbours' rims do not show.
        const float pixels = radius * pixelsPerMetre / std::max(glm::length(centre - camPos), 0.1f);
        if (pixels >= 1.5f && frustum.SphereVisible(centre, radius))
          m.outlines.Add(mesh * kLods + 1, model, r->outline());
      }
    }
    // Terrains: (re)build their GPU data when new or changed.
    m.frameTerrains.clear();
    m.frameLooks.clear();
    for (const TerrainRenderer* t : TerrainRenderer::Visible()) {
      if (!t->data()) continue;
      auto& slot = m.terrains[t->data().get()];
      if (!slot || slot->source.lock() != t->data() || slot->version != t->version() ||
          !(slot->look == t->look())) {
        slot.reset();
        slot = std::make_unique<TerrainGpu>();
        slot->Build(*t->data(), t->look(), t->TakeMadeAhead());
        slot->SetSource(t->data(), t->look());
        slot->version = t->version();
      }
      slot->lastUsedFrame = m.frame;
      m.frameTerrains.push_back(slot.get());
      m.frameLooks.push_back(&t->look());
    }
    // Drop terrains whose data is gone.
    for (auto it = m.terrains.begin(); it != m.terrains.end();) {
      it = it->second->source.expired() ? m.terrains.erase(it) : std::next(it);
    }
    for (TerrainGpu* t : m.frameTerrains) {
      for (int k = 0; k < kSceneryCount; ++k) {
        const auto& list = t->scenery(static_cast<SceneryKind>(k));
        const auto& spheres = t->scenerySpheres(static_cast<SceneryKind>(k));
        const bool casts = SceneryCastsShadow(static_cast<SceneryKind>(k));
        // Grass tufts fade out early: the fog hides them and they are many.
        const float reach = casts ? drawDistance : std::min(drawDistance, 90.0f);
        for (size_t i = 0; i < list.size(); ++i) {
          const Vec3 c(spheres[i]);
          if (glm::length(c - camPos) > reach + spheres[i].w) continue;
          place(kPrimitiveCount + k, c, spheres[i].w, casts).Add(list[i]);
        }
      }
    }
    // One upload: an identity instance for the terrain chunks, then each mesh's list.
    m.upload.clear();
    m.upload.push_back(MakeInstance(Mat4(1.0f), Vec3(1.0f), 0.0f, nullptr));
    for (int i = 0; i < kSlots; ++i) {
      for (int r = 0; r < kReceiveCount; ++r) {
        m.viewOffset[r][i] = m.upload.size() * sizeof(InstanceData);
        m.upload.insert(m.upload.end(), m.inView[r][i].begin(), m.inView[r][i].end());
      }
      m.casterOffset[i] = m.upload.size() * sizeof(InstanceData);
      m.upload.insert(m.upload.end(), m.casters[i].begin(), m.casters[i].end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, m.instanceBuffer);
    const size_t bytes = m.upload.size() * sizeof(InstanceData);
    if (bytes > m.instanceCapacity) m.instanceCapacity = std::max(bytes, m.instanceCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.instanceCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m.upload.data());

    // [2] Shadows.
    if (m.shadows) {
      m.shadowMap.Begin();
      m.shadow.Use();
      GlProgram::Set(m.shadowLightViewProj, m.shadowMap.viewProj());
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(1.5f, 2.0f);
      // Every part is a closed shape, so its lit side alone casts the whole shadow.
      for (int i = 0; i < kSlots; ++i) {
        stats_.drawCalls +=
            m.meshes[i].Draw(m.instanceBuffer, m.casterOffset[i], static_cast<int>(m.casters[i].size()));
        stats_.triangles +=
            static_cast<long>(m.meshes[i].triangleCount()) * static_cast<long>(m.casters[i].size());
      }
      glEnable(GL_CULL_FACE);
      glDisable(GL_POLYGON_OFFSET_FILL);
      glBindFramebuffer(GL_FRAMEBUFFER, window_.sceneFramebuffer());
      glViewport(0, 0, sceneWidth, sceneHeight);
    }

    // [3] Opaque world, what the shadow box reaches first: it is nearest, so what it
    // hides is not shaded again.
    glClearColor(shading.fogColor.r, shading.fogColor.g, shading.fogColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.shadowMap.texture());
    m.frameChunks.clear();
    for (TerrainGpu* t : m.frameTerrains) {
      for (size_t c = 0; c < t->chunks().size(); ++c) {
        const GpuMesh& fine = t->chunks()[c];
        if (!frustum.BoxVisible(fine.boundsMin(), fine.boundsMax())) continue;
        // Beyond the near ground every other sample is enough.
        const Vec3 nearest = glm::clamp(camPos, fine.boundsMin(), fine.boundsMax());
        const float distance = glm::length(nearest - camPos);
        const bool coarse = distance > kCoarseTerrainBeyond;
        const Vec3 centre = (fine.boundsMin() + fine.boundsMax()) * 0.5f;
        const float radius = glm::length(fine.boundsMax() - fine.boundsMin()) * 0.5f;
        const bool inBox = m.shadows && m.shadowMap.Covers(centre, radius);
        m.frameChunks.push_back({t, c, coarse, inBox ? kShadowed : kUnshadowed, distance});
      }
    }
    // Nearest first: the ground a hill hides behind it fails the depth test before it is
    // shaded.
    std::sort(m.frameChunks.begin(), m.frameChunks.end(),
              [](const Impl::ChunkDraw& a, const Impl::ChunkDraw& b) { return a.distance < b.distance; });
    for (int r = 0; r < kReceiveCount; ++r) {
      LitProgram& lit = m.lit[r];
      lit.program.Use();
      lit.shading.Apply(shading);
      GlProgram::Set(lit.viewProj, viewProj);
      GlProgram::Set(lit.lightViewProj, m.shadowMap.viewProj());
      GlProgram::Set(lit.shadowTexel, m.shadowMap.texel());
      GlProgram::Set(lit.shadowTex, 0);
      for (int i = 0; i < kSlots; ++i) {
        const auto& list = m.inView[r][i];
        stats_.drawCalls +=
            m.meshes[i].Draw(m.instanceBuffer, m.viewOffset[r][i], static_cast<int>(list.size()));
        stats_.triangles += static_cast<long>(m.meshes[i].triangleCount()) * static_cast<long>(list.size());
      }
      for (const Impl::ChunkDraw& d : m.frameChunks) {
        if (d.receive != r) continue;
        const GpuMesh& chunk = d.coarse ? d.terrain->coarseChunks()[d.chunk] : d.terrain->chunks()[d.chunk];
        stats_.drawCalls += chunk.Draw(m.instanceBuffer, 0, 1);
        stats_.triangles += chunk.triangleCount();
      }
    }

    // [4] Sky where nothing was drawn, then water and particles.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    m.sky.Use();
    m.skyShading.Apply(shading);
    GlProgram::Set(m.skyInvViewProj, glm::inverse(viewProj));
    glBindVertexArray(m.emptyVao);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    ++stats_.drawCalls;
    glDepthFunc(GL_LESS);

    bool waterProgramReady = false;
    for (size_t i = 0; i < m.frameTerrains.size(); ++i) {
      TerrainGpu* t = m.frameTerrains[i];
      if (!t->hasWater()) continue;
      if (!waterProgramReady) {
        m.water.Use();
        m.waterShading.Apply(shading);
        GlProgram::Set(m.waterViewProj, viewProj);
        GlProgram::Set(m.waterTime, static_cast<float>(Time::time()));
        GlProgram::Set(m.waterHeights, 1);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        waterProgramReady = true;
      }
      GlProgram::Set(m.waterLevel, t->waterLevel());
      GlProgram::Set(m.waterRect, t->heightRect());
      GlProgram::Set(m.waterColor, m.frameLooks[i]->water);
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, t->heightTexture());
      glActiveTexture(GL_TEXTURE0);
      stats_.drawCalls += t->DrawWater(frustum);
    }
    if (waterProgramReady) {
      glDisable(GL_BLEND);
      glEnable(GL_CULL_FACE);
    }
    glDepthMask(GL_TRUE);

    stats_.drawCalls +=
        m.particles.Draw(viewProj, camPos, ct.right(), ct.up(), shading.fog, stats_.particles);

    // [4b] Highlights, untinted: they keep their own colours.
    stats_.drawCalls += m.ribbons.Draw(viewProj, static_cast<float>(Time::time()));
    // A rim of about 2.5 pixels at 720 lines, wider on taller screens (in the scene's
    // own pixels, which the frame may scale up).
    constexpr float kRimPixelsAt720 = 2.5f;
    stats_.drawCalls +=
        m.outlines.Draw(m.meshes, viewProj, camPos,
                        kRimPixelsAt720 * static_cast<float>(sceneHeight) / 720.0f / pixelsPerMetre);
  }

  // [5] Interface, over the scene scaled up to the frame.
  stats_.drawCalls += DrawInterface();
  glBindVertexArray(0);
  stats_.cpuMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

const UiDrawList* Renderer::CurrentUi() const {
  if (ui_) return ui_;
  return UiSystem::Current() ? &UiSystem::Current()->drawList() : nullptr;
}

int Renderer::DrawInterface() {
  window_.ComposeScene();
  const UiDrawList* ui = CurrentUi();
  return ui ? impl_->ui.Draw(*ui, window_.width(), window_.height()) : 0;
}

void Renderer::EndFrame() {
  // Present after every system has drawn (the developer overlay draws after us): in a
  // window the finished frame is shown when the next one starts drawing; it also stays
  // in the window's own buffer (or the scene's) for screenshots.
  window_.ResolveFrame();
  window_.QueuePresent();
}

bool Renderer::Screenshot(const std::string& path) {
  if (!window_.keepsFrame()) {
    // The shown frame was put together only in the window: put the scene (still in its
    // own buffer) and the interface together again where they can be read.
    window_.BeginCapture();
    DrawInterface();
    glBindVertexArray(0);
    window_.EndCapture();
  }
  window_.ResolveFrame();
  glFinish();
  return window_.Screenshot(path);
}

}  // namespace engine
