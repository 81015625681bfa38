// The overlay drawn headless: on the offscreen window, after the renderer, with no GL
// error; its windows show over the frame and take the pointer over them only.
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "OverlayFixture.h"
#include "platform/camera/Camera.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/nav/NavigationService.h"
#include "platform/overlay/DevOverlay.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

using namespace engine;
using overlaytest::Key;
using overlaytest::MouseButton;
using overlaytest::MouseMotion;

namespace {

class OverlayRender : public overlaytest::OverlayFixture {
 public:
  static void SetUpTestSuite() {
    if (window_) return;  // one window for the whole program
    window_ = new Window();
    WindowOptions o;
    o.headless = true;
    ASSERT_TRUE(window_->Open(o));
    renderer_ = new Renderer(*window_);
    ASSERT_TRUE(renderer_->Init());
  }

 protected:
  void SetUp() override {
    ASSERT_NE(window_, nullptr);
    overlay_ = std::make_unique<DevOverlay>(window_);
    overlay_->SetRenderer(renderer_);
    overlay_->drawing().physics = true;
    overlay_->drawing().navMesh = true;
    overlay_->drawing().agentPaths = true;
    // The block of the shared navigation test ground, seen from its south side.
    Load([](Scene& s) {
      s.Service<NavigationService>().SetNavMesh(overlaytest::BlockMesh());
      Entity& cam = s.CreateEntity("Main Camera");
      cam.SetTag("MainCamera");
      cam.AddComponent<Camera>();
      cam.transform().SetPosition({20, 14, 2});
      cam.transform().LookAt({20, 0, 20});
      Entity& block = s.CreateEntity("Block");
      block.transform().SetPosition({20, 2, 20});
      block.AddComponent<BoxCollider>(Vec3(6, 4, 6));
      block.AddComponent<overlaytest::Mover>();
      Entity& walker = s.CreateEntity("Walker");
      walker.transform().SetPosition({20, 0, 12});
      walker.AddComponent<NavigationAgent>();
      s.CreateEntity("Leg", &walker);
    });
    Find("Walker")->GetComponent<NavigationAgent>()->SetDestination({20, 0, 28});
    Runtime::Get().AddSystem(renderer_);
    Runtime::Get().AddSystem(overlay_.get());  // after the renderer: drawn over its frame
  }
  void TearDown() override {
    if (const char* dir = std::getenv("PROWL_RENDER_SHOTS")) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      window_->Screenshot(std::string(dir) + "/overlay_" + info->name() + ".png");
    }
    Runtime::Get().RemoveSystem(overlay_.get());
    Runtime::Get().RemoveSystem(renderer_);
    overlay_.reset();
    OverlayFixture::TearDown();
  }
  // A press and release at (x, y), a frame each, as a player's click.
  void Click(int x, int y) {
    overlay_->HandleEvent(MouseMotion(x, y));
    Frames(1);
    overlay_->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, x, y));
    Frames(1);
    overlay_->HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, x, y));
    Frames(1);
  }
  void Press(SDL_Scancode key) {
    overlay_->HandleEvent(Key(SDL_KEYDOWN, key));
    Frames(1);
    overlay_->HandleEvent(Key(SDL_KEYUP, key));
    Frames(1);
  }
  static GLenum DrainGlErrors() {
    GLenum first = GL_NO_ERROR;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
      if (first == GL_NO_ERROR) first = e;
    }
    return first;
  }
  std::vector<uint8_t> Pixels() {
    std::vector<uint8_t> p;
    EXPECT_TRUE(window_->ReadPixels(p));
    return p;
  }
  // Pixels that differ between two frames inside [x0, x1) x [y0, y1).
  static int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int x1,
                     int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(window_->width()) + static_cast<size_t>(x)) * 4;
        n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30;
      }
    }
    return n;
  }

  static Window* window_;
  static Renderer* renderer_;
  std::unique_ptr<DevOverlay> overlay_;
};

Window* OverlayRender::window_ = nullptr;
Renderer* OverlayRender::renderer_ = nullptr;

