/*
 * Assembles GLSL 3.30 sources as strings, one function per shader stage. The lit, sky and water
 * fragment stages put the shared shading text between the version line and their own code, so its
 * uniforms belong to those programs too; the other stages stand alone. Vertex and fragment stages
 * meet through their in and out names, so a change on one side must be made on the other. Designed
 * colours are squared into linear light and toneMap ends with a square root: 0.5 becomes 0.25 and,
 * at unit light, returns as 0.5.
 */
#include "platform/render/RenderShaders.h"

namespace engine::shaders {

namespace {

// GLSL accepts only comments and blank space before the version line, so each source starts with
// it.
const char* kVersion = "#version 330 core\n";

// Shared by every pass that shows the world: the same light, fog and tone curve, so
// the ground fades into the sky at the horizon without a seam.
const char* kShading = R"(
uniform vec3 uSunDir;        // towards the sun
uniform vec3 uSunColor;      // linear, times intensity
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec3 uFogColor;      // linear
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec2 uFog;           // start, end (metres)
uniform vec3 uCamPos;

// Gamma 2 instead of 2.2: a multiply instead of a power, which matters when every
// pixel is shaded on the CPU.
vec3 toLinear(vec3 c) { return c * c; }

vec3 fogTint(vec3 viewDir) {
  float s = max(dot(viewDir, uSunDir), 0.0);
  s = s * s;
  s = s * s * s;
  return mix(uFogColor, uFogColor * 0.55 + uSunColor * 0.35, s);
}

vec3 applyFog(vec3 color, vec3 worldPos) {
  vec3 d = worldPos - uCamPos;
  float dist = length(d);
  float f = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);
  f = f * (2.0 - f);
  // Ground haze: the low valleys are a little mistier than the hill tops.
  f = clamp(f + 0.10 * clamp(dist / uFog.y, 0.0, 1.0) * clamp(1.0 - (worldPos.y - uCamPos.y + 8.0) / 30.0, 0.0, 1.0), 0.0, 1.0);
  return mix(color, fogTint(d / max(dist, 1e-4)), f);
}

// Colours pass through as designed up to a knee; brighter light rolls off softly
// instead of clipping (sun glints, fire, the sun disc).
vec3 toneMap(vec3 x) {
  const float k = 0.72;
  vec3 over = max(x - k, 0.0) / (1.0 - k);
  vec3 c = min(x, vec3(k)) + (1.0 - k) * over / (1.0 + over);
  return sqrt(clamp(c, 0.0, 1.0));
}
)";

}  // namespace

// An instance brings its matrix as four column attributes, 3 to 6. The column lengths are the
// part's scale, so stripes keep their spacing when a part is stretched: a unit box scaled to 2
// along Y with 3 bands per metre runs from -3 to 3 before the waviness, six bands. With no band
// density the width is sent as -1, which tells the fragment stage to skip stripes.
std::string LitVertex() {
  return std::string(kVersion) + R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;    // rgb, emission
layout(location = 8) in vec4 iStripe;   // rgb, bands per metre
layout(location = 9) in vec4 iStripeP;  // width, axis, -, -
uniform mat4 uViewProj;
out vec3 vWorld;
flat out vec4 vColor;   // rgb, emission
flat out vec4 vStripe;  // rgb, band width (negative: none)
out float vStripeCoord;
void main() {
  mat4 M = mat4(iM0, iM1, iM2, iM3);
  vec4 w = M * vec4(aPos, 1.0);
  vec3 c0 = M[0].xyz, c1 = M[1].xyz, c2 = M[2].xyz;
  vColor = vec4(aColor * iColor.rgb, iColor.a);
  vStripe = vec4(iStripe.rgb, iStripe.a > 0.0 ? iStripeP.x : -1.0);
  vec3 lp = aPos * vec3(length(c0), length(c1), length(c2));
  int axis = int(iStripeP.y + 0.5);
  float along = axis == 0 ? lp.x : (axis == 1 ? lp.y : lp.z);
  float across = axis == 1 ? lp.x + lp.z : lp.y;
  // Slightly wavy bands read as painted stripes, not as a barcode.
  vStripeCoord = along * iStripe.a + 0.18 * sin(across * 11.0 + along * 2.0);
  vWorld = w.xyz;
  gl_Position = uViewProj * w;
}
)";
}

