#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/GameBindings.h"
#include "app/Presentation.h"
#include "app/RecordedBindings.h"
#include "app/ScriptRunner.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/frontend/MainMenu.h"
#include "game/hud/GameUIManager.h"
#include "game/state/GameStatics.h"
#include "platform/ads/AdsSettings.h"
#include "platform/ads/TestAdNetworks.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/content/ContentDir.h"
#include "platform/content/MessageText.h"
#include "platform/core/Allocator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Sprites.h"
#include "scenes/SceneRegistry.h"
#include "scenes/common/ContentCheck.h"
#include "scenes/common/SettingsFile.h"
#include "scenes/level/LevelData.h"
#include "scenes/prefabs/LionData.h"

namespace app {

namespace fs = std::filesystem;

static double NowSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

App::App(Options options) : options_(std::move(options)), launchSeconds_(NowSeconds()) {}

App::~App() {
  engine::Runtime::Reset();
  presentation_.reset();
  engine::PrefStore::Save();
  engine::PrefStore::Close();
  engine::Log::CloseFile();
  if (!scratchDir_.empty() && !keepScratch_) {
    std::error_code ec;
    fs::remove_all(scratchDir_, ec);
  }
}

bool App::PrepareDataDir(std::string& error) {
  if (!options_.dataDir.empty()) {
    dataDir_ = options_.dataDir;
  } else if (!options_.script.empty() || options_.autoplay) {
    // A script or the autoplayer never touches the player's saves: a fresh, empty folder.
    std::string templ = (fs::temp_directory_path() / "prowl-script-XXXXXX").string();
    if (!mkdtemp(templ.data())) {
      error = "prowl: cannot create a temporary data directory";
      return false;
    }
    dataDir_ = templ;
    scratchDir_ = templ;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    dataDir_ = (fs::path(xdg) / "prowl").string();
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dataDir_ = (fs::path(home) / ".local" / "share" / "prowl").string();
  } else {
    dataDir_ = "prowl-data";
  }
  std::error_code ec;
  fs::create_directories(dataDir_, ec);
  if (!fs::is_directory(dataDir_, ec)) {
    // Keep playing, but say clearly that nothing will be saved.
    std::fprintf(stderr, "prowl: cannot use data directory %s; progress will not be saved\n",
                 dataDir_.c_str());
    return true;
  }
  engine::Log::OpenFile((fs::path(dataDir_) / "log.txt").string());
  return true;
}

void App::ApplyCarriedValues() {
  if (options_.level) MainMenu::levelNumber = *options_.level;
  if (options_.lion) MainMenu::selectedPlayer = *options_.lion;
  if (options_.mode) {
    engine::PrefStore::SetInt("ModeToPlay", *options_.mode);
  } else if (options_.level) {
    // A level number means the levels, whatever mode this data directory last played.
    engine::PrefStore::SetInt("ModeToPlay", 0);
  }
  if (options_.scene == 2 && !options_.level && !options_.mode) {
    // A bare start into the level scene plays level 1 rather than nothing.
    if (MainMenu::levelNumber == 0) MainMenu::levelNumber = 1;
  }
}

void App::OnAttentionChanged(bool attending) {
  engine::AudioMixer::Main().SetMuted(!attending, engine::MuteReason::FocusLost);
  if (attending) return;
  // Losing the window mid-level pauses exactly as the pause button does.
  GameUIManager* ui = GameUIManager::Instance.Get();
  if (!ui || engine::Time::timeScale() == 0.0f) return;
  engine::Entity* panel = ui->PausePanel.Get();
  if (panel && !panel->activeInHierarchy() && ui->JoyStick && ui->JoyStick->activeInHierarchy())
    ui->PauseButton();
}

void App::Frame() {
  // The frame's real cost, even where the game's clock steps a fixed 1/60 s.
  const double workStart = timings_.open() ? NowSeconds() : 0.0;
  if (!presentation_->PollEvents()) quit_ = true;
  double dt = 1.0 / 60.0;
  if (!engine::Runtime::Get().deterministic()) {
    const double now = NowSeconds();
    dt = lastTicks_ > 0 ? now - lastTicks_ : 1.0 / 60.0;
    lastTicks_ = now;
  }
  engine::Runtime::Get().RunFrame(dt);
  if (timings_.open()) timings_.Record((NowSeconds() - workStart) * 1000.0);
  recorder_.FrameDone();
  if (++framesRun_ == 1) {
    engine::Log::Infof("first frame after %.0f ms", (NowSeconds() - launchSeconds_) * 1000.0);
  }
}

bool App::Screenshot(const std::string& path) { return presentation_->Screenshot(path); }

int App::Run() {
  // Before any thread starts: start-up's workers leave no arenas of their own behind.
  engine::allocator::ShareOneArena();
  std::string error;
  // A script that cannot be read or does not parse is refused before anything starts.
  if (!options_.script.empty()) {
    ScriptRunner::Host host;
    host.stepFrame = [this] { Frame(); };
    host.loadScene = [this](int index) { LoadFirstScene(index); };
    host.started = [] { return engine::Runtime::Get().scenes().activeScene() != nullptr; };
    script_ = std::make_unique<ScriptRunner>(host, bindings_);
    if (!script_->Load(options_.script, error)) {
      std::fprintf(stdout, "%s\n", error.c_str());
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }
  if (!options_.record.empty() && !recorder_.Open(options_.record, options_.seed, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (!PrepareDataDir(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  engine::Runtime::Reset();
  game::ResetGameStatics();
  game::RegisterGameStatics();
  // A recorded session steps exactly as its replay will: fixed frames, fixed loads.
  const bool deterministic =
      options_.headless || options_.noRender || !options_.script.empty() || !options_.record.empty();
  engine::Runtime::Get().SetDeterministic(deterministic);
  if (deterministic) engine::Runtime::Get().scenes().SetFixedLoadFrames(16);
  engine::Random::Seed(options_.seed);
  if (!options_.timings.empty() && !timings_.Open(options_.timings, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  engine::PrefStore::Open((fs::path(dataDir_) / "prefs.sqlite3").string());

  // The game's own music and effects, and the interface's pictures, are made on worker
  // threads while the splash loads.
  engine::ClipLibrary::Get().Preload();
  engine::Sprites::Preload();
  scenes::SceneOptions so;
  so.dataDir = engine::FindContentDir();
  so.cacheDir = dataDir_;
  // An installed game carries its fonts beside its content.
  if (const fs::path fonts = fs::path(so.dataDir).parent_path() / "fonts";
      fs::exists(fonts / "DejaVuSans.ttf"))
    engine::FontAtlas::SetFontDirectory(fonts.string());
  // Bad content stops start-up with one line naming file, line and field.
  const std::string contentError = scenes::CheckContent(so.dataDir);
  if (!contentError.empty()) {
    std::fprintf(stderr, "prowl: %s\n", engine::OneLine(contentError).c_str());
    return 1;
  }
  const scenes::SettingsResult settings = scenes::LoadSettings(so.dataDir + "/settings.toml");
  const engine::AdsSettings& ads = settings.ads;
  const scenes::prefabs::LionDataResult lions = scenes::prefabs::LoadLions(so.dataDir + "/lions.toml");
  engine::SetCurrentAdsSettings(ads);
  engine::TestAdNetworks::Configure(ads);
  if (options_.adsOff) engine::TestAdNetworks::SetEnabled(false);
  // A player closes adverts; only unattended runs let them end by themselves.
  engine::TestAdNetworks::SetAutoFinish(deterministic);
  scenes::RegisterScenes(engine::Runtime::Get().scenes(), so);
  // A carried value the content has no room for would start a level without a lion.
  ContentRange range;
  range.lions = static_cast<int>(lions.lions.size());
  range.levels = scenes::kLevelCount;
  range.sceneExists = [](int index) { return engine::Runtime::Get().scenes().IsRegistered(index); };
  if (const std::string bad = CheckOptionsAgainstContent(options_, range); !bad.empty()) {
    std::fprintf(stderr, "%s\n", bad.c_str());
    return 2;
  }

  // The first scene's world is made while the window opens.
  if (options_.script.empty())
    engine::Runtime::Get().scenes().PrepareAhead(options_.scene >= 0 ? options_.scene : 0);
  presentation_ = std::make_unique<Presentation>();
  if (!presentation_->Open(options_, settings.renderScale, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  presentation_->Bind(bindings_);
  BindGame(bindings_);
  presentation_->SetOnAttention([](bool attending) { OnAttentionChanged(attending); });
  bindings_.screenshot = [this](const std::string& p) { return Screenshot(p); };
  if (recorder_.isOpen()) {
    presentation_->SetEventTap([this](const engine::InputEvent& e) { recorder_.Event(e); });
    RecordScriptInputs(bindings_, recorder_);
  }

  const int status = options_.script.empty() ? RunInteractive() : RunScript();
  if (timings_.open()) {
    std::printf("%s\n", timings_.Finish().c_str());
    std::fflush(stdout);
  }
  return status;
}

int App::RunScript() {
  if (options_.scene >= 0) script_->host().loadScene(options_.scene);
  const int status = script_->Run();
  FinishRecording();
  if (status != 0 && !scratchDir_.empty()) {
    // What the failed run saved and logged stays for a look.
    keepScratch_ = true;
    std::printf("data directory kept: %s\n", scratchDir_.c_str());
    std::fflush(stdout);
  }
  if (!options_.screenshot.empty() && !Screenshot(options_.screenshot)) {
    std::fprintf(stderr, "prowl: could not write %s\n", options_.screenshot.c_str());
  }
  return status;
}

void App::LoadFirstScene(int index) {
  ApplyCarriedValues();
  recorder_.SceneLoad(index);
  engine::Runtime::Get().scenes().LoadSceneImmediately(index);
}

void App::PaceRecordedFrame() {
  if (!recorder_.isOpen() || options_.headless || options_.noRender) return;
  const double now = NowSeconds();
  nextFrameAt_ = std::max(nextFrameAt_ + 1.0 / 60.0, now - 0.25);
  if (nextFrameAt_ > now) std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameAt_ - now));
}

void App::FinishRecording() {
  if (!recorder_.isOpen()) return;
  std::vector<std::string> closing;
  closing.push_back("expect scene " + std::to_string(engine::Runtime::Get().scenes().activeIndex()));
  if (engine::Entity* lion = bindings_.lion ? bindings_.lion() : nullptr) {
    const engine::Vec3 p = lion->transform().position();
    char buf[128];
    std::snprintf(buf, sizeof buf, "expect position lion near %.6g %.6g %.6g 0.05", p.x, p.y, p.z);
    closing.push_back(buf);
  }
  recorder_.Finish(closing);
}

int App::RunInteractive() {
  LoadFirstScene(options_.scene >= 0 ? options_.scene : 0);
  std::unique_ptr<autoplay::AutoplaySession> bot;
  if (options_.autoplay) bot = std::make_unique<autoplay::AutoplaySession>();
  while (!quit_) {
    PaceRecordedFrame();
    Frame();
    if (bot && bot->Over()) {
      FinishRecording();
      std::printf("%s\n", bot->outcome().Line().c_str());
      return bot->outcome().state == autoplay::AutoplayOutcome::State::Lost ? 1 : 0;
    }
    if (options_.frames >= 0 && framesRun_ >= options_.frames) break;
  }
  FinishRecording();
  if (bot) {
    // Out of frames (or the window closed) before the level ended: not a win.
    autoplay::AutoplayOutcome o = bot->outcome();
    o.state = autoplay::AutoplayOutcome::State::Lost;
    o.stars = 0;
    std::printf("%s\n", o.Line().c_str());
    return 1;
  }
  if (!options_.screenshot.empty() && !Screenshot(options_.screenshot)) {
    std::fprintf(stderr, "prowl: could not write %s\n", options_.screenshot.c_str());
    return 1;
  }
  return 0;
}

}  // namespace app
