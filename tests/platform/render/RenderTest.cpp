#include <gtest/gtest.h>

#include <cstdio>

#include "AllocationCounter.h"
#include "RenderFixture.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/TerrainGpu.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiTexture.h"

namespace rendertest {
namespace {

using RenderTest = RenderFixture;

// Camera 20 m back and 6 m up, looking at a red block standing at the origin.
void RedBlockWorld(Scene& s, Entity** block, const std::shared_ptr<TerrainData>& terrain) {
  Entity& ground = s.CreateEntity("Ground");
  ground.AddComponent<TerrainRenderer>(terrain);
  Entity& b = s.CreateEntity("Block");
  b.transform().SetPosition({0, 1.5f, 0});
  b.AddComponent<MeshRenderer>(PrimitiveShape::Box, Vec3(0.85f, 0.1f, 0.08f), Vec3(3.0f));
  if (block) *block = &b;
}

TEST_F(RenderTest, SkyAboveTerrainBelowModelWhereItStands) {
  Entity* block = nullptr;
  Load({0, 6, -20}, {0, 1.5f, 0}, [&](Scene& s) { RedBlockWorld(s, &block, Hills()); });
  Frames(2);
  EXPECT_GT(Contrast(), 10.0) << "the frame is blank";
  const Rgb sky = Area(640, 15, 3);
  EXPECT_GT(sky.b, sky.r) << "top of the frame should be blue sky";
  EXPECT_GT(sky.sum(), 300);
  const Rgb ground = Area(640, 700, 3);
  EXPECT_GT(ground.r, ground.b + 20) << "bottom of the frame should be grass or straw";
  EXPECT_GT(ground.g, ground.b + 20);
  // The block fills the middle of the view.
  const Rgb model = Area(640, 380, 4);
  EXPECT_GT(model.r, 2 * model.g) << model.r << "," << model.g << "," << model.b;
  EXPECT_GT(model.r, 2 * model.b);
  EXPECT_GT(renderer_->stats().drawCalls, 2);
  EXPECT_EQ(renderer_->stats().meshInstances, 1);
}

TEST_F(RenderTest, InactiveModelIsNotDrawn) {
  Entity* block = nullptr;
  Load({0, 6, -20}, {0, 1.5f, 0}, [&](Scene& s) { RedBlockWorld(s, &block, Hills()); });
  block->SetActive(false);
  Frames(1);
  const Rgb model = Area(640, 380, 4);
  EXPECT_LT(model.r, 2 * model.g) << "a hidden block was drawn";
  EXPECT_EQ(renderer_->stats().meshInstances, 0);
  block->SetActive(true);
  Frames(1);
  EXPECT_GT(Area(640, 380, 4).r, 2 * Area(640, 380, 4).g);
}

// Back faces are culled: from inside a closed box the box is not seen, from outside it
// is. A winding or culling mistake fails one of the two.
TEST_F(RenderTest, ClosedShapesShowOnlyTheirOutside) {
  for (int shape = 0; shape < static_cast<int>(PrimitiveShape::Count); ++shape) {
    if (static_cast<PrimitiveShape>(shape) == PrimitiveShape::Torus) continue;  // no inside to stand in
    SCOPED_TRACE(PrimitiveName(static_cast<PrimitiveShape>(shape)));
    Load({0, 2, 0}, {0, 2, 10}, [&](Scene& s) {
      Entity& e = s.CreateEntity("Shell");
      e.transform().SetPosition({0, 2, 0});
      e.AddComponent<MeshRenderer>(static_cast<PrimitiveShape>(shape), Vec3(0.9f, 0.05f, 0.05f), Vec3(30.0f))
          .SetEmission(1.0f);
    });
    Frames(1);
    const Rgb inside = Area(640, 360, 2);
    EXPECT_FALSE(inside.r > 2 * inside.b) << "saw the inside";
    camera_->transform().SetPosition({0, 2, -60});
    Frames(1);
    const Rgb outside = Area(640, 360, 2);
    EXPECT_GT(outside.r, 2 * outside.b + 10) << "did not see the outside";
  }
}

TEST_F(RenderTest, StripesAlternateAcrossAPart) {
  Load({0, 1.5f, -6}, {0, 1.5f, 0}, [&](Scene& s) {
    Entity& e = s.CreateEntity("Zebra");
    e.transform().SetPosition({0, 1.5f, 0});
    StripePattern st;
    st.color = Vec3(0.05f);
    st.frequency = 2.0f;  // two bands per metre
    st.axis = 0;
    e.AddComponent<MeshRenderer>(PrimitiveShape::Box, Vec3(0.95f), Vec3(4.0f, 2.0f, 1.0f))
        .SetStripes(st)
        .SetEmission(1.0f);
  });
  Frames(1);
  int transitions = 0;
  bool dark = Pixel(440, 360).sum() < 200;
  for (int x = 440; x <= 840; x += 2) {
    const bool d = Pixel(x, 360).sum() < 200;
    if (d != dark) ++transitions;
    dark = d;
  }
  EXPECT_GE(transitions, 8) << "expected about 8 bands across 4 m";
}

// Hundreds of parts of one shape are drawn from one list in the frame's instance
// upload: a grid of blocks whose colour rises with the column (red) and the row (green).
// A part drawn with another's colour or place, or one left out (at the start or end of
// its list), breaks the rise or shows the background.
TEST_F(RenderTest, HundredsOfPartsOfAShapeKeepTheirOwnPlaceAndColour) {
  constexpr int kColumns = 32, kRows = 20;
  auto at = [](int column, int row) {
    return Vec3(static_cast<float>(column) - 15.5f, 0.0f, static_cast<float>(row) - 9.5f);
  };
  Load({0, 40, -8}, {0, 0, 0}, [&](Scene& s) {
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        Entity& e = s.CreateEntity("Block");
        e.transform().SetPosition(at(column, row));
        const Vec3 color(0.1f + 0.5f * static_cast<float>(column) / (kColumns - 1),
                         0.1f + 0.5f * static_cast<float>(row) / (kRows - 1), 0.0f);
        // Casting no shadow, each block is in the frame's upload once: one read from
        // the wrong place leaves its own undrawn.
        e.AddComponent<MeshRenderer>(PrimitiveShape::Box, color, Vec3(0.6f))
            .SetEmission(1.0f)
            .SetCastShadows(false);
      }
    }
  });
  Frames(1);
  ASSERT_EQ(renderer_->stats().meshInstances, kColumns * kRows);
  const Camera& cam = *camera_->GetComponent<Camera>();
  const float aspect = static_cast<float>(window_->width()) / static_cast<float>(window_->height());
  const Mat4 viewProj = cam.ProjectionMatrix(aspect) * cam.ViewMatrix();
  std::vector<Rgb> seen;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      // The top face's centre, where the block is seen from above.
      const Vec4 clip = viewProj * Vec4(at(column, row) + Vec3(0.0f, 0.3f, 0.0f), 1.0f);
      const float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(window_->width());
      const float y = (0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(window_->height());
      seen.push_back(Pixel(static_cast<int>(x), static_cast<int>(y)));
    }
  }
  int faults = 0;
  std::string first;
  auto fault = [&](int column, int row, const char* what) {
    if (faults++ == 0) {
      const Rgb p = seen[static_cast<size_t>(row * kColumns + column)];
      first = std::string(what) + " at column " + std::to_string(column) + ", row " + std::to_string(row) +
              ": " + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
    }
  };
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const Rgb p = seen[static_cast<size_t>(row * kColumns + column)];
      if (p.b > 40) fault(column, row, "no block");
      if (column > 0 && p.r <= seen[static_cast<size_t>(row * kColumns + column - 1)].r)
        fault(column, row, "red does not rise along the row");
      if (row > 0 && p.g <= seen[static_cast<size_t>((row - 1) * kColumns + column)].g)
        fault(column, row, "green does not rise along the column");
    }
  }
  EXPECT_EQ(faults, 0) << first;
}