// Adds sun, wrapped sun, ambient and rim light, then mixes towards 1.6 times the albedo by the
// emission. Fog comes after that, so distant glowing parts still fade. Points outside the shadow
// box count as lit. The shadow bias grows from one uShadowTexel facing the sun to three at grazing
// angles, where a surface would most easily shadow itself. The wrapped light ends at ndl = -0.35.
std::string LitFragment(bool shadowed) {
  // Parts wholly outside the shadow box get the variant without the lookup: a software
  // rasteriser runs both sides of a branch, so only a separate program saves the tap.
  return std::string(kVersion) + (shadowed ? "#define SHADOWED 1\n" : "") + kShading + R"(
uniform sampler2DShadow uShadow;
uniform mat4 uLightViewProj;
uniform float uShadowTexel;
uniform float uAmbient;
in vec3 vWorld;
flat in vec4 vColor;
flat in vec4 vStripe;
in float vStripeCoord;
out vec4 fragColor;

// The facet's normal from how the position changes across the screen: meshes share
// their corners, yet every triangle shades flat. Turned to face the viewer, as every
// drawn face does (back faces are culled).
vec3 facetNormal() {
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  return dot(n, uCamPos - vWorld) < 0.0 ? -n : n;
}

#ifdef SHADOWED
float shadowAt(vec4 lp, float ndl) {
  vec3 p = lp.xyz / lp.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = uShadowTexel * (1.0 + 2.0 * (1.0 - ndl));
  // One filtered tap: the hardware blends the four nearest comparisons.
  return texture(uShadow, vec3(p.xy, p.z - bias));
}
#endif

void main() {
  vec3 base = vColor.rgb;
  if (vStripe.a >= 0.0) {
    float f = fract(vStripeCoord);
    float aa = fwidth(vStripeCoord) * 1.5;
    float band = smoothstep(vStripe.a + aa, vStripe.a, f) * smoothstep(0.0, aa, f);
    base = mix(base, vStripe.rgb, band);
  }
  vec3 albedo = toLinear(base);
  vec3 n = facetNormal();
  float ndl = dot(n, uSunDir);
  float lit = max(ndl, 0.0);
  // The light-space position is found per pixel: the vertex stage runs on one thread
  // in a software renderer, the pixels on all of them.
#ifdef SHADOWED
  float sh = lit > 0.0 ? shadowAt(uLightViewProj * vec4(vWorld, 1.0), lit) : 0.0;
#else
  float sh = lit > 0.0 ? 1.0 : 0.0;
#endif
  vec3 ambient = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5) * uAmbient;
  // A little light wraps past the terminator so the dark sides are not flat black.
  float wrap = clamp((ndl + 0.35) / 1.35, 0.0, 1.0) * 0.12;
  vec3 color = albedo * (uSunColor * (lit * sh + wrap) + ambient);
  vec3 viewDir = normalize(vWorld - uCamPos);
  float facing = 1.0 - max(dot(n, -viewDir), 0.0);
  float rim = facing * facing * facing * 0.12;
  color += albedo * uSunColor * rim * (0.3 + 0.7 * sh);
  color = mix(color, albedo * 1.6, vColor.a);
  color = applyFog(color, vWorld);
  fragColor = vec4(toneMap(color), 1.0);
}
)";
}

// Uses the same attribute locations as LitVertex, 0 for position and 3 to 6 for the matrix, so one
// vertex layout can feed both. Both must build the world position alike, or shadows part from
// their casters.
std::string ShadowVertex() {
  return std::string(kVersion) + R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uLightViewProj;
void main() {
  gl_Position = uLightViewProj * (mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0));
}
)";
}

// No colour is written; the rasteriser still produces depth, which is all a shadow map needs.
std::string ShadowFragment() { return std::string(kVersion) + "void main() {}\n"; }

