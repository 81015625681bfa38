// TitleArt: the game's title picture, drawn with interface shapes so nothing has to be
// shipped: a savanna sunset (banded sky, a low sun, hills and acacias in silhouette), a
// lion standing on a rock against the sun, the "PROWL" logo, and the loading bar that
// the splash and the menu's loading screen share.
#pragma once

#include <string>

namespace engine {
class Entity;
class Image;
class Text;
class UiBuilder;
}  // namespace engine

namespace scenes {

// The sunset and the lion, filling `parent`.
void BuildSunsetBackdrop(engine::UiBuilder& ui, engine::Entity& parent);

// The logo centred `top` canvas units below the top of `parent`, `scale` 1 = full size.
void BuildProwlLogo(engine::UiBuilder& ui, engine::Entity& parent, float top, float scale = 1.0f);

struct LoadingBarParts {
  engine::Image* fill = nullptr;    // LoadingBarFillingImage, horizontal fill from the left
  engine::Text* percent = nullptr;  // LoadingScreenPercentText
};

// A rounded gold bar `bottom` units above the bottom of `parent`, with "LOADING" and the
// percentage beside it. The bar starts empty and the text at "0%".
LoadingBarParts BuildLoadingBar(engine::UiBuilder& ui, engine::Entity& parent, float bottom);

}  // namespace scenes
