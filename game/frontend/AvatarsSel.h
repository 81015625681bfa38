// AvatarsSel: the player profile panel and name dialog (name and avatar picture).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
class InputField;
class Text;
struct Sprite;
}  // namespace engine

class AvatarsSel : public engine::Component {
 public:
  engine::Ref<engine::Entity> ChangenameBox;
  std::vector<const engine::Sprite*> Avatars;
  std::vector<engine::Ref<engine::Image>> avatarBorders;
  static int selectedAvatar;  // index of the chosen profile picture
  // The longest name kept, in characters: the dialog takes no more, and a longer one
  // read back from the store (written by an older build or by hand) is cut to it.
  static constexpr int kNameLimit = 40;
  static std::string ClipName(std::string_view name);
  engine::Ref<engine::InputField> NameInput;
  std::string playerName;
  engine::Ref<engine::Image> profileImage1;
  engine::Ref<engine::Text> nameText1;

  void SelectAvatar(int id);
  void SaveName();
  void ChangeName();
  void LoadStats();

  void Start() override;
  void Fields(engine::FieldList& f) override;
};
