/*
 * Turns a scene's cameras and drawables into OpenGL draw calls in two steps. prepare() culls,
 * sorts and stores one Pass per camera it keeps, along with the size, environment and time step of
 * the frame; draw() then replays those passes in order, so prepare() has to come first. A pass
 * goes opaque items, sky, blended items, post effects, and each stage leans on the depth left by
 * the ones before. The picture is built in sceneFbo_, which is either 0, the screen itself, or a
 * multisampled framebuffer that draw() resolves onto the screen.
 */
#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glad/gl.h>
#include <glm/gtc/constants.hpp>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/ground_occluder.h"
#include "engine/render/post_effect.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Shared by all surface variants; the #defines chosen in ensureReady() select the branches, and
// the fragment shader must be built with the same set so that the in and out variables match.
// Linear fog from 10 to 110 gives (60 - 10) / 100 = 0.5 at distance 60, and the 1e-4 floor keeps
// equal start and end from dividing by zero. Ambient light is weighted by the normal: 1.0 facing
// up, 0.8 sideways, 0.6 facing down.
const char* kSurfaceVertex = R"(#version 300 es
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProj;
uniform vec4 u_color;
uniform float u_vertexColors;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
uniform vec3 u_ambient;
uniform vec3 u_cameraPos;
uniform int u_fogMode;      // 0 off, 1 linear, 2 exp, 3 exp squared
uniform vec3 u_fogParams;   // start, end, density
uniform float u_fogOn;
uniform vec3 u_fogColor;
uniform float u_additive;
#ifdef FACETED
flat out vec4 v_color;  // the face's, from its last vertex
#else
out vec4 v_color;
#endif
out vec2 v_uv;
#if defined(TEXTURED) || defined(FACETED)
out float v_fog;
#endif
float fogAmount(float d) {
  if (u_fogMode == 1) return clamp((d - u_fogParams.x) / max(u_fogParams.y - u_fogParams.x, 1e-4), 0.0, 1.0);
  if (u_fogMode == 2) return 1.0 - exp(-u_fogParams.z * d);
  if (u_fogMode == 3) { float k = u_fogParams.z * d; return 1.0 - exp(-k * k); }
  return 0.0;
}
void main() {
  vec4 world = u_model * vec4(a_pos, 1.0);
  // Fog per vertex: over a triangle it changes nearly linearly, and the
  // software rasterisers of small devices pay per pixel.
  float fog = fogAmount(length(world.xyz - u_cameraPos)) * u_fogOn;
  vec4 c = u_color * mix(vec4(1.0), a_color, u_vertexColors);
#ifdef LIT
  // One normal per face: the light is the same over the face, so it is done here.
  vec3 n = normalize(u_normalMatrix * a_normal);
  float sun = max(dot(n, u_sunDir), 0.0);
  float sky = 0.5 + 0.5 * n.y;
  c.rgb *= u_ambient * mix(0.6, 1.0, sky) + u_sunColor * sun;
#endif
#if defined(TEXTURED) || defined(FACETED)
  v_fog = fog;  // applied per pixel, to the texture's colour or the face's
#else
  // A colour that does not change over the face mixes with the fog the same
  // here as per pixel, and leaves the fragment shader nothing to do.
  if (u_additive > 0.5) c.a *= 1.0 - fog;  // glows fade into the haze
  else c.rgb = mix(c.rgb, u_fogColor, fog);
#endif
  v_color = c;
  v_uv = vec2(a_uv.x, 1.0 - a_uv.y);  // uv origin bottom left, image rows top down
  gl_Position = u_viewProj * world;
}
)";

// SOFT_DISC fades with the squared distance from the quad's centre: 1 in the middle, (1 - 0.25)^2
// = 0.5625 halfway out, 0 from the rim on, so the corners of the quad stay invisible. drawItems()
// does not combine SOFT_DISC with TEXTURED: a soft disc wins over a texture.
const char* kSurfaceFragment = R"(#version 300 es
precision mediump float;
#ifdef FACETED
flat in vec4 v_color;
in float v_fog;
uniform highp vec3 u_fogColor;  // shared with the vertex shader, so as precise
#else
in vec4 v_color;
#endif
#ifdef SOFT_DISC
in vec2 v_uv;
#endif
#ifdef TEXTURED
in vec2 v_uv;
in float v_fog;
uniform sampler2D u_tex;
uniform highp vec3 u_fogColor;  // shared with the vertex shader, so as precise
uniform highp float u_additive;
#endif
out vec4 o_color;
void main() {
#ifdef TEXTURED
  vec4 c = v_color * texture(u_tex, v_uv);
  if (u_additive > 0.5) c.a *= 1.0 - v_fog;
  else c.rgb = mix(c.rgb, u_fogColor, v_fog);
  o_color = c;
#elif defined(FACETED)
  o_color = vec4(mix(v_color.rgb, u_fogColor, v_fog), v_color.a);
#elif defined(SOFT_DISC)
  vec2 d = v_uv * 2.0 - 1.0;
  float fall = clamp(1.0 - dot(d, d), 0.0, 1.0);
  o_color = vec4(v_color.rgb, v_color.a * fall * fall);
#else
  o_color = v_color;
#endif
}
)";