TEST_F(RenderTest, ShadowDarkensTheGroundBehindAModel) {
  // Light straight down: the block's shadow lies right under it.
  Load({0, 14, -14}, {0, 0, 4}, [&](Scene& s) {
    Entity& ground = s.CreateEntity("Ground");
    auto flat = Hills();
    std::fill(flat->heights.begin(), flat->heights.end(), 0.0f);
    ground.AddComponent<TerrainRenderer>(flat, TerrainLook{.decorationDensity = 0.0f});
    Entity& b = s.CreateEntity("Roof");
    b.transform().SetPosition({0, 4.0f, 4});
    b.AddComponent<MeshRenderer>(PrimitiveShape::Box, Vec3(0.5f), Vec3(4.0f, 0.3f, 4.0f));
  });
  renderer_->lighting().sunDirection = glm::normalize(Vec3(0.0f, -1.0f, 0.35f));
  Frames(1);
  // Project the ground point under the roof's far half and one well beside it.
  Camera* cam = camera_->GetComponent<Camera>();
  const Mat4 vp = cam->ProjectionMatrix(1280.0f / 720.0f) * cam->ViewMatrix();
  auto screen = [&](Vec3 p) {
    Vec4 c = vp * Vec4(p, 1.0f);
    return glm::ivec2(static_cast<int>((c.x / c.w * 0.5f + 0.5f) * 1280),
                      static_cast<int>((0.5f - c.y / c.w * 0.5f) * 720));
  };
  const glm::ivec2 under = screen({0, 0, 6.3f});  // behind the roof as seen from the camera
  const glm::ivec2 beside = screen({7, 0, 6.3f});
  const int shaded = Area(under.x, under.y, 2).sum();
  const int sunny = Area(beside.x, beside.y, 2).sum();
  EXPECT_LT(shaded, sunny * 0.8) << shaded << " vs " << sunny;
  renderer_->lighting() = LightingSettings{};
}

