#pragma once

#include "engine/render/scene/camera.h"
#include "engine/render/scene/mesh_drawable.h"
#include "engine/window/window.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {

/// A world with a small offscreen window and a main camera at the origin, against a black background.
/// A test fails if a shader does not build or the driver reports an error.
class PictureTest : public WorldTest {
protected:
    explicit PictureTest(int width = 160, int height = 120);
    ~PictureTest() override;

    /// Runs a frame and keeps its picture.
    const Image& Shoot();
    /// The colour that the last picture has where the camera sees a point of the world.
    Color ColorAt(Vector3 point) const;
    static float Brightness(Color color) { return (color.r + color.g + color.b) / 3.0f; }

    /// A unit square in the xy plane that faces -z.
    static MeshPtr Square();
    static MeshDrawable& AddSquare(MaterialPtr material, Vector3 position, float size = 1.0f,
                                   Vector3 degrees = {});

    Window window;
    Camera& camera;
    Image picture;
};

}  // namespace velkor
