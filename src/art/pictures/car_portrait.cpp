/*
 * Paints a still picture of a car without the renderer: it builds the model, projects its
 * triangles, fills them against a depth buffer and lays the result over a drawn shadow.
 * TrianglesOf turns the model into a flat list of corners, FitInto moves them into picture
 * coordinates, Rasterise colours the samples through Dress and Shade, and Resolve averages them
 * down to pixels. FitInto must run before Rasterise, which takes x and y as sample positions
 * inside the image. One Livery serves both the corners' coordinates and the colouring.
 */
#include "art/cars/car_art.h"
#include "art/cars/liveries.h"
#include "art/kit/painter.h"
#include "art/pictures/catalogue_pictures.h"
#include "data/cars/customization_data.h"
#include "engine/render/scene/mesh_drawable.h"
#include "engine/scene/scene_object.h"

namespace velkor {
namespace {

constexpr int Oversampling = 2;
constexpr CarPose Pose{.yaw = 236.0f, .steering = 18.0f};
constexpr float EyePitch = 11.0f;     // degrees
constexpr float EyeDistance = 11.0f;  // m
// Must not exceed Baseline: a car limited by height reaches from 0.93 - 0.92 = 0.01 of the picture
// down to 0.93, and Rasterise relies on no corner lying above or left of the picture.
constexpr float Coverage = 0.92f;     // of the picture, in the car's tighter direction
constexpr float Baseline = 0.93f;     // down the picture, where the nearest tyre stands

/// Three to a triangle.
struct Corner {
    Vector3 position;  ///< as the eye sees it: x and y on the picture, and z the depth
    Vector3 normal;
    Color color;
    float paint = 0.0f;  ///< how much it takes the paint, and so the pattern and the decal
    Vector2 patternUv;
    Vector4 decalUv;  ///< on the door, and on the bonnet
};

/// The pattern and the decal as the car's shader lays them over the paint.
struct Livery {
    Image pattern;
    Vector4 patternTransform{1.0f, 1.0f, 0.0f, 0.0f};  ///< tiling, then offset
    Image decal;
    Color decalTint = Color::White;