TEST_F(RenderTest, WaterCoversGroundBelowItsLevel) {
  Load({0, 8, -30}, {0, 0, 0}, [&](Scene& s) {
    auto t = Hills();
    for (int z = 0; z < t->samplesZ; ++z) {
      for (int x = 0; x < t->samplesX; ++x) {
        const float wx = t->origin.x + static_cast<float>(x) * t->cellSize;
        const float wz = t->origin.z + static_cast<float>(z) * t->cellSize;
        t->heights[static_cast<size_t>(z * t->samplesX + x)] =
            std::sqrt(wx * wx + wz * wz) < 20.0f ? -2.0f : 0.5f;
      }
    }
    t->waterLevel = 0.0f;
    s.CreateEntity("Ground").AddComponent<TerrainRenderer>(t, TerrainLook{.decorationDensity = 0.0f});
  });
  Frames(1);
  const Rgb pond = Area(640, 420, 3);
  EXPECT_GT(pond.b, pond.r) << "the pond should look like water";
}

// One ground may be drawn in another look by the next scene (a shared world): the
// renderer builds it again for the new look instead of keeping the old one's colours.
TEST_F(RenderTest, OneGroundDrawnInAnotherLookShowsTheNewLook) {
  const auto ground = Hills();
  const auto tinted = [](Vec3 colour) {
    TerrainLook look;
    look.grass = look.dryGrass = look.earth = look.sand = look.rock = colour;
    look.decorationDensity = 0.0f;
    return look;
  };
  Rgb seen[2];
  const Vec3 colours[2] = {{0.8f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.8f}};
  for (int k = 0; k < 2; ++k) {
    Load({0, 6, -20}, {0, 1.5f, 0}, [&](Scene& s) {
      s.CreateEntity("Ground").AddComponent<TerrainRenderer>(ground, tinted(colours[k]));
    });
    Frames(1);
    seen[k] = Area(640, 700, 3);
  }
  EXPECT_GT(seen[0].r, seen[0].b + 40) << "first look: red ground";
  EXPECT_GT(seen[1].b, seen[1].r + 40) << "second look: blue ground, got " << seen[1].r << "," << seen[1].b;
}