TEST_F(OverlayRender, F1DrawsTheOverlayOverTheFrameWithoutGlErrors) {
  Frames(2);
  DrainGlErrors();
  Frames(1);
  ASSERT_EQ(DrainGlErrors(), static_cast<GLenum>(GL_NO_ERROR)) << "the renderer alone";
  const std::vector<uint8_t> closed = Pixels();

  EXPECT_TRUE(overlay_->HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_F1)));
  Frames(3);
  EXPECT_EQ(DrainGlErrors(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_TRUE(overlay_->interfaceReady());
  const std::vector<uint8_t> open = Pixels();
  // The hierarchy window at the top left; the block's outline in the middle.
  EXPECT_GT(Changed(closed, open, 10, 10, 340, 440), 20000);
  EXPECT_GT(Changed(closed, open, 560, 280, 720, 440), 50);
  EXPECT_GT(overlay_->counts().physicsLines, 0u);

  EXPECT_TRUE(overlay_->HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_F1)));
  Frames(2);
  EXPECT_EQ(DrainGlErrors(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(Changed(closed, Pixels(), 0, 0, window_->width(), window_->height()), 0);
}

TEST_F(OverlayRender, PointerOverAnOverlayWindowIsTakenElsewhereNot) {
  overlay_->SetOpen(true);
  Frames(2);
  overlay_->HandleEvent(MouseMotion(100, 120));
  Frames(1);
  EXPECT_TRUE(overlay_->HandleEvent(MouseMotion(101, 120)));
  overlay_->HandleEvent(MouseMotion(640, 360));
  Frames(1);
  EXPECT_FALSE(overlay_->HandleEvent(MouseMotion(641, 360)));
  // No text box has the keyboard: the game keeps its keys.
  EXPECT_FALSE(overlay_->HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W)));
  EXPECT_EQ(DrainGlErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(OverlayRender, SelectedEntityAndStatsDrawEveryPanel) {
  overlay_->SetOpen(true);
  overlay_->model().Select(Find("Walker"));
  overlay_->model().SetExpanded(*Find("Walker"), true);
  overlay_->drawing().xray = true;
  Frames(3);
  EXPECT_EQ(DrainGlErrors(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_GT(overlay_->counts().panelsMilliseconds, 0.0);
  EXPECT_EQ(overlay_->counts().agents, 1u);
}

// The default layout: the hierarchy's rows start under the two scene headers, 17 px
// apart (Main Camera, Block, Walker); the inspector's first field row is "speed" for
// an agent, its text box on the right.
TEST_F(OverlayRender, ClickingARowSelectsItsEntity) {
  overlay_->SetOpen(true);
  Frames(2);
  Click(60, 130);
  ASSERT_NE(overlay_->model().selected(), nullptr);
  EXPECT_EQ(overlay_->model().selected()->name(), "Block");
  Click(60, 147);
  EXPECT_EQ(overlay_->model().selected()->name(), "Walker");
}

TEST_F(OverlayRender, TypedFieldValueIsStoredOnEnterAndHoldsTheKeyboard) {
  NavigationAgent* agent = Find("Walker")->GetComponent<NavigationAgent>();
  overlay_->SetOpen(true);
  overlay_->model().Select(Find("Walker"));
  Frames(2);
  SDL_StopTextInput();
  Click(1250, 130);  // past the end of "3.5"
  Frames(1);
  EXPECT_TRUE(SDL_IsTextInputActive()) << "a focused field asks the system for typed text";
  EXPECT_TRUE(overlay_->HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W)));  // typing is the text box's
  overlay_->HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_W));
  for (int i = 0; i < 3; ++i) Press(SDL_SCANCODE_BACKSPACE);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "6.5", sizeof text.text.text);
  overlay_->HandleEvent(overlaytest::Translated(text));
  Frames(1);
  EXPECT_FLOAT_EQ(agent->speed, 3.5f);  // not yet: Enter stores it
  Press(SDL_SCANCODE_RETURN);
  EXPECT_FLOAT_EQ(agent->speed, 6.5f);
  EXPECT_EQ(DrainGlErrors(), static_cast<GLenum>(GL_NO_ERROR));
  overlay_->SetOpen(false);
  EXPECT_FALSE(SDL_IsTextInputActive()) << "closing the overlay gives the keyboard back";
}

}  // namespace
