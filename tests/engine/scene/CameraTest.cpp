/*
 * Checks that the camera's mapping from screen to world agrees with its position, size and
 * viewport, and that mapping a world point to the screen and back returns it. Each case sets the
 * viewport, makes a camera, and destroys it before the next case.
 */
#include "engine/scene/Camera.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class CameraTest : public testing::EngineTest {
  protected:
    Camera& camera(Vec2 position, float size) {
        SceneObject& o = make("Main Camera");
        o.setTag("MainCamera");
        o.setPosition(position);
        Camera& c = o.addComponent<Camera>();
        c.setOrthographicSize(size);
        return c;
    }
};

TEST_F(CameraTest, ScreenAndWorldMapBothWaysAtEveryZoomAndAspect) {
    struct Case {
        Vec2 viewport;
        float size;
        Vec2 cameraAt;
    };
    const Case cases[] = {
        {{1920, 1080}, 5, {0, 0}}, {{1920, 1080}, 12, {3, -2}}, {{1280, 720}, 2.5f, {-7, 4}},
        {{1080, 2340}, 5, {1, 1}}, {{800, 800}, 0.5f, {0, 10}}, {{2960, 1440}, 20, {-40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.viewport.x << "x" << c.viewport.y << " size " << c.size);
        engine.setViewportSize(c.viewport);
        Camera& cam = camera(c.cameraAt, c.size);
        // The screen centre is the camera; the top edge is size units above it.
        EXPECT_NEAR(cam.screenToWorld(c.viewport * 0.5f).x, c.cameraAt.x, 1e-4f);
        // Screen y runs downwards from 0 at the top, so it is turned over on the way to the world.
        EXPECT_NEAR(cam.screenToWorld({c.viewport.x / 2, 0}).y, c.cameraAt.y + c.size, 1e-4f);
        Vec2 bottomRight = cam.screenToWorld(c.viewport);
        // Size is half the height, and the aspect widens it: 5 * 1920 / 1080 gives about 8.89 to
        // each side.
        EXPECT_NEAR(bottomRight.x, c.cameraAt.x + c.size * c.viewport.x / c.viewport.y, 1e-3f);
        EXPECT_NEAR(bottomRight.y, c.cameraAt.y - c.size, 1e-4f);
        for (Vec2 world : {Vec2{0, 0}, Vec2{1.5f, -0.25f}, c.cameraAt + Vec2{-3, 2}}) {
            Vec2 back = cam.screenToWorld(cam.worldToScreen(world));
            EXPECT_NEAR(back.x, world.x, 1e-3f);
            EXPECT_NEAR(back.y, world.y, 1e-3f);
        }
        scene().destroy(cam.object());
        runFrames(1);
    }
}

}  // namespace
}  // namespace engine