// Under an opaque panel over the whole screen (a loading screen) the world is not
// drawn, and the frame is the panel; a see-through one leaves the world drawn under it.
TEST_F(RenderTest, AFullScreenOpaquePanelLeavesTheWorldUndrawn) {
  Load({0, 6, -20}, {0, 1.5f, 0}, [&](Scene& s) { RedBlockWorld(s, nullptr, Hills()); });
  UiDrawList list;
  for (const bool opaque : {true, false}) {
    SCOPED_TRACE(opaque ? "opaque" : "see-through");
    list.Begin(1280, 720);
    list.AddRect({0, 0, 1280, 720}, opaque ? Color::Hex(0x204060FF) : Color::Hex(0x20406080));
    renderer_->SetUiDrawList(&list);
    Frames(1);
    renderer_->SetUiDrawList(nullptr);
    EXPECT_EQ(renderer_->stats().meshInstances, opaque ? 0 : 1);
    const Rgb middle = Area(640, 380, 4);
    if (opaque) {
      EXPECT_NEAR(middle.r, 0x20, 1);
      EXPECT_NEAR(middle.g, 0x40, 1);
      EXPECT_NEAR(middle.b, 0x60, 1);
    } else {
      EXPECT_GT(middle.r, middle.b) << "the red block shows through";
    }
  }
}

// A ground made ahead on a worker while its scene is built is drawn exactly as one made
// at its first frame; a ground the renderer already holds in that look is not made again.
TEST_F(RenderTest, AGroundMadeAheadDrawsTheSameAsOneMadeAtItsFirstFrame) {
  std::vector<uint8_t> frames[2];
  for (const bool ahead : {true, false}) {
    SCOPED_TRACE(ahead ? "made ahead" : "made at the first frame");
    TerrainRenderer::SetMakeAhead(ahead);
    const auto ground = Hills();  // a fresh ground: nothing holds it yet
    TerrainRenderer* drawn = nullptr;
    Load({0, 6, -20}, {0, 1.5f, 0}, [&](Scene& s) {
      drawn = &s.CreateEntity("Ground").AddComponent<TerrainRenderer>(ground, TerrainLook{});
    });
    Frames(1);
    ASSERT_TRUE(window_->ReadPixels(frames[ahead ? 0 : 1]));
    EXPECT_TRUE(TerrainGpu::Holds(ground.get(), drawn->look()));
    // The same ground in the same look again: nothing is made for it.
    TerrainRenderer::SetMakeAhead(true);
    TerrainRenderer* again = nullptr;
    Load({0, 6, -20}, {0, 1.5f, 0}, [&](Scene& s) {
      again = &s.CreateEntity("Ground").AddComponent<TerrainRenderer>(ground, TerrainLook{});
    });
    EXPECT_EQ(again->TakeMadeAhead(), nullptr);
    TerrainRenderer::SetMakeAhead(false);
  }
  EXPECT_TRUE(frames[0] == frames[1]) << "the two grounds differ";
}