// The sky is a dome around the camera at the far plane, its colours worked
// out per vertex: the fragment shader only passes them on, so the many pixels
// of sky cost little. The sun's disc and glow are a small patch of their own
// on top. Triangles cost a software rasteriser dearly too, so there are few:
// around the dome only the wide halo changes, slowly; rings crowd near the
// horizon, where the gradient bends fastest; below -19.5 degrees the ground
// colour is flat. Over a closed floor the dome stops where the floor leaves
// the view (its lowest ring raised to there, the bands under it not drawn),
// and round it no lower than the nearer ground's horizon in each column's
// directions: under the ground the sky would only fail the depth test, at a
// cost.
constexpr int kSkySegments = 16;
// Ring elevations in degrees, ground (-90) to zenith.
constexpr float kSkyRings[] = {-90, -19.5f, -12, -7, -4, -2, -1, -0.4f, 0, 0.3f, 0.8f, 1.5f,
                               2.5f, 4, 6, 9, 13, 18, 25, 34, 45, 58, 72, 90};
// A band is the strip between two neighbouring rings, so the 24 rings make 23 bands.
constexpr int kSkyBands = static_cast<int>(std::size(kSkyRings)) - 1;

// Writes the segment count and ring table into the shader as #defines, so the dome built on the
// GPU and the band choice in drawSky() work from the same numbers.
std::string skyDefines() {
  std::ostringstream out;
  out << "#define SKY_SEGMENTS " << kSkySegments << "\n#define SKY_RINGS float[](";
  // showpoint makes 0 print as 0.00000 and -90 as -90.0000. Without the point they would be
  // integer literals, which GLSL ES does not convert to float by itself.
  for (std::size_t i = 0; i < std::size(kSkyRings); ++i) out << (i ? ", " : "") << std::showpoint << kSkyRings[i];
  out << ")\n";
  return out.str();
}

// Builds the dome from gl_VertexID alone, six vertices per quad and 16 quads per band. Vertex 100
// is corner 4 of quad 16, so band 1, segment 0; that corner takes the band's upper ring (-12
// degrees) and column 1 (22.5 degrees round). Column 16 reads the limit of column 0, otherwise the
// dome would tear at the seam. Writing w into z puts the depth at exactly 1 after the division,
// which passes the GL_LEQUAL test where nothing has been drawn.
const char* kSkyVertex = R"(#version 300 es
const int kSegments = SKY_SEGMENTS;
const float kRings[] = SKY_RINGS;
const int kBandCorner[6] = int[](0, 0, 1, 0, 1, 1);
const int kSegmentCorner[6] = int[](0, 1, 1, 0, 1, 0);
uniform mat4 u_viewRotationProj;  // projection times the view's rotation alone
uniform float u_lowest[kSegments];  // radians, per column: the dome reaches no further down
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
uniform float u_sunDisc;
out vec3 v_color;
void main() {
  int quad = gl_VertexID / 6, corner = gl_VertexID - quad * 6;
  int band = quad / kSegments, segment = quad - band * kSegments;
  int column = segment + kSegmentCorner[corner];
  float elevation = max(radians(kRings[band + kBandCorner[corner]]), u_lowest[column == kSegments ? 0 : column]);
  float azimuth = float(column) * (6.2831853 / float(kSegments));
  vec3 dir = vec3(cos(elevation) * cos(azimuth), sin(elevation), cos(elevation) * sin(azimuth));
  float y = dir.y;
  vec3 c = y >= 0.0 ? mix(u_horizon, u_top, sqrt(y)) : mix(u_horizon, u_ground, pow(min(-y * 3.0, 1.0), 0.7));
  float s = max(dot(dir, u_sunDir), 0.0);
  float s2 = s * s;
  c += u_sunColor * u_sunDisc * (s2 * s2 * s2 * 0.08);  // the wide halo
  v_color = c;
  gl_Position = (u_viewRotationProj * vec4(dir, 1.0)).xyww;  // at the far plane
}
)";

const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in vec3 v_color;
out vec4 o_color;
void main() { o_color = vec4(v_color, 1.0); }
)";

