// Frames shown from a thread of their own: the scene, drawn smaller, scaled up under
// the interface, in the order they were drawn, and the same picture a screenshot puts
// together on the game's own thread. It needs a display server (GLX lets two threads
// draw into one window; EGL, offscreen, does not, and the game then shows frames on
// its own thread): run with DISPLAY set, e.g. under Xvfb; without one it is skipped.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/render/UiPass.h"
#include "platform/render/Window.h"
#include "platform/ui/UiDrawList.h"

namespace {

using engine::Window;
using engine::WindowOptions;

struct Rgb {
  int r, g, b;
};

// The interface's square in GL's bottom-up pixels, in the frame's middle.
constexpr int kSquareX = 500, kSquareY = 300, kSquareSize = 200;

class ThreadedPresentTest : public ::testing::Test {
 protected:
  // One window for the program: the system's video is started once (starting it again
  // in one process is not always possible).
  static void SetUpTestSuite() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return;
    setenv("SDL_VIDEODRIVER", "x11", 1);
    WindowOptions o;
    o.headless = false;
    o.vsync = false;
    o.samples = 1;
    o.renderScale = 0.5f;
    o.presentThread = 1;
    window_ = new Window();
    if (!window_->Open(o)) return;
    ui_ = new engine::UiPass();
    if (!ui_->Init()) return;
    ready_ = true;
  }

  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display server";
    ASSERT_TRUE(ready_) << "no window or interface pass";
    if (!window_->isOpen()) GTEST_SKIP() << "the window was closed by an earlier test";
    if (!window_->presentsOnThread()) GTEST_SKIP() << "the GL driver gives no second context here";
    // The interface's square, white at half cover, drawn as the game's interface is.
    const float top = static_cast<float>(window_->height() - kSquareY - kSquareSize);
    list_.Begin(window_->width(), window_->height());
    list_.AddRect({static_cast<float>(kSquareX), top, kSquareSize, kSquareSize},
                  engine::Color(1, 1, 1, 0.5f));
  }

  // One frame as the renderer draws it: the scene into its own buffer, then the
  // interface, then handed over to be shown.
  void DrawFrame(Rgb scene) {
    window_->PresentQueued();
    glBindFramebuffer(GL_FRAMEBUFFER, window_->sceneFramebuffer());
    glViewport(0, 0, window_->sceneWidth(), window_->sceneHeight());
    glClearColor(scene.r / 255.0f, scene.g / 255.0f, scene.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawInterface();
    window_->ResolveFrame();
    window_->QueuePresent();
  }

  void DrawInterface() {
    window_->ComposeScene();
    ui_->Draw(list_, window_->width(), window_->height());
  }

  // Draws a frame and keeps what went into the window.
  void DrawAndKeep(Rgb scene) {
    window_->WaitUntilShown();  // frames already queued are not the one to keep
    ASSERT_TRUE(window_->CopyNextShown(&shown_));
    DrawFrame(scene);
    window_->WaitUntilShown();
    ASSERT_EQ(shown_.size(), static_cast<size_t>(window_->width()) * window_->height() * 4);
  }

  // A pixel of the kept frame (bottom-up GL coordinates).
  Rgb Shown(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * window_->width() + x) * 4;
    return {shown_[i], shown_[i + 1], shown_[i + 2]};
  }

  static void ExpectNear(Rgb got, Rgb want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 3) << where;
    EXPECT_NEAR(got.g, want.g, 3) << where;
    EXPECT_NEAR(got.b, want.b, 3) << where;
  }

  static Rgb UnderHalfWhite(Rgb scene) { return {128 + scene.r / 2, 128 + scene.g / 2, 128 + scene.b / 2}; }

  static Window* window_;
  static engine::UiPass* ui_;
  static bool ready_;
  engine::UiDrawList list_;
  std::vector<uint8_t> shown_;
};

Window* ThreadedPresentTest::window_ = nullptr;
engine::UiPass* ThreadedPresentTest::ui_ = nullptr;
bool ThreadedPresentTest::ready_ = false;

TEST_F(ThreadedPresentTest, ShowsEachFrameInOrderWithTheInterfaceOverTheScene) {
  const Rgb colours[] = {{200, 40, 40}, {30, 180, 60}, {20, 40, 220}, {250, 250, 10}};
  for (const Rgb& c : colours) {
    DrawAndKeep(c);
    ExpectNear(Shown(100, 100), c, "scene outside the interface");
    ExpectNear(Shown(kSquareX + 100, kSquareY + 100), UnderHalfWhite(c), "under the interface");
  }
  // Drawn back to back, without waiting: each slot is drawn again only once shown.
  for (int i = 0; i < 7; ++i) DrawFrame(colours[i % 4]);
  DrawAndKeep(colours[3]);
  ExpectNear(Shown(100, 100), colours[3], "a frame after seven drawn back to back");
}

TEST_F(ThreadedPresentTest, AScreenshotPutsTogetherThePictureThatIsShown) {
  const Rgb scene{180, 90, 30};
  DrawAndKeep(scene);
  const Rgb shownInside = Shown(kSquareX + 100, kSquareY + 100);
  const Rgb shownOutside = Shown(100, 100);
  window_->BeginCapture();
  DrawInterface();
  window_->EndCapture();
  window_->ResolveFrame();
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(window_->ReadPixels(rgba));
  const auto at = [&](int x, int y) {  // ReadPixels rows run top to bottom
    const size_t i = (static_cast<size_t>(window_->height() - 1 - y) * window_->width() + x) * 4;
    return Rgb{rgba[i], rgba[i + 1], rgba[i + 2]};
  };
  ExpectNear(at(kSquareX + 100, kSquareY + 100), shownInside, "screenshot under the interface");
  ExpectNear(at(100, 100), shownOutside, "screenshot of the scene");
  ExpectNear(shownInside, UnderHalfWhite(scene), "shown under the interface");
}

// Last: it closes the program's window.
TEST_F(ThreadedPresentTest, ClosingWithFramesStillQueuedShowsThemAndStops) {
  for (int i = 0; i < 5; ++i) DrawFrame({static_cast<int>(40 * i), 100, 100});
  window_->Close();
  EXPECT_FALSE(window_->isOpen());
}

}  // namespace
