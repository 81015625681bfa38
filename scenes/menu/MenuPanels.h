// MenuPanels: the menu's interface, one builder per panel. Each builder lays out its
// panel on the menu canvas, names every entity after the field that references it (or,
// for a control no field names, after the operation it calls) and binds its controls to
// the menu's components. MenuScene calls them in order and wires what crosses panels.
#pragma once

#include <string>
#include <vector>

#include "scenes/menu/StoreLinks.h"

namespace engine {
class Button;
class Canvas;
class Entity;
class Image;
class InputField;
class Slider;
class Text;
class UiBuilder;
}  // namespace engine

class AvatarsSel;
class MainMenu;
class RewardedVideo;
class SoundSettings;

class LionSelectionView;

namespace scenes::menu {

// What the builders hand to each other and to MenuScene.
struct MenuUi {
  engine::Canvas* canvas = nullptr;
  engine::Entity* topBar = nullptr;
  engine::Text* cashText = nullptr;      // CashText, in the top bar
  engine::Image* badgeAvatar = nullptr;  // the top bar's profile picture
  engine::Text* badgeName = nullptr;
  engine::Button* profileBadge = nullptr;
  engine::Entity* badgeRename = nullptr;  // the badge's "ChangeName" control
  engine::Button* profileButton = nullptr;
  engine::Button* settingsButton = nullptr;
  engine::Button* playButton = nullptr;
  engine::Button* shopButton = nullptr;

  engine::Entity* mainMenuPanel = nullptr;
  engine::Entity* playerSelectionPanel = nullptr;
  engine::Entity* modeSelectionPanel = nullptr;
  engine::Entity* levelSelectionPanel = nullptr;
  engine::Entity* settingsPanel = nullptr;
  engine::Entity* profilePanel = nullptr;

  // Lion selection.
  engine::Text* lionName = nullptr;
  engine::Text* walkSpeed = nullptr;
  engine::Text* runningSpeed = nullptr;
  engine::Text* jumpForce = nullptr;
  engine::Text* health = nullptr;
  engine::Slider* walkBar = nullptr;
  engine::Slider* runBar = nullptr;
  engine::Slider* jumpBar = nullptr;
  engine::Slider* healthBar = nullptr;
  engine::Entity* chosenBadge = nullptr;
  engine::Text* selectLabel = nullptr;
  engine::Button* proceed = nullptr;  // the control that calls nextButton
  engine::Button* levelsButton = nullptr;
  LionSelectionView* selectionView = nullptr;

  std::vector<engine::Entity*> tutorialImages;
  std::vector<engine::Button*> btntoFlase;
};

// The top bar (profile badge and coin balance), shown over every panel. The badge
// opens the name dialog.
void BuildTopBar(engine::UiBuilder& ui, MenuUi& out, MainMenu& menu, AvatarsSel& profile);
// The main panel: play, shop, profile, settings, the video offer, the partner advert
// and the three store links.
void BuildMainPanel(engine::UiBuilder& ui, MenuUi& out, MainMenu& menu, RewardedVideo& video);
// The lion carousel: arrows, stats, price, buy/select, video offers, lock and notice.
void BuildLionSelectPanel(engine::UiBuilder& ui, MenuUi& out, MainMenu& menu, RewardedVideo& video);
// Mode selection (levels or free roam) and the level select of twenty levels.
void BuildModePanels(engine::UiBuilder& ui, MenuUi& out, MainMenu& menu, int levelCount);
// The settings panel with the three volume sliders; returns its volume settings.
SoundSettings& BuildSettingsPanel(engine::UiBuilder& ui, MenuUi& out);
// The profile panel (picture, name, avatars) and the name dialog.
void BuildProfilePanels(engine::UiBuilder& ui, MenuUi& out, AvatarsSel& profile);
// The notices of the rewarded videos (reward, skipped, failed).
void BuildVideoNotices(engine::UiBuilder& ui, MenuUi& out, RewardedVideo& video);
// The loading overlay on its own canvas.
void BuildMenuLoadingScreen(engine::UiBuilder& ui, MainMenu& menu);

}  // namespace scenes::menu