TEST_F(RenderTest, FireParticlesBrightenTheirPartOfTheView) {
  ParticleEffect* fx = nullptr;
  Load({0, 1.5f, -5}, {0, 1.5f, 0}, [&](Scene& s) {
    Entity& e = s.CreateEntity("Fire");
    e.transform().SetPosition({-1.5f, 1.5f, 0});
    e.transform().SetRotation(math::AngleAxis(90.0f, math::Up()));  // breathes along +X
    fx = &e.AddComponent<ParticleEffect>(ParticlePreset::FireBreath, false);
  });
  Frames(1);
  const Rgb before = Area(640, 360, 6);
  fx->Play();
  Frames(20);
  EXPECT_GT(fx->particleCount(), 20);
  const Rgb lit = Area(640, 360, 6);
  // Flame over a pale horizon: the spot turns strongly orange.
  EXPECT_GT(lit.r - lit.b, before.r - before.b + 40);
  EXPECT_GT(renderer_->stats().particles, 0);
}

TEST_F(RenderTest, UiIsDrawnOverTheScene) {
  UiDrawList list;
  Load({0, 6, -20}, {0, 1.5f, 0}, [&](Scene& s) { RedBlockWorld(s, nullptr, Hills()); });
  list.Begin(1280, 720);
  list.AddRect({600, 340, 80, 40}, Color(0.1f, 0.9f, 0.2f, 1.0f));
  list.AddRect({100, 100, 50, 50}, Color(1.0f, 1.0f, 1.0f, 0.5f));
  renderer_->SetUiDrawList(&list);
  Frames(1);
  const Rgb button = Area(640, 360, 3);
  EXPECT_GT(button.g, 200);
  EXPECT_LT(button.r, 60);
  renderer_->SetUiDrawList(nullptr);
}

// A texture that keeps only its top rows (the font atlas) is held in the driver at that
// height and sampled with v scaled to it: text drawn from it, magnified and filtered,
// is the very picture the texture held at full height gives.
TEST_F(RenderTest, TextureKeptToItsTopRowsDrawsAsAtFullHeight) {
  Load({0, 6, -20}, {0, 1.5f, 0}, [&](Scene& s) { RedBlockWorld(s, nullptr, Hills()); });
  auto paint = [](UiTexture& t) {
    uint8_t* px = t.MutablePixels();
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < t.width(); ++x)
        px[y * t.width() + x] = static_cast<uint8_t>((x * 37 + y * 11 + x * y) % 256);
    t.MarkChanged();
  };
  UiTexture kept("kept", 64, 2048, UiTextureFormat::Alpha8), full("full", 64, 2048, UiTextureFormat::Alpha8);
  kept.StoreRows(256);
  paint(kept);
  paint(full);
  std::vector<Rgb> seen[2];
  int k = 0;
  for (const UiTexture* t : {&kept, &full}) {
    UiDrawList list;
    list.Begin(1280, 720);
    // Glyph-like cells at odd magnifications, one reaching the last painted row.
    list.AddRect({100, 100, 333, 257}, Color(1, 1, 1, 1), t, {0.0f, 0.0f, 1.0f, 200.0f / 2048.0f});
    list.AddRect({500, 120, 41, 77}, Color(0.2f, 0.9f, 0.4f, 1), t,
                 {0.1f, 17.0f / 2048.0f, 0.6f, 90.5f / 2048.0f});
    renderer_->SetUiDrawList(&list);
    Frames(1);
    for (int y = 90; y < 370; y += 3)
      for (int x = 90; x < 560; x += 3) seen[k].push_back(Pixel(x, y));
    renderer_->SetUiDrawList(nullptr);
    ++k;
  }
  ASSERT_EQ(seen[0].size(), seen[1].size());
  size_t differ = 0, lit = 0;
  for (size_t i = 0; i < seen[0].size(); ++i) {
    const Rgb a = seen[0][i], b = seen[1][i];
    differ += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
    lit += a.sum() > 600 ? 1 : 0;
  }
  EXPECT_EQ(differ, 0u);
  EXPECT_GT(lit, 100u) << "the texture was drawn";
}