// The sun's disc and glow, added over the sky on a square around the sun
// just large enough for the glow to fade out.
const char* kSunVertex = R"(#version 300 es
uniform mat4 u_viewRotationProj;
uniform vec3 u_sunDir;
uniform float u_reach;  // tangent of the glow's radius
out vec3 v_ray;
void main() {
  vec2 p = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
  vec3 side = normalize(cross(abs(u_sunDir.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0), u_sunDir));
  vec3 up = cross(u_sunDir, side);
  v_ray = u_sunDir + (side * p.x + up * p.y) * u_reach;
  gl_Position = (u_viewRotationProj * vec4(v_ray, 1.0)).xyww;
}
)";

// s64 starts as s^16, and the two squarings take it to s^32 and then s^64. The disc is where the
// cosine reaches 0.9996, about 1.6 degrees from the sun's centre. The ray is normalised per pixel
// because interpolation across the square changes its length.
const char* kSunFragment = R"(#version 300 es
precision highp float;
in vec3 v_ray;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
out vec4 o_color;
void main() {
  float s = max(dot(normalize(v_ray), u_sunDir), 0.0);
  // Powers by squaring (cheaper than pow).
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s64 = s8 * s8;
  s64 *= s64;
  s64 *= s64;
  o_color = vec4(u_sunColor * (step(0.9996, s) * 1.5 + s64 * 0.35), 1.0);
}
)";

// Where the glow is under half a step of an 8-bit colour: s^64 * 0.35 < 0.002 at 20 degrees.
constexpr float kSunReachDegrees = 20.0f;

// Always a unit vector, as the dot products in the shaders need; a direction of almost no length
// becomes straight up instead of being divided by nearly zero.
glm::vec3 sunDirection(const Environment& env) {
  const float len = glm::length(env.sunDirection);
  return len > 1e-6f ? env.sunDirection / len : glm::vec3(0.0f, 1.0f, 0.0f);
}

// Takes a snapshot of the camera for one pass, so culling, sorting and drawing all use the same
// matrices. The projection stands on the left because GLM multiplies column vectors: the view is
// applied first.
ViewInfo viewOf(const Camera& cam, int width, int height) {
  ViewInfo v;
  const Transform& t = cam.transform();
  v.position = t.position();
  v.forward = t.forward();
  v.right = t.right();
  v.up = t.up();
  v.view = cam.viewMatrix();
  v.projection = cam.projectionMatrix();
  v.viewProjection = v.projection * v.view;
  v.width = width;
  v.height = height;
  return v;
}

}  // namespace

// Sets the flag that the destructor checks before it touches GL. The renderer's own shaders and
// buffers wait for the first draw(), see ensureReady().
GlRenderer::GlRenderer() { Texture::setGlAvailable(true); }

// The targets and the streamed buffers come into being only after ensureReady() has succeeded, so
// without ready_ there is nothing here to delete. With GL marked unavailable no GL call may be
// made.
GlRenderer::~GlRenderer() {
  if (!Texture::glAvailable() || !ready_) return;
  releaseTargets();
  releaseMultisampled();
  streamed_.destroy();
}

// Runs its work once and remembers the outcome either way: after a failure failed_ keeps later
// frames from compiling again and from repeating the error.
bool GlRenderer::ensureReady() {
  if (ready_ || failed_) return ready_;
  bool ok = true;
  // The variant number is a set of bits: 1 lit, 2 textured, 4 soft disc, so 3 is lit and textured.
  // From kFacetedVariant on, the defines are replaced and only bit 1 still counts, so
  // kFacetedVariant has to be even. drawItems() computes the same numbers; change both together.
  for (int variant = 0; variant < kSurfaceVariants; ++variant) {
    std::string defines;
    if (variant & 1) defines += "#define LIT\n";
    if (variant & 2) defines += "#define TEXTURED\n";
    if (variant & 4) defines += "#define SOFT_DISC\n";
    if (variant >= kFacetedVariant) defines = variant & 1 ? "#define LIT\n#define FACETED\n" : "#define FACETED\n";
    // The build stands before "&& ok" so that the remaining programs are still tried after one has
    // failed.
    ok = surface_[variant].build("surface", kSurfaceVertex, kSurfaceFragment, defines) && ok;
  }
  ok = sky_.build("sky", kSkyVertex, kSkyFragment, skyDefines()) && ok;
  ok = sun_.build("sun", kSunVertex, kSunFragment) && ok;
  if (!ok) {
    failed_ = true;
    log::error("render: shaders did not build; only clearing the screen from now on");
    return false;
  }
  // Looks the per-item uniforms up once, since drawItems() sets them for item after item. Each
  // variant is a program of its own, with its own locations and its own remembered values.
  for (int variant = 0; variant < kSurfaceVariants; ++variant) {
    ShaderProgram& p = surface_[variant];
    ItemUniforms& u = itemUniforms_[variant];
    u.model = p.location("u_model");
    u.normalMatrix = p.location("u_normalMatrix");
    u.color = p.location("u_color");
    u.vertexColors = p.location("u_vertexColors");
    u.fogOn = p.location("u_fogOn");
    u.additive = p.location("u_additive");
  }
  streamed_.create();
  glBindVertexArray(0);
  ready_ = true;
  return true;
}

