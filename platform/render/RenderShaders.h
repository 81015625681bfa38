// GLSL sources of the renderer's passes (GLSL 3.30 core).
#pragma once

#include <string>

namespace engine::shaders {

// Lit, fogged, shadowed surfaces: terrain, scenery and creature parts (instanced).
std::string LitVertex();
std::string LitFragment();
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

}  // namespace engine::shaders
