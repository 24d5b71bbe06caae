/*
 * Checks how a camera maps between world and screen, and how cameras are picked and ordered within
 * a scene. Each test loads a small scene through the fixture and keeps pointers to the cameras
 * made inside the load callback. The projection tests compare against geometry worked out by hand,
 * with pixels counted from the bottom left and z holding the depth along the camera's forward
 * axis. The later tests switch cameras on and off and ask again, so their steps depend on order.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/render/render_system.h"
#include "support/engine_fixture.h"

namespace {

using engine::Camera;

class CameraTest : public testing_support::EngineFixture {
 protected:
  // The default headless screen is 1280 x 720.
  Camera& makeCamera(const glm::vec3& pos = {}, const glm::vec3& euler = {}) {
    // Filled in by the callback, so load must have run it before returning.
    Camera* cam = nullptr;
    load("cam", [&](engine::Scene& s) {
      auto& o = s.createObject("Main Camera");
      o.setTag("MainCamera");
      o.transform().setPosition(pos);
      o.transform().setEulerAngles(euler);
      cam = &o.addComponent<Camera>();
    });
    return *cam;
  }
};

TEST_F(CameraTest, ProjectsPointsToPixelsWithDepth) {
  Camera& cam = makeCamera();
  // Half of a 60 degree vertical view. At depth 10 the view reaches 10 * 0.577 = 5.77 up and,
  // times the aspect of 1.78, 10.26 sideways, which is where the edge cases below come from.
  const float tanHalf = std::tan(30.0f * engine::kDeg2Rad);
  const float aspect = 1280.0f / 720.0f;
  struct Case {
    const char* what;
    glm::vec3 world;
    glm::vec3 screen;
  } cases[] = {
      {"centre", {0, 0, 10}, {640, 360, 10}},
      {"right edge", {10 * tanHalf * aspect, 0, 10}, {1280, 360, 10}},
      {"top edge", {0, 20 * tanHalf, 20}, {640, 720, 20}},
      {"bottom left corner", {-5 * tanHalf * aspect, -5 * tanHalf, 5}, {0, 0, 5}},
      // Behind the camera the point mirrors through the centre and z is negative.
      {"behind", {5 * tanHalf * aspect, 0, -5}, {0, 360, -5}},
  };
  for (const Case& c : cases) {
    const glm::vec3 p = cam.worldToScreenPoint(c.world);
    EXPECT_NEAR(p.x, c.screen.x, 0.05f) << c.what;
    EXPECT_NEAR(p.y, c.screen.y, 0.05f) << c.what;
    EXPECT_NEAR(p.z, c.screen.z, 1e-4f) << c.what;
  }
}

TEST_F(CameraTest, PointInTheCameraPlaneStaysFinite) {
  Camera& cam = makeCamera();
  // Both points have z = 0, level with the camera, where a plain perspective divide would divide
  // by zero.
  for (const glm::vec3 w : {glm::vec3(0, 0, 0), glm::vec3(3, 1, 0)}) {
    const glm::vec3 p = cam.worldToScreenPoint(w);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_EQ(p.z, 0.0f);
  }
}

TEST_F(CameraTest, FollowsItsPoseAndRoundTrips) {
  // Turned right by 90 degrees and pitched down a little, away from the origin.
  Camera& cam = makeCamera({10, 5, -3}, {15, 90, 0});
  // A point straight ahead must land on the screen's centre whatever the pose, with its distance
  // as z.
  const glm::vec3 ahead = cam.transform().position() + cam.transform().forward() * 50.0f;
  const glm::vec3 centre = cam.worldToScreenPoint(ahead);
  EXPECT_NEAR(centre.x, 640, 0.05f);
  EXPECT_NEAR(centre.y, 360, 0.05f);
  EXPECT_NEAR(centre.z, 50, 1e-3f);
  // Something to the camera's right lands right of centre.
  EXPECT_GT(cam.worldToScreenPoint(ahead + cam.transform().right() * 5.0f).x, 640);
  EXPECT_GT(cam.worldToScreenPoint(ahead + cam.transform().up() * 5.0f).y, 360);

  // The points must lie in front of the camera. The second only just does: 5 * cos 15 - 15 * sin
  // 15 gives a depth of about 0.95, far off to the side of the screen.
  for (const glm::vec3 w : {glm::vec3(40, 0, 7), glm::vec3(15, 20, -30), glm::vec3(100, -50, 10)}) {
    const glm::vec3 s = cam.worldToScreenPoint(w);
    ASSERT_GT(s.z, 0.0f);
    const glm::vec3 back = cam.screenToWorldPoint(s);
    // The tolerance grows with the point's distance from the origin, to about 0.11 for the last
    // one.
    EXPECT_NEAR(glm::distance(back, w), 0.0f, 1e-3f * glm::length(w));
  }
  // A screen point at depth d lies d along the forward axis.
  const glm::vec3 q = cam.screenToWorldPoint({640, 360, 12});
  EXPECT_NEAR(glm::distance(q, cam.transform().position() + cam.transform().forward() * 12.0f), 0.0f, 1e-4f);
}

TEST_F(CameraTest, FieldOfViewAndScreenSizeChangeTheProjection) {
  Camera& cam = makeCamera();
  // Off centre on purpose, since a point on the axis would stay put. It moves from about x = 765
  // at 60 degrees to about 909 at 30.
  const glm::vec3 w(2, 0, 10);
  const float wide = cam.worldToScreenPoint(w).x;
  cam.fieldOfView = 30.0f;
  EXPECT_GT(cam.worldToScreenPoint(w).x, wide);  // narrower view: things spread out
  // Nonsense values keep the maths finite.
  cam.fieldOfView = 0.0f;
  cam.nearClip = -1.0f;
  cam.farClip = -5.0f;
  // Used as it stands, a zero angle would mean dividing by tan 0.
  const glm::mat4 p = cam.projectionMatrix();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(p[i][j]));
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
  // The three cameras that don't qualify are created before the one that does, so simply taking
  // the first would fail.
  Camera *hidden = nullptr, *off = nullptr, *untagged = nullptr, *mainCam = nullptr;
  load("cams", [&](engine::Scene& s) {
    auto& a = s.createObject("a");
    a.setTag("MainCamera");
    hidden = &a.addComponent<Camera>();
    a.setActive(false);
    auto& b = s.createObject("b");
    b.setTag("MainCamera");
    off = &b.addComponent<Camera>();
    off->setEnabled(false);
    untagged = &s.createObject("c").addComponent<Camera>();
    auto& d = s.createObject("d");
    d.setTag("MainCamera");
    mainCam = &d.addComponent<Camera>();
  });
  EXPECT_EQ(Camera::main(scene()), mainCam);
  mainCam->setEnabled(false);
  // The untagged camera is still enabled here, but it is no fallback.
  EXPECT_EQ(Camera::main(scene()), nullptr);
  off->setEnabled(true);
  EXPECT_EQ(Camera::main(scene()), off);
  (void)hidden;
  (void)untagged;
}

TEST_F(CameraTest, DrawOrderFollowsDepth) {
  // Created in the order 1, 5, -1 by depth, so creation order can't pass for sorted order.
  Camera *chase = nullptr, *cockpit = nullptr, *overlay = nullptr;
  load("order", [&](engine::Scene& s) {
    cockpit = &s.createObject("cockpit").addComponent<Camera>();
    cockpit->depth = 1;
    cockpit->clear = engine::ClearMode::DepthOnly;
    overlay = &s.createObject("overlay").addComponent<Camera>();
    overlay->depth = 5;
    chase = &s.createObject("chase").addComponent<Camera>();
    chase->depth = -1;
  });
  const auto order = engine::RenderSystem::camerasInDrawOrder(scene());
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], chase);
  EXPECT_EQ(order[1], cockpit);
  EXPECT_EQ(order[2], overlay);
  // Disabled cameras drop out of the list altogether.
  overlay->setEnabled(false);
  EXPECT_EQ(engine::RenderSystem::camerasInDrawOrder(scene()).size(), 2u);
}

}  // namespace
