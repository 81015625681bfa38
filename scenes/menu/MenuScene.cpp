/*
 * Builds the front end in two stages joined by a MenuSceneData. PrepareMenuScene fills it with
 * world, lions and links without touching a scene; BuildMenuScene reads it, creates the backdrop
 * and the menu components, runs the panel builders and then connects what one builder made to what
 * another part needs. The builders write pointers into a shared MenuUi record and the wiring after
 * them reads those pointers, so the wiring has to come last. RegisterMenuScene hands both stages
 * to the scene manager.
 */
#include "scenes/menu/MenuScene.h"

#include "game/ads/RewardedVideo.h"
#include "game/audio/SoundSettings.h"
#include "game/frontend/AvatarsSel.h"
#include "game/frontend/BriefNotice.h"
#include "game/frontend/CoinBalanceAtStart.h"
#include "game/frontend/HiddenWhileActive.h"
#include "game/frontend/LionSelectionView.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/OnEnableCheck.h"
#include "game/lion/PlayerStatus.h"
#include "game/state/SceneRefs.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/common/Managers.h"
#include "scenes/common/SaveNoticeBanner.h"
#include "scenes/menu/MenuBackdrop.h"
#include "scenes/menu/MenuPanels.h"
#include "scenes/menu/MenuStyle.h"
#include "scenes/menu/MenuWidgets.h"
#include "scenes/world/SharedSavanna.h"