    // Without a pattern or a decal the image stays empty, and Dress takes a width of 0 as the sign
    // to leave that layer out.
    explicit Livery(const CarLooks& looks) {
        if (looks.pattern) {
            pattern = LiveryImage(looks.pattern->patternAlbedo);
            patternTransform = {looks.pattern->tiling.x, looks.pattern->tiling.y, looks.pattern->offset.x,
                                looks.pattern->offset.y};
        }
        if (looks.decal) {
            decal = LiveryImage(looks.decal->decalAlbedo);
            decalTint = looks.decal->decalColor;
        }
    }
};

float Smooth(float from, float to, float value) {
    const float t = Clamp01((value - from) / (to - from));
    return t * t * (3.0f - 2.0f * t);
}

/// As if a cloth four metres square were draped over the car, from its own axes.
Vector2 PatternUv(Vector3 local, Vector4 transform) {
    // The drape is 0 on the roof and grows down the sides, so the cloth runs on there. On the roof
    // at x 0.5, z 1 the result before tiling is (0.625, 0.75); on the door at x 1, y 0.45, z 0 the
    // drape adds 0.5 to x, giving (0.875, 0.5).
    const Vector2 across{local.x, local.z};
    const Vector2 drape{Sign(local.x) * Smooth(0.6f, 0.9f, std::abs(local.x)) * (0.95f - local.y),
                        Sign(local.z) * Smooth(1.6f, 2.0f, std::abs(local.z)) * (0.95f - local.y)};
    const Vector2 uv = (across + drape) * 0.25f + Vector2{0.5f, 0.5f};
    return {uv.x * transform.x + transform.z, uv.y * transform.y + transform.w};
}

Vector4 DecalUv(Vector3 local) {
    // The door's decal covers z from -0.65 to 0.65 and y from 0.81 down to 0.27; the bonnet's
    // covers z from 0.92 to 1.92 and x from -0.3 to 0.3. Beyond these the values leave the range 0
    // to 1.
    return {0.5f + local.z / 1.3f, 0.5f + (0.54f - local.y) / 0.54f, 0.5f + (local.z - 1.42f),
            0.5f + local.x / 0.6f};
}

Color Sample(const Image& image, Vector2 uv, bool repeat) {
    const auto texel = [](float at, int size, bool wrap) {
        const int index = static_cast<int>(std::floor(at * static_cast<float>(size)));
        return wrap ? WrapIndex(index, size) : std::clamp(index, 0, size - 1);
    };
    return image.At(texel(uv.x, image.width, repeat), texel(uv.y, image.height, repeat)).ToColor();
}

Color Dress(Color base, float paint, Vector2 patternUv, Vector4 decalUv, const Livery& livery) {
    if (paint <= 0.0f) return base;
    if (livery.pattern.width > 0) {
        const Color pattern = Sample(livery.pattern, patternUv, true);
        base = Lerp(base, pattern.WithAlpha(base.a), pattern.a * paint);
    }
    if (livery.decal.width > 0) {
        const bool onBonnet = decalUv.x > 1.1f;
        const Color decal = Sample(
            livery.decal, onBonnet ? Vector2{decalUv.z, decalUv.w} : Vector2{decalUv.x, decalUv.y}, false);
        // The switch from door to bonnet at 1.1 lies at z 0.78. A band of 0.08 on either side of
        // it stays bare, so the jump between the two placements doesn't show.
        const float covered = std::abs(decalUv.x - 1.1f) < 0.08f ? 0.0f : decal.a * paint;
        base = Lerp(base, (decal * livery.decalTint).WithAlpha(base.a), covered);
    }
    return base;
}

Vector3 Project(Vector3 point) {
    // Turns the world about the origin and pushes it 11 m ahead of the eye. Nothing is clipped, so
    // each point must come out with a positive z, as those within 11 m of the origin do. y is
    // negated because the picture's rows run downwards.
    const Vector3 seen = Quaternion::Euler({-EyePitch, 0.0f, 0.0f}) * point + Vector3::Forward * EyeDistance;
    return {seen.x / seen.z, -seen.y / seen.z, seen.z};
}

void AddSolidParts(std::vector<Corner>& corners, const MeshDrawable& drawable, const Livery& livery) {
    const Geometry& geometry = drawable.mesh->GetGeometry();
    const Transform& transform = drawable.GetTransform();
    for (size_t part = 0; part < drawable.materials.size(); ++part) {
        const Material& material = *drawable.materials[part];
        // Only opaque parts are kept, because the depth buffer holds a single surface per sample
        // and can't blend one over another.
        if (material.shader.blend != Blend::Opaque) continue;
        const Color paint = material.GetColor("_BaseColor");  // for the vertices whose extra.y asks for it
        const IndexRange range = drawable.mesh->Submesh(part);
        for (const uint32_t index : std::span(geometry.indices).subspan(range.first, range.count)) {
            const Vertex& vertex = geometry.vertices[index];
            corners.push_back({Project(transform.TransformPoint(vertex.position)),
                               transform.LocalToWorld().MultiplyVector(vertex.normal),
                               vertex.color * Lerp(Color::White, paint, vertex.extra.y), vertex.extra.y,
                               PatternUv(vertex.position, livery.patternTransform),
                               DecalUv(vertex.position)});
        }
    }
}

std::vector<Corner> TrianglesOf(std::string_view model, const CarLooks& looks, const Livery& livery) {
    const Ref<SceneObject> car = BuildCarModel(model, looks, Pose).root;
    std::vector<Corner> corners;
    for (const MeshDrawable* drawable : car->GetComponentsInChildren<MeshDrawable>())
        AddSolidParts(corners, *drawable, livery);
    car->DestroyNow();
    return corners;
}

void FitInto(std::vector<Corner>& corners, Vector2 size) {
    Bounds box;
    for (const Corner& corner : corners) box.Include(corner.position);
    // The smaller ratio keeps the whole car inside. As y runs down, box.max.y is the car's lowest
    // point, and it lands on the baseline: row 669.6 of 720.
    const float scale = Coverage * std::min(size.x / box.Size().x, size.y / box.Size().y);
    for (Corner& corner : corners) {
        corner.position.x = size.x / 2.0f + (corner.position.x - box.Center().x) * scale;
        corner.position.y = size.y * Baseline + (corner.position.y - box.max.y) * scale;
    }
}

/// A key light, a fill from above, and the sheen of a lit ceiling.
Color Shade(Color color, Vector3 normal) {
    const Vector3 light = Vector3{-0.35f, 0.8f, -0.5f}.Normalized();
    const Vector3 ray = Quaternion::Euler({EyePitch, 0.0f, 0.0f}) * Vector3::Forward;
    const Vector3 mirrored = ray - normal * (2.0f * Dot(ray, normal));
    // With a unit normal the sum stays at 0.2 or above, so the root is defined. A surface facing
    // straight up gets about 0.99, and one facing straight down about 0.45.
    const float lit = std::sqrt(0.34f + 0.14f * normal.y + 0.62f * Clamp01(Dot(normal, light)));
    const float sheen =
        0.14f * Clamp01(mirrored.y * 3.0f) + 0.5f * std::pow(Clamp01(Dot(mirrored, light)), 30.0f);
    // Alpha 1 marks the sample as covered, which Resolve counts.
    return Lerp(color.Shaded(lit), Color::Hex(0xE4F0FF), sheen).WithAlpha(1.0f);
}

/// Twice the area of the triangle from a to b to the point.
float Edge(Vector3 a, Vector3 b, float x, float y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

Image Rasterise(const std::vector<Corner>& corners, const Livery& livery, int width, int height) {
    Image image(width, height);
    std::vector<float> depths(image.pixels.size(), Infinity);
    for (size_t first = 0; first + 2 < corners.size(); first += 3) {
        const Corner &a = corners[first], &b = corners[first + 1], &c = corners[first + 2];
        const float area = Edge(a.position, b.position, c.position.x, c.position.y);
        if (area == 0.0f) continue;
        const Vector3 low = Min(a.position, Min(b.position, c.position)),
                      high = Max(a.position, Max(b.position, c.position));
        for (int y = static_cast<int>(low.y); y <= std::min(static_cast<int>(high.y), height - 1); ++y) {
            for (int x = static_cast<int>(low.x); x <= std::min(static_cast<int>(high.x), width - 1); ++x) {
                // The weights are shares of the triangle's area. Dividing by the signed area
                // cancels the sign, so triangles of either winding are filled.
                const float u = Edge(b.position, c.position, x + 0.5f, y + 0.5f) / area;
                const float v = Edge(c.position, a.position, x + 0.5f, y + 0.5f) / area;
                const float w = 1.0f - u - v;
                // Only the reciprocal of the depth runs evenly across the picture: halfway between
                // 10 and 12 the depth is 10.9, not 11.
                const float depth = 1.0f / (u / a.position.z + v / b.position.z + w / c.position.z);
                float& nearest = depths[static_cast<size_t>(y) * width + x];
                // The small tolerance keeps rounding from opening cracks along shared edges. On
                // equal depth the earlier triangle stays.
                if (std::min({u, v, w}) < -1e-4f || depth >= nearest) continue;
                nearest = depth;
                const Vector3 normal = (a.normal * u + b.normal * v + c.normal * w).Normalized();
                const Color color =
                    Dress(a.color * u + b.color * v + c.color * w, a.paint * u + b.paint * v + c.paint * w,
                          a.patternUv * u + b.patternUv * v + c.patternUv * w,
                          a.decalUv * u + b.decalUv * v + c.decalUv * w, livery);
                image.At(x, y) = Pixel::From(Shade(color, normal));
            }
        }
    }
    return image;
}

/// The mean of the samples that the car covers, as opaque as their share.
Color Resolve(const Image& samples, Vector2 uv) {
    // Finds the first sample of the pixel's block: in a picture 640 wide, a uv.x of 10.5 / 640 is
    // pixel 10, so samples 20 and 21. uv must stay below 1.
    const int left = static_cast<int>(uv.x * static_cast<float>(samples.width / Oversampling)) * Oversampling;
    const int top = static_cast<int>(uv.y * static_cast<float>(samples.height / Oversampling)) * Oversampling;
    Color sum{0.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < Oversampling * Oversampling; ++i)
        sum = sum + samples.At(left + i % Oversampling, top + i / Oversampling).ToColor();
    // With 3 of 4 samples covered, the colour is the mean of those 3 and the alpha is 0.75. With
    // none covered, the clear sum is returned as it is, which avoids dividing by 0.
    return sum.a > 0.0f ? (sum * (1.0f / sum.a)).WithAlpha(sum.a / (Oversampling * Oversampling)) : sum;
}

Color GroundShadow(Vector2 uv) {
    // A flattened ellipse about (0.5, 0.77), its long axis rising slightly to the right. It keeps
    // its full 0.6 up to 0.375 of the radius and fades to nothing at the rim.
    const Vector2 offset{(uv.x - 0.5f) / 0.5f, (uv.y - 0.77f + 0.14f * (uv.x - 0.5f)) / 0.2f};
    return Color::Black.WithAlpha(0.6f * Clamp01(1.6f * (1.0f - offset.Length())));
}

}  // namespace

Image PaintCarPortrait(std::string_view model, const CarLooks& looks, int width, int height) {
    const Livery livery(looks);
    std::vector<Corner> corners = TrianglesOf(model, looks, livery);
    FitInto(corners, Vector2{static_cast<float>(width), static_cast<float>(height)} * Oversampling);
    const Image samples = Rasterise(corners, livery, width * Oversampling, height * Oversampling);
    return Painter(width, height)
        .Wash(GroundShadow)
        .Wash([&](Vector2 uv) { return Resolve(samples, uv); })
        .GetImage();
}

}  // namespace velkor
