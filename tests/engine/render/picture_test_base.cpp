/*
 * Sets up a small offscreen scene and turns what its camera sees into colours that a test can
 * compare. A test adds objects, calls Shoot, then asks ColorAt about points of the world. ColorAt
 * reads the picture that Shoot kept, so changes made since then do not show in it until the next
 * Shoot.
 */
#include "tests/engine/render/picture_test_base.h"

#include "engine/scene/scene_object.h"

namespace velkor {

PictureTest::PictureTest(int width, int height)
    : window({.width = width, .height = height, .offscreen = true}),
      camera(SceneObject::Create("Camera").AddComponent<Camera>()) {
    window.SetDrawing(false);
    camera.Owner().SetTag(Camera::MainTag);
    camera.background = Color::Black;
}

PictureTest::~PictureTest() {
    EXPECT_FALSE(log.Contains("OpenGL error") || log.Contains("does not build"));
}

const Image& PictureTest::Shoot() {
    Step();
    picture = window.Screenshot();
    return picture;
}

Color PictureTest::ColorAt(Vector3 point) const {
    const Vector3 pixel = camera.WorldToScreen(point);
    const int x = FloorToInt(pixel.x);
    // Screen points count y upwards and picture rows count downwards, so y is flipped: in a
    // picture 120 high, a y of 0.5 is row 119.
    const int y = picture.height - 1 - FloorToInt(pixel.y);
    if (x < 0 || x >= picture.width || y < 0 || y >= picture.height)
        throw std::out_of_range("Not in the picture");
    return picture.At(x, y).ToColor();
}

MeshPtr PictureTest::Square() {
    Geometry geometry;
    geometry.AddQuad({{-0.5f, 0.5f, 0}, Vector3::Back, {0, 0}}, {{0.5f, 0.5f, 0}, Vector3::Back, {1, 0}},
                     {{0.5f, -0.5f, 0}, Vector3::Back, {1, 1}}, {{-0.5f, -0.5f, 0}, Vector3::Back, {0, 1}});
    return std::make_shared<Mesh>(std::move(geometry));
}

MeshDrawable& PictureTest::AddSquare(MaterialPtr material, Vector3 position, float size, Vector3 degrees) {
    MeshDrawable& square = CreateMeshObject("Square", nullptr, Square(), std::move(material));
    square.GetTransform().SetPose(position, Quaternion::Euler(degrees));
    square.GetTransform().SetLocalScale(Vector3::One * size);
    return square;
}

}  // namespace velkor
