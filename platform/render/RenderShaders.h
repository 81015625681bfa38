// GLSL sources of the renderer's passes (GLSL 3.30 core).
#pragma once

#include <string>

namespace engine::shaders {

// Lit, fogged surfaces: terrain, scenery and creature parts (instanced); `shadowed`
// adds the shadow-map lookup.
std::string LitVertex();
std::string LitFragment(bool shadowed);
// Depth only, from the sun.
std::string ShadowVertex();
std::string ShadowFragment();
std::string SkyVertex();
std::string SkyFragment();
std::string WaterVertex();
std::string WaterFragment();
std::string ParticleVertex();
std::string ParticleFragment();
std::string UiVertex();
std::string UiFragment();
// Plain colour: commands without a texture skip the fetch.
std::string UiPlainFragment();

}  // namespace engine::shaders