// Covers the screen with one triangle and no vertex attributes: ids 0, 1, 2 give (-1, -1), (3,
// -1), (-1, 3). Far point minus near point gives the view direction without the camera position.
// Depth comes out as 1, the far plane, so a depth test against a buffer cleared to 1 must accept
// equal values.
std::string SkyVertex() {
  return std::string(kVersion) + R"(
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
  vec4 near = uInvViewProj * vec4(p, -1.0, 1.0);
  vDir = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";
}

// The square root makes the gradient quick near the horizon: at d.y = 0.25 it is already half way
// to the top colour. The horizon band fades to nothing at 1/6 above, and below the horizon the sky
// is plain fog tint, the same colour applyFog gives fully fogged ground in that direction.
std::string SkyFragment() {
  return std::string(kVersion) + kShading + R"(
in vec3 vDir;
out vec4 fragColor;
void main() {
  vec3 d = normalize(vDir);
  float up = clamp(d.y, 0.0, 1.0);
  vec3 sky = mix(uSkyHorizon, uSkyTop, sqrt(up));
  // The sun: a disc, a halo and a broad glow, from powers made by squaring (cheap on a
  // software rasteriser, where every sky pixel runs this).
  float s = max(dot(d, uSunDir), 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s32 = s8 * s8 * s8 * s8;
  float disc = smoothstep(0.9993, 0.9996, s);
  sky += uSunColor * (disc * 6.0 + s32 * s8 * 0.25 + s4 * s * 0.12);
  // The horizon band melts into the fog colour, as the far ground does.
  float band = 1.0 - clamp(abs(d.y) * 6.0, 0.0, 1.0);
  band *= band;
  sky = mix(sky, fogTint(d), band * 0.9);
  if (d.y < 0.0) sky = fogTint(d);
  fragColor = vec4(toneMap(sky), 1.0);
}
)";
}

// Moves a flat XZ grid up and down by at most 0.05. The wave depends on world position and time
// alone, so vertices at the same place stay together.
std::string WaterVertex() {
  return std::string(kVersion) + R"(
layout(location = 0) in vec2 aXZ;
uniform mat4 uViewProj;
uniform float uLevel;
uniform float uTime;
out vec3 vWorld;
void main() {
  float y = uLevel + 0.05 * sin(aXZ.x * 0.35 + uTime * 1.3) * cos(aXZ.y * 0.27 + uTime * 0.9);
  vWorld = vec3(aXZ.x, y, aXZ.y);
  gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";
}

// Depth is the still level minus the sampled ground, ignoring the small waves; the body colour is
// fully deep from 2.5 m. uHeightRect maps world to texture: origin -100 and 1/size 0.005 put x = 0
// at 0.5. Colour is not multiplied by alpha, unlike the particle output, so the blend must use
// source alpha.
std::string WaterFragment() {
  return std::string(kVersion) + kShading + R"(
uniform sampler2D uHeights;   // terrain heights, red channel, metres
uniform vec4 uHeightRect;     // origin x, origin z, 1/size x, 1/size z
uniform float uLevel;
uniform float uTime;
uniform vec3 uWaterColor;
in vec3 vWorld;
out vec4 fragColor;
void main() {
  vec2 uv = (vWorld.xz - uHeightRect.xy) * uHeightRect.zw;
  float ground = texture(uHeights, uv).r;
  float depth = uLevel - ground;

  vec2 p = vWorld.xz;
  // Two crossing ripple trains for the surface normal.
  vec2 g = vec2(cos(p.x * 1.7 + p.y * 0.6 + uTime * 1.9), cos(p.y * 1.9 - p.x * 0.4 + uTime * 1.6)) * 0.08 +
           vec2(cos(p.x * 4.1 - p.y * 2.3 + uTime * 3.1), cos(p.y * 3.7 + p.x * 1.9 - uTime * 2.7)) * 0.03;
  vec3 n = normalize(vec3(-g.x, 1.0, -g.y));
  vec3 viewDir = normalize(vWorld - uCamPos);
  float fres = 0.04 + 0.96 * pow(1.0 - max(dot(-viewDir, n), 0.0), 5.0);
  vec3 deep = toLinear(uWaterColor) * 0.45;
  vec3 shallow = toLinear(uWaterColor * vec3(1.1, 1.25, 1.05)) * 0.9;
  vec3 body = mix(shallow, deep, clamp(depth / 2.5, 0.0, 1.0));
  body *= uSunColor * max(uSunDir.y, 0.2) + uAmbSky * 0.5;
  vec3 sky = mix(uSkyHorizon, uSkyTop, 0.4);
  vec3 color = mix(body, toLinear(sky), fres * 0.8);
  vec3 h = normalize(uSunDir - viewDir);
  color += uSunColor * pow(max(dot(n, h), 0.0), 180.0) * 2.0;
  float foam = smoothstep(0.25, 0.0, depth) * (0.6 + 0.4 * sin(uTime * 2.0 + p.x * 3.0 + p.y * 2.0));
  color = mix(color, vec3(0.9, 0.92, 0.9) * (uSunColor * 0.6 + uAmbSky * 0.4), foam * 0.7);
  float alpha = clamp(0.55 + depth * 0.35 + fres * 0.3, 0.0, 0.93);
  alpha = max(alpha * smoothstep(-0.02, 0.08, depth), foam * 0.8);
  color = applyFog(color, vWorld);
  // Dry ground under the grid is left untouched by a zero alpha rather than a discard:
  // without a discard the rasteriser tests depth before shading, so hidden water is free.
  if (depth <= -0.02) alpha = 0.0;
  fragColor = vec4(toneMap(color), alpha);
}
)";
}

