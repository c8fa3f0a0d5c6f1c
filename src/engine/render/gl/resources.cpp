/*
 * Holds the GL objects behind meshes, instance lists and textures. CopyCache calls Upload when an
 * asset's version differs from the one it last saw, so binding and drawing find the storage
 * filled. Textures can also be drawn into: DrawFramebuffer creates the framebuffers on first use,
 * and Resolve moves multisampled colour into the texture. Constructors, destructors and uploads
 * call GL, so the context must be current for them.
 */
#include "engine/render/gl/resources.h"

#include <utility>

#include <GLES3/gl3.h>

namespace velkor::gl {
namespace {

// The locations are those of content/shaders/common.glsl.
constexpr GLuint FirstInstanceAttribute = 5;
// Instance has to be made of whole Vector4s, each taking one attribute: 64 bytes would fill 4, at
// locations 5 to 8.
constexpr GLuint InstanceAttributes = sizeof(Instance) / sizeof(Vector4);

/// Uploads happen here, so that they unbind nothing that the draw in hand has bound.
constexpr int UploadUnit = 15;

// Reads from the buffer now bound to GL_ARRAY_BUFFER, and is recorded in the bound vertex array;
// both must be bound first.
void SetAttribute(GLuint location, GLint floats, GLsizei stride, std::size_t offset) {
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

struct Layout {
    GLint internalFormat;
    GLenum format;
    GLenum type;
};

Layout LayoutOf(TextureFormat format) {
    switch (format) {
        case TextureFormat::Color: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
        case TextureFormat::Mask: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case TextureFormat::Floats: return {GL_RGBA32F, GL_RGBA, GL_FLOAT};
        case TextureFormat::Depth:
        case TextureFormat::ShadowMap: break;
    }
    return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT};
}

// Acts on the texture bound to the active unit, and must follow the upload of level 0, from which
// the mipmaps are made.
void SetSampling(GLenum kind, const Texture& texture) {
    const Sampling sampling = texture.GetSampling();
    const GLint filter = sampling.filter == Filter::Nearest ? GL_NEAREST : GL_LINEAR;
    const bool mipmapped =
        sampling.filter == Filter::Mipmapped || sampling.filter == Filter::MipmappedCoarsely;
    const GLint betweenLevels =
        sampling.filter == Filter::Mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    if (mipmapped) glGenerateMipmap(kind);
    // Magnification accepts no mipmap filter, so it gets the plain one.
    glTexParameteri(kind, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(kind, GL_TEXTURE_MIN_FILTER, mipmapped ? betweenLevels : filter);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(kind, axis, sampling.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
    if (texture.Shape().format == TextureFormat::ShadowMap) {
        // Makes lookups return the result of a depth comparison, which a shadow sampler requires.
        glTexParameteri(kind, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    } else if (texture.Shape().format == TextureFormat::Mask) {
        // A mask reads as white with its byte as alpha: 128 gives about (1, 1, 1, 0.5).
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B}) {
            glTexParameteri(kind, channel, GL_ONE);
        }
        glTexParameteri(kind, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
}

}  // namespace

MeshCopy::MeshCopy() {
    glGenVertexArrays(2, _arrays);
    glGenBuffers(1, &_vertices);
    glGenBuffers(1, &_indices);
    for (const bool instanced : {false, true}) {
        Bind(instanced);
        glBindBuffer(GL_ARRAY_BUFFER, _vertices);
        // The index buffer's binding belongs to the vertex array, so both arrays need it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
        SetAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
        SetAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
        SetAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
        SetAttribute(3, 4, sizeof(Vertex), offsetof(Vertex, color));
        SetAttribute(4, 4, sizeof(Vertex), offsetof(Vertex, extra));
        // The plain array leaves the instance attributes disabled. The instanced one enables them
        // with divisor 1, so they advance per copy, but their pointers stay unset until Attach.
        const GLuint count = FirstInstanceAttribute + (instanced ? InstanceAttributes : 0);
        for (GLuint location = 0; location < count; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, location >= FirstInstanceAttribute ? 1 : 0);
        }
    }
}

MeshCopy::~MeshCopy() {
    glDeleteVertexArrays(2, _arrays);
    glDeleteBuffers(1, &_vertices);
    glDeleteBuffers(1, &_indices);
}

void MeshCopy::Upload(const Mesh& mesh) {
    // A mesh uploaded a second time is taken to be one that keeps changing.
    const GLenum usage = std::exchange(_wasUploaded, true) ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    const auto vertices = std::as_bytes(std::span(mesh.GetGeometry().vertices));
    const auto indices = std::as_bytes(std::span(mesh.GetGeometry().indices));
    // Without this the index upload would go to whichever vertex array is bound, and overwrite
    // another mesh's indices. Either array would do, as they share the buffers.
    Bind(false);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(vertices), vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(indices), indices.data(), usage);
}

void MeshCopy::Bind(bool instanced) const {
    glBindVertexArray(_arrays[instanced]);
}

InstancesCopy::InstancesCopy() {
    glGenBuffers(1, &_buffer);
}

InstancesCopy::~InstancesCopy() {
    glDeleteBuffers(1, &_buffer);
}

void InstancesCopy::Upload(const Instances& instances) {
    const auto bytes = std::as_bytes(instances.All());
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(bytes), bytes.data(), GL_STATIC_DRAW);
}

// Needs the mesh's instanced vertex array bound. It runs for each draw because that array may
// still point at the instances of an earlier one.
void InstancesCopy::Attach() const {
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    for (GLuint index = 0; index < InstanceAttributes; ++index) {
        SetAttribute(FirstInstanceAttribute + index, 4, sizeof(Instance), index * sizeof(Vector4));
    }
}

TextureCopy::TextureCopy() {
    glGenTextures(1, &_texture);
}

TextureCopy::~TextureCopy() {
    // GL ignores the name 0, so a texture that was never drawn into needs no check.
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteFramebuffers(1, &_multisampled);
    glDeleteRenderbuffers(2, _renderbuffers);
    glDeleteTextures(1, &_texture);
}

unsigned TextureCopy::Kind() const {
    return _shape.isCube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
}

void TextureCopy::Upload(const Texture& texture) {
    // Set before Bind, which picks the texture target from the shape.
    _shape = texture.Shape();
    Bind(UploadUnit);
    // Rows are packed tightly. At the default alignment of 4, a Mask 5 texels wide would be read
    // as 8 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const Layout layout = LayoutOf(_shape.format);
    const std::span<const std::byte> texels = texture.Texels();
    const std::uint64_t held = std::exchange(_version, texture.Version());
    // With storage in place, just the rows newer than the held version are sent: with 7 held and
    // row versions 5, 9 and 7, row 1 alone goes up. This path needs a flat texture whose shape has
    // not changed since it was allocated.
    if (held != 0 && !texture.RowVersions().empty()) {
        for (int row = 0; row < _shape.height; ++row) {
            if (texture.RowVersions()[row] <= held) continue;
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, _shape.width, 1, layout.format, layout.type,
                            &texels[texels.size() / _shape.height * row]);
        }
        return SetSampling(Kind(), texture);
    }
    // The texels of a cube lie face after face, in the order of GL's face constants. Empty texels
    // allocate storage without filling it, as a render target needs.
    const std::size_t faces = _shape.isCube ? 6 : 1;
    for (std::size_t face = 0; face < faces; ++face) {
        const GLenum image = _shape.isCube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D;
        glTexImage2D(image, 0, layout.internalFormat, _shape.width, _shape.height, 0, layout.format,
                     layout.type, texels.empty() ? nullptr : &texels[texels.size() / faces * face]);
    }
    SetSampling(Kind(), texture);
}