TEST_F(RenderTest, TwoHundredCreaturesStayWithinTheDrawCallBudget) {
  Load({0, 25, -60}, {0, 0, 20}, [&](Scene& s) {
    s.CreateEntity("Ground").AddComponent<TerrainRenderer>(Hills(300.0f));
    for (int i = 0; i < 200; ++i) {
      Entity& c = s.CreateEntity("Creature");
      c.transform().SetPosition(
          {static_cast<float>(i % 20) * 4.0f - 40.0f, 1.0f, static_cast<float>(i / 20) * 5.0f});
      for (int p = 0; p < 15; ++p) {
        Entity& part = s.CreateEntity("Part", &c);
        part.transform().SetLocalPosition({0, 0.1f * static_cast<float>(p), 0});
        part.AddComponent<MeshRenderer>(static_cast<PrimitiveShape>(p % 6), Vec3(0.7f, 0.5f, 0.3f),
                                        Vec3(0.4f));
      }
    }
  });
  Frames(2);
  EXPECT_EQ(renderer_->stats().meshInstances, 3000);
  EXPECT_LE(renderer_->stats().drawCalls, 300);
}

TEST_F(RenderTest, SteadyFramesAllocateNothing) {
  UiDrawList list;
  Load({0, 20, -50}, {0, 0, 20}, [&](Scene& s) {
    s.CreateEntity("Ground").AddComponent<TerrainRenderer>(Hills(200.0f, -0.3f));
    for (int i = 0; i < 50; ++i) {
      Entity& c = s.CreateEntity("Creature");
      c.transform().SetPosition(
          {static_cast<float>(i % 10) * 4.0f - 20.0f, 1.0f, static_cast<float>(i / 10) * 5.0f});
      for (int p = 0; p < 8; ++p) {
        Entity& part = s.CreateEntity("Part", &c);
        part.transform().SetLocalPosition({0, 0.2f * static_cast<float>(p), 0});
        part.AddComponent<MeshRenderer>(static_cast<PrimitiveShape>(p), Vec3(0.7f, 0.5f, 0.3f), Vec3(0.5f));
      }
    }
    s.CreateEntity("Sparks").AddComponent<ParticleEffect>(ParticlePreset::Fireworks, true);
  });
  list.Begin(1280, 720);
  list.AddRect({10, 10, 100, 40}, Color(1, 1, 1, 0.8f));
  renderer_->SetUiDrawList(&list);
  Frames(30);  // buffers reach their working size
  const size_t before = AllocationCount();
  ASSERT_GT(before, 0u) << "the counter sees nothing";
  Frames(30);
  EXPECT_EQ(AllocationCount(), before) << "a steady frame allocated";
  renderer_->SetUiDrawList(nullptr);
}

TEST_F(RenderTest, ScreenshotWritesAPngOfTheFrame) {
  Load({0, 6, -20}, {0, 1.5f, 0}, [&](Scene& s) { RedBlockWorld(s, nullptr, Hills()); });
  Frames(1);
  const std::string path = ::testing::TempDir() + "/prowl_render_shot.png";
  std::remove(path.c_str());
  ASSERT_TRUE(renderer_->Screenshot(path));
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char sig[8] = {};
  ASSERT_EQ(std::fread(sig, 1, 8, f), 8u);
  std::fclose(f);
  EXPECT_EQ(sig[1], 'P');
  EXPECT_EQ(sig[2], 'N');
  EXPECT_EQ(sig[3], 'G');
  EXPECT_FALSE(renderer_->Screenshot("/nonexistent-dir/x.png"));
  EXPECT_TRUE(Log::Contains("Screenshot: cannot write /nonexistent-dir/x.png"));
}

TEST(NullRendererTest, DrawsNothingAndSaysSoOnScreenshot) {
  NullRenderer r;
  r.Render();
  EXPECT_FALSE(r.drawsFrames());
  EXPECT_FALSE(r.Screenshot("/tmp/never.png"));
  EXPECT_EQ(r.stats().drawCalls, 0);
}

}  // namespace
}  // namespace rendertest