// Zeroes the handles and the size as well, so a second call does nothing and the next
// ensureTargets() builds anew.
void GlRenderer::releaseTargets() {
  for (Target& t : targets_) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    t = {};
  }
  if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
  depthBuffer_ = 0;
  targetWidth_ = targetHeight_ = 0;
}

// Keeps the offscreen targets that post effects read and write, rebuilding them only when the size
// changes. All of them share one depth buffer: the scene is drawn into the first, and the effects
// then go back and forth between the colour textures.
void GlRenderer::ensureTargets(int width, int height) {
  if (targets_[0].fbo && targetWidth_ == width && targetHeight_ == height) return;
  releaseTargets();
  glGenRenderbuffers(1, &depthBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  for (Target& t : targets_) {
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps. These textures have a single level and would
    // count as incomplete without this line.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // An effect that samples past the border gets the edge pixel again instead of the opposite
    // side of the picture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      log::error("render: offscreen target ", width, "x", height, " is incomplete");
  }
  // Stored even when a target was incomplete, so the error is logged once per size and not in each
  // frame.
  targetWidth_ = width;
  targetHeight_ = height;
}

// Needs a current GL context; without one glGetString gives null and the answer is false. The
// names are searched for inside the string because drivers add details, as llvmpipe does with its
// LLVM version.
bool GlRenderer::softwareRasteriser() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return false;
  const std::string renderer(name);
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
    if (renderer.find(software) != std::string::npos) return true;
  return false;
}

// Only notes the wish; the next draw() acts on it through ensureMultisampled(). Values of 1 or
// less turn anti-aliasing off.
void GlRenderer::setMsaaSamples(int samples) { msaaRequested_ = samples; }

namespace {

// The colour format of the screen's framebuffer: a multisampled picture is
// resolved onto it by a blit, which needs the same format on both sides.
GLenum screenColourFormat() {
  // The query is about the bound framebuffer, so the screen has to be bound first. It stays bound
  // on return, and the caller binds its own afterwards.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A failed query leaves these values as they are, so if neither attachment name is accepted the
  // result is GL_RGBA8.
  GLint red = 8, green = 8, alpha = 8;
  // OpenGL ES names the screen's colour GL_BACK, desktop OpenGL GL_BACK_LEFT.
  for (GLenum attachment : {GLenum(GL_BACK), GLenum(GL_BACK_LEFT)}) {
    // Empties the error flags left by earlier calls, so that the check below speaks only of this
    // attachment name.
    while (glGetError() != GL_NO_ERROR) {
    }
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, &red);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE, &green);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    if (glGetError() == GL_NO_ERROR) break;
  }
  if (red == 5 && green == 6) return GL_RGB565;
  return alpha > 0 ? GL_RGBA8 : GL_RGB8;
}

}  // namespace

// Resets the whole record, sample count and size included, so the next ensureMultisampled() does
// not take it for a match.
void GlRenderer::releaseMultisampled() {
  if (multisampled_.fbo) glDeleteFramebuffers(1, &multisampled_.fbo);
  if (multisampled_.color) glDeleteRenderbuffers(1, &multisampled_.color);
  if (multisampled_.depth) glDeleteRenderbuffers(1, &multisampled_.depth);
  multisampled_ = {};
}

// Returns the framebuffer to draw the 3D view into, or 0 for the screen itself. The count is the
// largest power of two within both the request and the driver's limit: 6 asked for with a limit of
// 8 gives 4, and 1 asked for gives 0, meaning off.
unsigned GlRenderer::ensureMultisampled(int width, int height) {
  int samples = 0;
  if (msaaRequested_ > 1) {
    int most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    for (int s = 2; s <= std::min(msaaRequested_, most); s *= 2) samples = s;  // a power of two the driver has
  }
  Multisampled& m = multisampled_;
  // Also the way out when anti-aliasing is off or has failed at this size: the record then matches
  // and its fbo is 0.
  if (samples == m.samples && width == m.width && height == m.height) return m.fbo;
  releaseMultisampled();
  m.samples = samples;
  m.width = width;
  m.height = height;
  if (samples < 2) return 0;
  glGenRenderbuffers(1, &m.color);
  glBindRenderbuffer(GL_RENDERBUFFER, m.color);
  // screenColourFormat() changes the framebuffer binding but not the renderbuffer binding, so
  // m.color is still the one that receives this storage.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, screenColourFormat(), width, height);
  glGenRenderbuffers(1, &m.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, m.depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &m.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m.color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    log::warn("render: ", samples, "x anti-aliasing is not available at ", width, "x", height, "; drawing without");
    // This clears m too, which is why the count and size are written again after it.
    releaseMultisampled();
    m.samples = samples;  // do not try again until the size or the setting changes
    m.width = width;
    m.height = height;
    return 0;
  }
  log::info("render: ", samples, "x multisampled anti-aliasing");
  return m.fbo;
}