namespace scenes {

namespace {

// The same savanna the levels are played in.
constexpr uint64_t kMenuWorldSeed = 7;

// Makes a button play the click sound and show a panel. A null button or panel adds no listener.
// The listener keeps Ref handles instead of raw pointers because it runs at press time, after this
// call has returned, and it checks the menu handle before using it.
void OpenOnClick(engine::Button* button, engine::Entity* panel, MainMenu& menu) {
  if (!button || !panel) return;
  engine::Ref<engine::Entity> p(panel);
  engine::Ref<MainMenu> m(&menu);
  button->onClick.AddListener([p, m] {
    if (MainMenu* mm = m.Get()) mm->ButtonClickSound();
    refs::Show(p, true);
  });
}

}  // namespace

// Each loader's result is tested on its own, so a bad lions file still lets the links load, and
// the reverse. The returned pointer is never null; a part that failed to load keeps its default
// value.
std::shared_ptr<MenuSceneData> PrepareMenuScene(engine::LoadProgress& progress, const std::string& dataDir) {
  auto data = std::make_shared<MenuSceneData>();
  // The progress steps are weighted towards the world: 0.05 before it, 0.8 after it, and the two
  // data files share the remaining 0.2.
  progress.Set(0.05f);
  data->world = SharedSavanna(kMenuWorldSeed);
  progress.Set(0.8f);
  prefabs::LionDataResult lions = prefabs::LoadLions(dataDir + "/lions.toml");
  if (lions.ok()) {
    data->lions = std::move(lions.lions);
  } else {
    engine::Log::Error(lions.error);
  }
  menu::StoreLinksResult links = menu::LoadStoreLinks(dataDir + "/settings.toml");
  if (links.ok()) {
    data->links = links.links;
  } else {
    engine::Log::Error(links.error);
  }
  progress.Set(1.0f);
  return data;
}

void BuildMenuScene(engine::Scene& scene, const MenuSceneData& data) {
  // The managers first: the menu asks the advert manager for a banner as it wakes.
  CreateSceneManagers(scene);

  // selectedPlayer is read through the class, so the look of the main lion can be settled before
  // the MainMenu component is created below.
  const menu::MenuBackdrop backdrop =
      menu::BuildMenuBackdrop(scene, data.world, data.lions, MainMenu::selectedPlayer);

  // These three components exist before the panels because the builders take them by reference.
  MainMenu& mainMenu = scene.CreateEntity("MainMenu").AddComponent<MainMenu>();
  AvatarsSel& profile = scene.CreateEntity("AvatarsSel").AddComponent<AvatarsSel>();
  RewardedVideo& video = scene.CreateEntity("RewardedVideo").AddComponent<RewardedVideo>();

  for (engine::Entity* lion : backdrop.lions) mainMenu.Player.push_back(lion);
  // Prices follow the order of data.lions. The view's lionNames is filled from the same list
  // further down, so one index gives a lion's name and its price.
  for (const prefabs::LionSpec& spec : data.lions) mainMenu.PlayerPrice.push_back(spec.price);
  mainMenu.MainPlayer = backdrop.mainPlayer;
  mainMenu.LionPos = backdrop.lionPos;
  mainMenu.pantherpos = backdrop.pantherpos;
  mainMenu.MainCamera = backdrop.mainCamera;
  mainMenu.StorePageUrl = data.links.storePage;
  mainMenu.DeveloperPageUrl = data.links.developerPage;
  mainMenu.RatePageUrl = data.links.ratePage;

  engine::UiBuilder ui(scene);
  menu::MenuUi out;
  // BuildModePanels dereferences out.canvas to parent its panels, so the canvas has to be stored
  // before the builders run.
  out.canvas = &ui.AddCanvas("MenuCanvas", 0);
  menu::BuildMainPanel(ui, out, mainMenu, video);
  menu::BuildLionSelectPanel(ui, out, mainMenu, video);
  menu::BuildModePanels(ui, out, mainMenu, kMenuLevelCount);
  menu::BuildTopBar(ui, out, mainMenu, profile);
  menu::BuildVideoNotices(ui, out, video);
  SoundSettings& settings = menu::BuildSettingsPanel(ui, out);
  (void)settings;
  menu::BuildProfilePanels(ui, out, profile);
  // Along the bottom edge, clear of the dialogs and the buttons.
  AddSaveNoticeBanner(ui, out.canvas->entity(),
                      engine::UiLayout::At(engine::UiAnchor::Bottom, {0, -12}, {900, 76}));
  menu::BuildMenuLoadingScreen(ui, mainMenu);

  mainMenu.MainMenuPanel = out.mainMenuPanel;
  mainMenu.CashText = out.cashText;
  // BuildModePanels appends its guides to out.tutorialImages while it runs, so this copy has to
  // wait until the builders are done.
  for (engine::Entity* e : out.tutorialImages) mainMenu.TutorialImages.push_back(e);
  for (engine::Button* b : out.btntoFlase) mainMenu.BtntoFlase.push_back(b);
  // The buttons the first-run guide greys out say why when tapped.
  {
    engine::Image& card = menu::AddCard(ui, out.canvas->entity(), "HeldBackNotice",
                                        engine::UiLayout::At(engine::UiAnchor::Top, {0, 120}, {600, 96}),
                                        engine::Color::Hex(0x1B2233F8));
    // AddCard takes its face out of raycasting but not the rim panel it returns, so the rim is
    // switched off here to keep the notice from catching taps.
    card.SetRaycastTarget(false);
    menu::Label(ui, card.entity(), "Text", engine::UiLayout::Stretch(16, 4, 16, 4), "PLAY A LEVEL FIRST", 34,
                menu::kCream);
    card.entity().SetActive(false);
    // The component goes on the canvas entity instead of the card, because the card starts
    // inactive and is the very thing the component shows.
    BriefNotice& notice = out.canvas->entity().AddComponent<BriefNotice>();
    notice.Notice = &card.entity();
    engine::Ref<BriefNotice> noticeRef(&notice);
    for (engine::Button* b : out.btntoFlase) {
      b->onRefused.AddListener([noticeRef] {
        if (BriefNotice* n = noticeRef.Get()) n->Show();
      });
    }
  }

  // The main panel carries the watcher: leaving it hides the grazers, coming back shows
  // them and puts the lion back on its spot.
  out.mainMenuPanel->AddComponent<OnEnableCheck>().AllMenuAnimals = backdrop.allMenuAnimals;

  // The selection panel has one set of four texts and four sliders, and each lion's PlayerStatus
  // points at that same set. A label therefore shows whatever was written to it last, whichever
  // lion wrote it.
  for (PlayerStatus* status : backdrop.stats) {
    status->WalkSpeed = out.walkSpeed;
    status->RunningSpeed = out.runningSpeed;
    status->JumpForce = out.jumpForce;
    status->Health = out.health;
    status->WalkSpeedSlider = out.walkBar;
    status->RunningSlider = out.runBar;
    status->JumpSlider = out.jumpBar;
    status->HealthSlider = out.healthBar;
  }

  // selectionView starts out null and is dereferenced here, so a panel builder must have set it by
  // now.
  LionSelectionView& view = *out.selectionView;
  for (const prefabs::LionSpec& spec : data.lions) view.lionNames.push_back(spec.name);
  view.NameLabel = out.lionName;
  view.Proceed = out.proceed;
  view.Chosen = out.chosenBadge;
  view.SelectLabel = out.selectLabel;

  // Entering the carousel refreshes its ownership-dependent parts at once.
  engine::Ref<LionSelectionView> viewRef(&view);
  for (engine::Button* b : {out.playButton, out.shopButton}) {
    b->onClick.AddListener([viewRef] {
      if (LionSelectionView* w = viewRef.Get()) w->Refresh();
    });
  }

  OpenOnClick(out.settingsButton, out.settingsPanel, mainMenu);
  OpenOnClick(out.profileButton, out.profilePanel, mainMenu);
  // While the profile panel is open its own rename button is the one to press.
  out.profilePanel->AddComponent<HiddenWhileActive>().Hidden = out.badgeRename;

  // This component gets the same label as mainMenu.CashText, so both refer to the one balance text
  // in the top bar.
  scene.CreateEntity("CoinBalanceAtStart").AddComponent<CoinBalanceAtStart>().CashText = out.cashText;
}

// Registers the two stages as callbacks. The prepared data travels between them as a
// shared_ptr<void>, and the second callback casts it back to MenuSceneData, so both must agree on
// that type. Each callback copies dataDir, because it can run after the caller's string is gone.
void RegisterMenuScene(engine::SceneManager& manager, const std::string& dataDir) {
  manager.Register(kMenuSceneIndex, {"MainMenu",
                                     [dataDir](engine::LoadProgress& progress) -> std::shared_ptr<void> {
                                       return PrepareMenuScene(progress, dataDir);
                                     },
                                     [dataDir](engine::Scene& s, const std::shared_ptr<void>& prepared) {
                                       // Loaded at once (tests, --scene 1) the preparation runs here.
                                       std::shared_ptr<MenuSceneData> data =
                                           std::static_pointer_cast<MenuSceneData>(prepared);
                                       if (!data) {
                                         engine::LoadProgress unused;
                                         data = PrepareMenuScene(unused, dataDir);
                                       }
                                       BuildMenuScene(s, *data);
                                     }});
}

}  // namespace scenes