// Spans the quad with the camera's right and up vectors, so it faces the view. Corners run from -1
// to 1 and are halved, so a size of 2 reaches 1 to each side. vUv stays unrotated, since the
// fragment stage uses only its length.
std::string ParticleVertex() {
  return std::string(kVersion) + R"(
layout(location = 0) in vec2 aCorner;   // -1..1
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in float iRotation;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  float c = cos(iRotation), s = sin(iRotation);
  vec2 r = vec2(aCorner.x * c - aCorner.y * s, aCorner.x * s + aCorner.y * c);
  vec3 w = iPosSize.xyz + (uCamRight * r.x + uCamUp * r.y) * iPosSize.w * 0.5;
  vUv = aCorner;
  vColor = iColor;
  vWorld = w;
  gl_Position = uViewProj * vec4(w, 1.0);
}
)";
}

// Both modes need a blend of one and one minus source alpha. At the centre of an additive particle
// with alpha 1 and no fog, colour is scaled by 1.6 and 0.88 of the background is hidden. Fog fades
// particles out instead of tinting them: with fog from 100 to 500, one 300 away keeps half its
// weight.
std::string ParticleFragment() {
  return std::string(kVersion) + R"(
uniform int uAdditive;
uniform vec3 uCamPos;
uniform vec2 uFog;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
void main() {
  float r = length(vUv);
  if (r > 1.0) discard;
  float a = pow(1.0 - r, 1.6);
  float core = pow(max(1.0 - r * 1.8, 0.0), 2.0);
  float fade = 1.0 - clamp((length(vWorld - uCamPos) - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);
  // Premultiplied output: glowing effects add light but also hide part of what is
  // behind them, so flames stay orange over a bright sky instead of washing white.
  if (uAdditive == 1) {
    float w = (a + core * 0.6) * vColor.a * fade;
    fragColor = vec4(vColor.rgb * w, w * 0.55);
  } else {
    float w = vColor.a * smoothstep(1.0, 0.6, r) * fade;
    fragColor = vec4(vColor.rgb * w, w);
  }
}
)";
}

// Takes pixels with the origin at the top left: on an 800 x 600 screen (0, 0) becomes (-1, 1) and
// (800, 600) becomes (1, -1). If the driver holds a quarter of the rows, uRowsScale is 4 and a v
// of 0.1 samples at 0.4.
std::string UiVertex() {
  return std::string(kVersion) + R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform float uRowsScale;  // full height / rows the driver holds (a power of two: exact)
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = vec2(aUv.x, aUv.y * uRowsScale);
  vColor = aColor;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";
}

std::string UiFragment() {
  return std::string(kVersion) + R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";
}

// For drawing without a texture. vUv is declared but not read, so the inputs still match UiVertex.
std::string UiPlainFragment() {
  return std::string(kVersion) + R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";
}

}  // namespace engine::shaders