// Fills passes_ for the next draw(). Cameras are taken in the order given, later ones drawing over
// earlier ones. The passes keep pointers to cameras, effects and materials, so these have to stay
// alive until draw() is done.
void GlRenderer::prepare(Engine& engine, const std::vector<Camera*>& cameras, const std::vector<Drawable>& drawables,
                         RenderStats& stats) {
  // At least 1 by 1, so the viewport and the targets have a valid size even if the platform
  // reports 0.
  width_ = std::max(1, engine.platform().screenWidth());
  height_ = std::max(1, engine.platform().screenHeight());
  dt_ = engine.time().deltaTime;
  env_ = SceneEnvironment::of(engine.scene());
  // A camera that clears the colour paints over all the cameras before it, so
  // drawing starts with the last such camera (a cockpit view over the chase view).
  auto clearsColour = [](const Camera* c) { return c->clear == ClearMode::Sky || c->clear == ClearMode::SolidColor; };
  // With cameras clearing Sky, DepthOnly, SolidColor, DepthOnly, this ends at the third and two
  // passes are prepared. If no camera clears the colour it stays at the first one and all are
  // drawn.
  auto first = cameras.begin();
  for (auto it = cameras.begin(); it != cameras.end(); ++it)
    if (clearsColour(*it)) first = it;
  // The end check comes first because an empty list has no camera to look at. When this is false,
  // draw() clears the screen itself.
  firstClears_ = first != cameras.end() && clearsColour(*first);
  grounds_.clear();
  for (const GroundOccluder* g : engine.scene().findComponents<GroundOccluder>())
    if (g->isActiveAndEnabled() && g->usable()) grounds_.push_back(g);
  // Only the count goes back to zero. The Pass objects stay, and their vectors keep their memory
  // from frame to frame.
  passCount_ = 0;
  for (auto it = first; it != cameras.end(); ++it) preparePass(**it, drawables, stats);
}