void TextureCopy::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(Kind(), _texture);
}

// Attaches to the framebuffer that is bound now. The caller keeps the returned name for deletion;
// 0 samples gives ordinary storage.
unsigned TextureCopy::AttachRenderbuffer(unsigned attachment, unsigned format, int samples) const {
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, _shape.width, _shape.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
    return renderbuffer;
}

unsigned TextureCopy::DrawFramebuffer(int cubeFace) {
    const bool isNew = _framebuffer == 0;
    if (isNew) glGenFramebuffers(1, &_framebuffer);
    const bool isDepth = LayoutOf(_shape.format).format == GL_DEPTH_COMPONENT;
    // One framebuffer serves all six faces of a cube, so the wanted face is attached again on each
    // call.
    if (isNew || _shape.isCube) {
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, isDepth ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0,
                               _shape.isCube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + cubeFace : GL_TEXTURE_2D,
                               _texture, 0);
    }
    if (isNew && !isDepth) {
        const int samples = _shape.samples > 1 ? _shape.samples : 0;
        if (samples > 0) {
            glGenFramebuffers(1, &_multisampled);
            glBindFramebuffer(GL_FRAMEBUFFER, _multisampled);
            _renderbuffers[0] = AttachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, samples);
        }
        // Goes to the framebuffer bound last: the multisampled one if it was just made, otherwise
        // the texture's own. Its sample count has to equal that of the colour attachment.
        _renderbuffers[1] = AttachRenderbuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, samples);
    }
    return _multisampled != 0 ? _multisampled : _framebuffer;
}

// Leaves the read and draw bindings changed when there are samples, so callers bind their own
// framebuffer afterwards. Without samples the draws already went into the texture, and there is
// nothing to copy.
unsigned TextureCopy::Resolve() {
    if (_multisampled != 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _multisampled);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer);
        glBlitFramebuffer(0, 0, _shape.width, _shape.height, 0, 0, _shape.width, _shape.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    return _framebuffer;
}

}  // namespace velkor::gl
