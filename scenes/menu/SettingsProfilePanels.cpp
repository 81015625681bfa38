/*
 * Builds the menu's settings card, profile card with its name dialog, video notices and loading
 * screen, and wires them to the components that hold their behaviour. Pointers to the finished
 * widgets go into the components' fields, while callbacks reach those components through
 * engine::Ref handles tested for null. The canvas in MenuUi must exist before the settings,
 * profile and notice builders run. Its badge fields must be filled before the profile builder,
 * which takes its handles from them once. The settings and profile builders also write their
 * panels back into MenuUi.
 */
#include <string>

#include "game/ads/RewardedVideo.h"
#include "game/audio/SoundSettings.h"
#include "game/frontend/AvatarsSel.h"
#include "game/frontend/MainMenu.h"
#include "game/input/ControlSettings.h"
#include "game/state/SceneRefs.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprites.h"
#include "scenes/common/TitleArt.h"
#include "scenes/menu/MenuPanels.h"
#include "scenes/menu/MenuStyle.h"
#include "scenes/menu/MenuWidgets.h"

namespace scenes::menu {

using engine::Color;
using engine::Entity;
using engine::UiAnchor;
using engine::UiLayout;
using engine::Vec2;

namespace {

// The volumes fill the left column of the card, the controls the right one.
constexpr float kVolumeColumnX = -300.0f;
constexpr float kControlColumnX = 300.0f;

// Returns the slider so the caller can keep its address in SoundSettings. The row passes the
// slider's value on unchanged, so onChange receives decibels from -80 to 0, not a share from 0 to
// 1.
engine::Slider& AddVolumeRow(engine::UiBuilder& ui, Entity& card, float y, const char* icon,
                             const char* caption, const char* sliderName,
                             std::function<void(float)> onChange) {
  // The row takes its name from the slider, so "MusicSlider" sits in "MusicSliderRow"; renaming a
  // slider renames its row too.
  Entity& row = ui.AddNode(card, std::string(sliderName) + "Row",
                           UiLayout::At(UiAnchor::Top, {kVolumeColumnX, y}, {580, 70}));
  ui.AddImage(row, "Icon", UiLayout::Inset(UiAnchor::Left, 10, 0, {54, 54}), icon).SetRaycastTarget(false);
  Label(ui, row, "Caption", UiLayout::At(UiAnchor::Left, {78, 0}, {170, 50}), caption, 30, kCream,
        engine::TextAlign::MiddleLeft);
  // Decibels, as the mixer takes them: silent at the left, full at the right, along a
  // loudness taper so the middle of the track is clearly audible.
  engine::Slider& s = ui.AddSlider(row, sliderName, UiLayout::Inset(UiAnchor::Right, 10, 0, {340, 40}),
                                   -80.0f, 0.0f, 0.0f, std::move(onChange));
  s.SetTrack(engine::SliderTrack::Loudness);
  s.SetColors(Color::Hex(0x00000090), kGold, Color::White());
  return s;
}

// A control row: a caption and a slider over [lo, hi]; an on/off row is a two-step
// slider (0 off, 1 on).
engine::Slider& AddControlRow(engine::UiBuilder& ui, Entity& card, float y, const char* caption,
                              const char* sliderName, float lo, float hi, float start, bool onOff,
                              std::function<void(float)> onChange, float x = kControlColumnX) {
  // Same row size as the volumes, but without an icon, so the caption starts at 10 instead of 78.
  Entity& row =
      ui.AddNode(card, std::string(sliderName) + "Row", UiLayout::At(UiAnchor::Top, {x, y}, {580, 70}));
  Label(ui, row, "Caption", UiLayout::At(UiAnchor::Left, {10, 0}, {230, 50}), caption, 26, kCream,
        engine::TextAlign::MiddleLeft);
  engine::Slider& s =
      ui.AddSlider(row, sliderName, UiLayout::Inset(UiAnchor::Right, 10, 0, {onOff ? 120.0f : 320.0f, 40}),
                   lo, hi, start, std::move(onChange));
  // With whole numbers on, a slider over 0 to 1 can rest only at its two ends, which makes it a
  // switch. Ranged rows such as look speed keep their fractions.
  s.SetWholeNumbers(onOff);
  s.SetColors(Color::Hex(0x00000090), kGold, Color::White());
  return s;
}

// Fills the slider fields of ControlSettings. The ranged rows take their limits from its
// constants, so changing a limit there moves the end of the track as well. The start values are
// fixed here and not read from any saved setting.
void AddControlRows(engine::UiBuilder& ui, Entity& card, ControlSettings& controls) {
  // The callbacks copy this handle instead of holding the raw pointer. If it yields null by the
  // time a slider moves, the change is dropped.
  engine::Ref<ControlSettings> c(&controls);
  using C = ControlSettings;
  controls.LookSensitivitySlider =
      &AddControlRow(ui, card, 66, "LOOK SPEED", "LookSensitivitySlider", C::kMinSensitivity,
                     C::kMaxSensitivity, 1.0f, false, [c](float v) {
                       if (C* p = c.Get()) p->SetLookSensitivity(v);
                     });
  controls.InvertLookSlider =
      &AddControlRow(ui, card, 146, "INVERT LOOK", "InvertLookSlider", 0.0f, 1.0f, 0.0f, true, [c](float v) {
        // The slider reports a float, so the switch is read by a threshold: 0 gives false and 1
        // gives true, with no exact comparison of floats.
        if (C* p = c.Get()) p->SetInvertLook(v >= 0.5f);
      });
  controls.DeadZoneSlider = &AddControlRow(ui, card, 226, "DEAD ZONE", "DeadZoneSlider", C::kMinDeadZone,
                                           C::kMaxDeadZone, 0.1f, false, [c](float v) {
                                             if (C* p = c.Get()) p->SetDeadZone(v);
                                           });
  controls.ButtonSizeSlider = &AddControlRow(ui, card, 306, "BUTTON SIZE", "ButtonSizeSlider",
                                             C::kMinButtonSize, C::kMaxButtonSize, 1.0f, false, [c](float v) {
                                               if (C* p = c.Get()) p->SetButtonSize(v);
                                             });
  controls.LeftHandedSlider =
      &AddControlRow(ui, card, 386, "LEFT HANDED", "LeftHandedSlider", 0.0f, 1.0f, 0.0f, true, [c](float v) {
        if (C* p = c.Get()) p->SetLeftHanded(v >= 0.5f);
      });
  // The assist sits under the volumes, with a line saying what it does.
  controls.RelaxedClockSlider = &AddControlRow(
      ui, card, 346, "RELAXED CLOCK", "RelaxedClockSlider", 0.0f, 1.0f, 0.0f, true,
      [c](float v) {
        if (C* p = c.Get()) p->SetRelaxedClock(v >= 0.5f);
      },
      kVolumeColumnX);
  Label(ui, card, "RelaxedClockHint", UiLayout::At(UiAnchor::Top, {kVolumeColumnX, 412}, {560, 30}),
        "HALF AS MUCH TIME AGAIN - STARS MARKED RELAXED", 18, kCream, engine::TextAlign::MiddleLeft, false);
}

}  // namespace

// Adds both settings components to the same panel and returns the sound one; the control one is
// reachable only through the panel.
SoundSettings& BuildSettingsPanel(engine::UiBuilder& ui, MenuUi& out) {
  engine::Image& card = AddModal(ui, out.canvas->entity(), "SettingsPanel", {1220, 580}, "SETTINGS");
  // AddModal hands back the card, but the dialog is opened and closed through the card's parent.
  // The parent is dereferenced unchecked, so AddModal has to keep nesting the card.
  Entity& panel = *card.entity().parent();
  out.settingsPanel = &panel;
  // On the panel, so opening it restores the sliders and the mixer from the store.
  SoundSettings& settings = panel.AddComponent<SoundSettings>();
  settings.MasterMixer = &engine::AudioMixer::Main();
  // Taken before the rows are added, since each volume callback and the DONE button copy it.
  engine::Ref<SoundSettings> s(&settings);
  settings.MusicSlider = &AddVolumeRow(ui, card.entity(), 66, "play", "MUSIC", "MusicSlider", [s](float v) {
    if (SoundSettings* p = s.Get()) p->SetMusicVol(v);
  });
  settings.SFXSlider = &AddVolumeRow(ui, card.entity(), 152, "fire", "EFFECTS", "SFXSlider", [s](float v) {
    if (SoundSettings* p = s.Get()) p->SetSFXVol(v);
  });
  settings.MasterSlider =
      &AddVolumeRow(ui, card.entity(), 238, "settings", "MASTER", "MasterSlider", [s](float v) {
        if (SoundSettings* p = s.Get()) p->SetMasterVol(v);
      });
  AddControlRows(ui, card.entity(), panel.AddComponent<ControlSettings>());
  engine::Ref<Entity> panelRef(&panel);
  // Volume changes have already reached SoundSettings through the slider callbacks. DONE calls
  // UpdateValues while the panel is still showing and hides it afterwards; the panel is hidden
  // even when the component is gone.
  AddPillButton(ui, card.entity(), "UpdateValues", UiLayout::At(UiAnchor::Bottom, {0, -28}, {260, 76}),
                "DONE", "", kGreen, [s, panelRef] {
                  if (SoundSettings* p = s.Get()) p->UpdateValues();
                  refs::Show(panelRef, false);
                });
  return settings;
}

// Meant to run once per profile: Avatars and avatarBorders are appended to and never cleared here,
// so a second call would double both lists.
void BuildProfilePanels(engine::UiBuilder& ui, MenuUi& out, AvatarsSel& profile) {
  engine::Ref<AvatarsSel> sel(&profile);
  const int count = engine::Sprites::avatarCount();
  // One index ties the lists together: number k is the sprite in Avatars, the frame in
  // avatarBorders and the argument of SelectAvatar. Keep both loops in the same order and over the
  // same count.
  for (int k = 0; k < count; ++k) profile.Avatars.push_back(engine::Sprites::Avatar(k));

  // The profile panel: the picture and name on the left, the avatars on the right.
  engine::Image& card = AddModal(ui, out.canvas->entity(), "ProfilePanel", {920, 500}, "PROFILE");
  Entity& panel = *card.entity().parent();
  out.profilePanel = &panel;
  engine::Ref<Entity> panelRef(&panel);
  engine::Image& ring = ui.AddImage(card.entity(), "PictureRing",
                                    UiLayout::At(UiAnchor::TopLeft, {70, 70}, {210, 210}), "circle", kGold);
  ring.SetRaycastTarget(false);
  // The picture lies inside the gold circle with 8 units left on each side, so 194 of the 210
  // units show the avatar and the rest forms the ring.
  profile.profileImage1 =
      &ui.AddImage(ring.entity(), "profileImage1", UiLayout::Stretch(8, 8, 8, 8), "avatar_0");
  profile.profileImage1->SetRaycastTarget(false);
  profile.nameText1 = &Label(ui, card.entity(), "nameText1",
                             UiLayout::At(UiAnchor::TopLeft, {30, 296}, {290, 56}), "", 36, kCream);
  profile.nameText1->SetFit(true);
  Label(ui, card.entity(), "NameCaption", UiLayout::At(UiAnchor::TopLeft, {30, 284}, {290, 24}), "NAME", 18,
        kGold, engine::TextAlign::MiddleCenter, false);
  AddPillButton(ui, card.entity(), "ChangeName", UiLayout::At(UiAnchor::TopLeft, {50, 370}, {250, 74}),
                "RENAME", "", kBlue, [sel] {
                  if (AvatarsSel* p = sel.Get()) p->ChangeName();
                });

  Entity& grid =
      ui.AddNode(card.entity(), "Avatars", UiLayout::At(UiAnchor::TopRight, {-40, 70}, {540, 380}));
  // Four tiles of 120 at a step of 135 take 3 * 135 + 120 = 525 units, which fits the grid's width
  // of 540. Changing the column count means changing the step or the tile size too.
  const int columns = 4;
  for (int k = 0; k < count; ++k) {
    // The remainder gives the column and the whole division the row: avatar 5 lands in column 1,
    // row 1, at (135, 135).
    const Vec2 at(static_cast<float>(k % columns) * 135.0f, static_cast<float>(k / columns) * 135.0f);
    engine::Image& border =
        ui.AddImage(grid, "Avatar" + std::to_string(k), UiLayout::At(UiAnchor::TopLeft, at, {120, 120}),
                    "circle", Color::White());
    profile.avatarBorders.push_back(&border);
    // The picture covers most of its frame, so it must let touches through to the frame, which
    // carries the button.
    ui.AddImage(border.entity(), "Picture", UiLayout::Stretch(7, 7, 7, 7), "avatar_" + std::to_string(k))
        .SetRaycastTarget(false);
    engine::Button& pick = border.entity().AddComponent<engine::Button>();
    // k is captured by value, so each tile keeps its own number after the loop has moved on.
    pick.onClick.AddListener([sel, k] {
      if (AvatarsSel* p = sel.Get()) p->SelectAvatar(k);
    });
    AddAlias(ui, pick, "SelectAvatar");
  }
  engine::Button& close = ui.AddIconButton(
      card.entity(), "CloseButton", UiLayout::Inset(UiAnchor::TopRight, -20, -20, {76, 76}), "ability_close");
  // Closing only hides the panel. It neither saves nor reverts a picked avatar.
  close.onClick.AddListener([panelRef] { refs::Show(panelRef, false); });

  // The name dialog, over everything else; it opens by itself on the first run.
  engine::Image& box = AddModal(ui, out.canvas->entity(), "ChangenameBox", {640, 360}, "YOUR NAME");
  Entity& boxPanel = *box.entity().parent();
  Label(ui, box.entity(), "Prompt", UiLayout::At(UiAnchor::Top, {0, 60}, {560, 40}),
        "What shall the pride call you?", 28, kCream, engine::TextAlign::MiddleCenter, false);
  // The length limit comes from AvatarsSel, so the field and the profile share one number.
  engine::InputField& input =
      ui.AddInputField(box.entity(), "NameInput", UiLayout::At(UiAnchor::Top, {0, 120}, {480, 80}), "Guest",
                       AvatarsSel::kNameLimit);
  input.SetFontSize(36);
  profile.NameInput = &input;
  profile.ChangenameBox = &boxPanel;
  engine::Ref<Entity> boxRef(&boxPanel);
  engine::Image* badgeAvatar = out.badgeAvatar;
  engine::Text* badgeName = out.badgeName;
  // The badge belongs to the top bar, not to this dialog, so it is held through handles that are
  // checked at each save. Later changes to the fields of MenuUi are not seen.
  engine::Ref<engine::Image> avatarRef(badgeAvatar);
  engine::Ref<engine::Text> nameRef(badgeName);
  // Shared by the SAVE button and the Enter key, which each get a copy holding the same handles.
  // If the profile is gone, nothing happens and the box stays open.
  auto save = [sel, boxRef, avatarRef, nameRef] {
    AvatarsSel* p = sel.Get();
    if (!p) return;
    // Has to come before the badge is updated, because the badge text is read from playerName
    // afterwards.
    p->SaveName();
    refs::Show(boxRef, false);
    // The top bar's badge follows the saved profile at once.
    if (engine::Text* t = nameRef.Get()) t->SetText(p->playerName);
    // selectedAvatar is a static member, so it is read from the class and not through p. Text and
    // picture are checked apart, so one still updates if the other is gone.
    if (engine::Image* img = avatarRef.Get())
      img->SetSprite(engine::Sprites::Avatar(AvatarsSel::selectedAvatar));
  };
  // Closing without saving puts the field back to the saved name for the next opening.
  engine::Ref<engine::InputField> inputRef(&input);
  // Unlike save, this hides the box even when the profile or the field is gone, so the dialog can
  // still be dismissed.
  auto cancel = [sel, boxRef, inputRef] {
    AvatarsSel* p = sel.Get();
    engine::InputField* field = inputRef.Get();
    // Sets the text without raising the field's change event, so a revert is not taken for typing.
    if (p && field) field->SetTextWithoutNotify(p->playerName);
    refs::Show(boxRef, false);
  };
  AddPillButton(ui, box.entity(), "SaveName", UiLayout::At(UiAnchor::Bottom, {140, -30}, {240, 80}), "SAVE",
                "", kGreen, save);
  AddPillButton(ui, box.entity(), "CancelButton", UiLayout::At(UiAnchor::Bottom, {-140, -30}, {240, 80}),
                "CANCEL", "", kRed, cancel);
  // The keyboard: Enter saves, Escape closes as Cancel does.
  input.SetFocusOnEnable(true);
  // The submitted text is ignored: save takes no argument, so Enter and the button follow exactly
  // the same path.
  input.onSubmit.AddListener([save](const std::string&) { save(); });
  input.onCancel.AddListener([cancel](const std::string&) { cancel(); });
}

// The three notices share one place near the top and start hidden. RewardedVideo receives the
// entities and can switch them on, so showing two at once would stack them.
void BuildVideoNotices(engine::UiBuilder& ui, MenuUi& out, RewardedVideo& video) {
  // Capturing by reference is fine here because the lambda is called only inside this function and
  // is never stored.
  auto notice = [&](const char* name, const char* text, Color color) {
    engine::Image& card = AddCard(ui, out.canvas->entity(), name,
                                  UiLayout::At(UiAnchor::Top, {0, 120}, {600, 96}), Color::Hex(0x1B2233F8));
    // A notice is only something to read, so touches pass through it to the menu underneath.
    card.SetRaycastTarget(false);
    Label(ui, card.entity(), "Text", UiLayout::Stretch(16, 4, 16, 4), text, 34, color);
    card.entity().SetActive(false);
    return &card.entity();
  };
  video.Reward = notice("Reward", "+1000 COINS!", kGold);
  video.Skipped = notice("Skipped", "VIDEO SKIPPED", kCream);
  video.Failed = notice("Failed", "NO VIDEO RIGHT NOW", kCream);
}

// Uses a canvas of its own instead of the menu's, so it needs only MainMenu, which receives the
// screen, the bar's fill and the percent text.
void BuildMenuLoadingScreen(engine::UiBuilder& ui, MainMenu& menu) {
  engine::Canvas& canvas = ui.AddCanvas("LoadingCanvas", 50);
  Entity& screen = ui.AddNode(canvas.entity(), "LoadingScreen", UiLayout::Stretch());
  // Blocks every touch while the level loads.
  ui.AddPanel(screen, "Blocker", UiLayout::Stretch(), Color::Hex(0x000000FF), "");
  BuildSunsetBackdrop(ui, screen);
  BuildProwlLogo(ui, screen, 40.0f);
  const LoadingBarParts bar = BuildLoadingBar(ui, screen, 36.0f);
  menu.LoadingBarFillingImage = bar.fill;
  menu.LoadingScreenPercentText = bar.percent;
  menu.LoadingScreen = &screen;
  // Hidden only after its children are built. This switches off the screen node, blocker included,
  // while the canvas stays active.
  screen.SetActive(false);
}

}  // namespace scenes::menu