// Works out all that one camera will draw: frustum test, then the ground's horizon, then
// collection and sorting. Renderers are asked to collect only if their box passes both tests.
void GlRenderer::preparePass(Camera& cam, const std::vector<Drawable>& drawables, RenderStats& stats) {
  // Growing passes_ can move its elements, so the reference is taken after this line and must not
  // be kept for the next camera.
  if (passes_.size() <= passCount_) passes_.emplace_back();
  Pass& pass = passes_[passCount_++];
  pass.camera = &cam;
  pass.effects.clear();
  for (PostEffect* e : cam.gameObject().getComponents<PostEffect>())
    if (e->isActiveAndEnabled() && e->changesPicture()) pass.effects.push_back(e);
  pass.view = viewOf(cam, width_, height_);
  pass.skyLowest = skyLowestElevation(env_, pass.view.position, cam.nearClip, cam.farClip);
  const ViewInfo& view = pass.view;

  const Frustum frustum(view.viewProjection);
  pass.queue.clear();
  seen_.clear();
  for (const Drawable& d : drawables)
    if (frustum.intersects(d.box)) seen_.push_back({d.renderer, d.box, HorizonCuller::distanceAlongGround(view.position, d.box)});
  // What the ground hides is left out; the horizon is asked nearest first.
  HorizonCuller& horizon = horizon_;
  // Has to be reset for each camera, since what the ground hides depends on where the view stands.
  horizon.reset(view.position, grounds_);
  if (horizon.active())
    std::stable_sort(seen_.begin(), seen_.end(), [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
  // Items found hidden are counted and skipped before collect(), so they add neither geometry nor
  // draw items to the queue.
  for (const Seen& s : seen_) {
    if (horizon.active() && horizon.hides(s.box)) {
      ++stats.hiddenByGround;
      continue;
    }
    s.renderer->collect(pass.queue, view, s.box);
  }

  // These lists hold pointers into the queue's items, so they are filled only after the last
  // collect(); adding to the queue later could move the items away.
  pass.opaque.clear();
  pass.transparent.clear();
  for (const DrawItem& item : pass.queue.items())
    (isBlended(*item.material) ? pass.transparent : pass.opaque).push_back(&item);
  // Opaque: near to far, so what is in front hides the rest before it is
  // shaded (pixels cost far more than state changes); blended: far to near.
  std::stable_sort(pass.opaque.begin(), pass.opaque.end(),
                   [](const DrawItem* a, const DrawItem* b) { return a->distance < b->distance; });
  // The sort is stable, so blended items at equal distance keep the order they were collected in
  // and do not swap from one frame to the next.
  std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                   [](const DrawItem* a, const DrawItem* b) { return a->distance > b->distance; });

  // An empty list tells drawPass() to draw no sky, as for cameras that do not clear to it.
  pass.skyColumns.clear();
  if (cam.clear == ClearMode::Sky) {
    // The ground's horizon in each direction, of what lies well inside the far plane.
    skyGround_.clear();
    // Without an active horizon skyGround_ stays empty, and the floor's limit in skyLowest is what
    // remains to bound the columns.
    if (horizon.active()) horizon.groundWithin(cam.farClip * 0.9f, skyGround_);
    pass.skyColumns = skyColumnsLowest(skyGround_, kSkySegments, pass.skyLowest);
  }
}

// Replays the passes that prepare() stored. If the shaders did not build, it still clears the
// screen to black and then stops.
void GlRenderer::draw(RenderStats& stats) {
  const bool ready = ensureReady();
  // With anti-aliasing the 3D view is drawn multisampled and resolved onto the
  // screen at the end; what is drawn after it (the GUI) needs none.
  sceneFbo_ = ready ? ensureMultisampled(width_, height_) : 0;
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glViewport(0, 0, width_, height_);
  // glClear obeys the depth mask; with writing off, the old depth would survive the clear.
  glDepthMask(GL_TRUE);
  if (!firstClears_ || !ready) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (!ready) return;
  for (std::size_t i = 0; i < passCount_; ++i) drawPass(passes_[i], stats);
  if (sceneFbo_) {
    // The blit averages each pixel's samples. OpenGL ES asks for equal rectangles when the source
    // is multisampled, so no scaling can be done here. Depth is not copied.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindVertexArray(0);
  checkErrors("frame");
}

// use() comes first because uniforms go to the program in use. The fog mode is passed as a number,
// so the order of its enumerators has to match the 0 to 3 tested in the vertex shader. Texture
// unit 0 is the one drawItems() binds to.
void GlRenderer::setFrameUniforms(ShaderProgram& p, const ViewInfo& view, const Environment& env) {
  p.use();
  p.set("u_viewProj", view.viewProjection);
  p.set("u_cameraPos", view.position);
  p.set("u_sunDir", sunDirection(env));
  p.set("u_sunColor", env.sunColor);
  p.set("u_ambient", env.ambient);
  p.set("u_fogMode", static_cast<int>(env.fogMode));
  p.set("u_fogParams", glm::vec3(env.fogStart, env.fogEnd, env.fogDensity));
  p.set("u_fogColor", env.fogColor);
  p.set("u_tex", 0);
}

// Draws one camera. With post effects the scene goes into targets_[0] and reaches sceneFbo_
// through the last effect; without them it is drawn there directly.
void GlRenderer::drawPass(Pass& pass, RenderStats& stats) {
  const Camera& cam = *pass.camera;
  const int width = width_, height = height_;
  if (!pass.effects.empty()) {
    ensureTargets(width, height);
    if (cam.clear == ClearMode::DepthOnly || cam.clear == ClearMode::Nothing) {
      // Draws over the cameras before it: start from what they left on screen.
      glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targets_[0].fbo);
      glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, targets_[0].fbo);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  }
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  switch (cam.clear) {
    case ClearMode::Sky:
      // The sky dome closes round the camera and paints every pixel nothing
      // else covers, so clearing the colour too would write the screen twice.
      // A dome cut off above a closed floor or the ground leaves their pixels
      // to them; should any be missed (a camera inside a hill), they show the
      // haze rather than an old frame.
      if (pass.skyLowest > -glm::half_pi<float>() || !grounds_.empty()) {
        glClearColor(env_.fogColor.r, env_.fogColor.g, env_.fogColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      } else {
        glClear(GL_DEPTH_BUFFER_BIT);
      }
      break;
    case ClearMode::SolidColor:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    // Keeps the colour of the cameras before it, while the fresh depth lets this view cover them
    // whatever their distance.
    case ClearMode::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case ClearMode::Nothing:
      if (!pass.effects.empty()) glClear(GL_DEPTH_BUFFER_BIT);  // the screen's depth does not carry over
      break;
  }

  // Comes before both drawItems() calls, which read the streamed vertices and indices uploaded
  // here.
  uploadGeometry(pass.queue);
  for (ShaderProgram& p : surface_) setFrameUniforms(p, pass.view, env_);
  // State is set afresh in each pass because the sky and the effects change it. GL_LEQUAL is
  // needed by the sky, whose depth equals the cleared value of 1; GL_LESS would reject it. Front
  // faces are clockwise, so a mesh wound the other way loses its visible side unless its material
  // is double sided.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  drawItems(pass.opaque, stats);
  // The sky has to come before the blended items: they write no depth, so a sky drawn after them
  // would paint over them wherever nothing opaque lies behind.
  if (!pass.skyColumns.empty()) drawSky(pass.view, env_, pass.skyColumns);
  glEnable(GL_BLEND);
  // Blended items are still tested against the opaque depth but do not write their own, so one
  // does not cut holes into another.
  glDepthMask(GL_FALSE);
  drawItems(pass.transparent, stats);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  if (!pass.effects.empty()) runEffects(pass.effects, cam, width, height, dt_);
  checkErrors("camera");
}

// A queue without streamed indices needs no upload, since items with a mesh bring their own vertex
// array.
void GlRenderer::uploadGeometry(const RenderQueue& queue) {
  if (queue.indices().empty()) return;
  // Fresh storage each time: the driver need not wait for the previous draw.
  streamed_.upload(queue.vertices(), queue.indices(), GL_STREAM_DRAW);
}

namespace {

// Sets a uniform only when its value changes (the driver then revalidates less).
void setIfChanged(int location, float value, float& last, bool known) {
  // known is false until the program has been given its values in the current drawItems() call, so
  // the first write always goes through.
  if (known && value == last) return;
  glUniform1f(location, value);
  last = value;
}

}  // namespace

// Draws the items in the order given and skips state that is already set. The remembered state
// lives for one call only, so GL state changed between calls does no harm.
void GlRenderer::drawItems(const std::vector<const DrawItem*>& items, RenderStats& stats) {
  // What the items set is known again after another program's use: start afresh.
  for (ItemUniforms& u : itemUniforms_) u.known = false;
  // -1 matches no real value, so the first item sets everything.
  int current = -1;
  int cullFace = -1;  // unknown
  int blend = -1;     // 0 blended over, 1 additive
  unsigned boundVao = 0;
  bool vaoKnown = false;
  for (const DrawItem* item : items) {
    const Material& m = *item->material;
    unsigned vao = streamed_.vao;
    if (item->mesh) {
      vao = item->mesh->glVertexArray();
      // A mesh without a vertex array cannot be drawn; it is skipped before any state changes and
      // is not counted.
      if (!vao) continue;
    }
    const int lit = m.shading == Shading::Lit ? 1 : 0;
    // A flat colour comes from a triangle's last vertex, so the mesh has to keep its face data
    // there. Additive materials are left out because the faceted shader mixes towards the fog
    // colour instead of fading the alpha.
    const bool faceted = item->mesh && item->mesh->facesOnLastVertex && !m.texture && !m.softDisc &&
                         m.shading != Shading::Additive;
    // Lit and textured gives 1 | 2 = 3; a lit soft disc gives 1 | 4 = 5, with or without a
    // texture.
    const int variant = faceted ? kFacetedVariant + lit : lit | (m.softDisc ? 4 : m.texture ? 2 : 0);
    if (variant != current) {
      surface_[variant].use();
      current = variant;
    }
    ItemUniforms& u = itemUniforms_[variant];
    glUniformMatrix4fv(u.model, 1, GL_FALSE, &item->model[0][0]);
    if (m.shading == Shading::Lit) {
      // The inverse transpose keeps normals at right angles to surfaces under uneven scaling: a
      // scale of (2, 1, 1) turns (1, 1, 0) into (0.5, 1, 0), which the shader then normalises. The
      // inverse needs a model matrix with no zero scale.
      const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item->model)));
      glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
    }
    if (!u.known || m.color != u.lastColor) {
      glUniform4fv(u.color, 1, &m.color[0]);
      u.lastColor = m.color;
    }
    setIfChanged(u.vertexColors, m.vertexColors ? 1.0f : 0.0f, u.lastVertexColors, u.known);
    setIfChanged(u.fogOn, m.fog ? 1.0f : 0.0f, u.lastFogOn, u.known);
    setIfChanged(u.additive, m.shading == Shading::Additive ? 1.0f : 0.0f, u.lastAdditive, u.known);
    u.known = true;
    if (m.texture && !m.softDisc) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, m.texture->glHandle());
    }
    const int cull = m.doubleSided ? 0 : 1;
    if (cull != cullFace) {
      if (cull)
        glEnable(GL_CULL_FACE);
      else
        glDisable(GL_CULL_FACE);
      cullFace = cull;
    }
    const int additive = m.shading == Shading::Additive ? 1 : 0;
    // Additive items add their colour times alpha. The others use separate factors so that alpha
    // builds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour's factors
    // would give 0.5. The opaque pass sets this too, but blending is off there.
    if (additive != blend) {
      if (additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      blend = additive;
    }
    // A flag is used because 0 is itself a valid vertex array name and could not stand for
    // "unknown".
    if (!vaoKnown || vao != boundVao) {
      glBindVertexArray(vao);
      boundVao = vao;
      vaoKnown = true;
    }
    // GL takes the start as a byte offset into the bound index buffer: firstIndex 300 becomes 300
    // * 4 = 1200.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item->indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(item->firstIndex) * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    stats.triangles += item->indexCount / 3;
  }
}

// Draws the dome and, when it can be seen, the sun's patch over it. columnsLowest must not be
// empty, as its smallest value is read, and needs one entry per segment for the shader's array.
void GlRenderer::drawSky(const ViewInfo& view, const Environment& env, const std::vector<float>& columnsLowest) {
  // Drawn after the opaque pass at the far plane, so only uncovered pixels pay for it.
  glDepthMask(GL_FALSE);
  // The camera sits inside the dome, so culling is turned off and the winding of its triangles
  // does not matter.
  glDisable(GL_CULL_FACE);
  // Cutting the view down to its 3 by 3 part drops the camera's position, so the sky turns with
  // the camera but does not shift as it moves.
  const glm::mat4 viewRotationProj = view.projection * glm::mat4(glm::mat3(view.view));
  const float lowest = *std::min_element(columnsLowest.begin(), columnsLowest.end());
  const float lowestDegrees = glm::degrees(lowest);
  // Skips the bands that lie wholly below the lowest column. At -10 degrees the rings at -19.5 and
  // -12 are passed, so firstBand is 2: the draw starts at vertex 192 and covers 21 * 96 = 2016
  // vertices. The loop's bound leaves at least one band.
  int firstBand = 0;
  while (firstBand + 1 < kSkyBands && kSkyRings[firstBand + 1] <= lowestDegrees) ++firstBand;
  const glm::vec3 sun = sunDirection(env);
  sky_.use();
  sky_.set("u_viewRotationProj", viewRotationProj);
  sky_.set("u_lowest", columnsLowest);
  sky_.set("u_top", env.skyTop);
  sky_.set("u_horizon", env.skyHorizon);
  sky_.set("u_ground", env.skyGround);
  sky_.set("u_sunDir", sun);
  sky_.set("u_sunColor", env.sunColor);
  sky_.set("u_sunDisc", env.sunDisc ? 1.0f : 0.0f);
  constexpr int kBandVertices = kSkySegments * 6;
  drawGenerated(GL_TRIANGLES, (kSkyBands - firstBand) * kBandVertices, firstBand * kBandVertices);
  // The glow's square reaches at most its diagonal from the sun.
  const bool sunAboveFloor = std::asin(glm::clamp(sun.y, -1.0f, 1.0f)) + glm::radians(kSunReachDegrees) * 1.5f > lowest;
  // The margin is 20 * 1.5 = 30 degrees, a little over the diagonal's factor of 1.41. With the
  // lowest column at 0, the patch is left out once the sun is 30 degrees or more below the
  // horizon.
  if (env.sunDisc && sunAboveFloor) {
    glEnable(GL_BLEND);
    // Plain addition, as the shader has already scaled the light. drawItems() sets its own blend
    // function for its first item, so this one does not leak into the blended pass.
    glBlendFunc(GL_ONE, GL_ONE);
    sun_.use();
    sun_.set("u_viewRotationProj", viewRotationProj);
    sun_.set("u_sunDir", sun);
    sun_.set("u_sunColor", env.sunColor);
    sun_.set("u_reach", std::tan(glm::radians(kSunReachDegrees)));
    drawGenerated(GL_TRIANGLE_STRIP, 4);
    glDisable(GL_BLEND);
  }
  glDepthMask(GL_TRUE);
}

// Runs the effects as a chain, starting from the scene in targets_[0]. Three effects go 0 to 1, 1
// to 0, then 0 to sceneFbo_; a single one goes straight from 0 to sceneFbo_. No effect reads the
// texture it is writing, which GL leaves undefined.
void GlRenderer::runEffects(const std::vector<PostEffect*>& effects, const Camera& camera, int width, int height,
                            float dt) {
  int from = 0;
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const bool last = i + 1 == effects.size();
    PostContext ctx;
    ctx.source = targets_[from].color;
    ctx.target = last ? sceneFbo_ : targets_[1 - from].fbo;
    ctx.width = width;
    ctx.height = height;
    ctx.deltaTime = dt;
    ctx.camera = &camera;
    effects[i]->apply(ctx);
    from = 1 - from;
  }
  // Effects may leave another framebuffer bound or depth turned off, so both are put back for the
  // next camera.
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

// GL can hold several error flags and glGetError returns and clears one at a time, hence the loop.
// Builds with NDEBUG skip the check altogether.
void GlRenderer::checkErrors(const char* where) {
#ifndef NDEBUG
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
    log::error("render: GL error 0x", std::hex, e, std::dec, " after ", where);
#else
  (void)where;
#endif
}

}  // namespace engine
