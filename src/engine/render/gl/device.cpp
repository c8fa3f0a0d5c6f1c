/*
 * Plays a command buffer on the GL context. Execute drops copies of dead assets, then hands each
 * command to the matching Run overload; target, clear, view and scissor commands change state that
 * later draws inherit, so their order matters. A draw finds or builds its program variant, sets
 * the fixed state, loads uniforms and issues one GL call. _target, _framebuffer and _isResolved
 * carry the current destination between commands, and whether its samples have reached its
 * texture.
 */
#include "engine/render/gl/device.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "engine/core/log.h"

namespace velkor::gl {
namespace {

constexpr Pixel WhitePixel{255, 255, 255, 255};
constexpr PropertyId ObjectToWorld = "_ObjectToWorld";

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

// Alpha blends the alpha channel with GL_ONE, so coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 *
// 0.5 = 0.75, where GL_SRC_ALPHA would give 0.5. Additive and Multiply keep the destination's
// alpha. Opaque can leave the factors stale because blending is off.
void SetBlend(Blend blend) {
    Switch(GL_BLEND, blend != Blend::Opaque);
    switch (blend) {
        case Blend::Opaque: return;
        case Blend::Alpha:
            return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        case Blend::Premultiplied: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        case Blend::Additive: return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        case Blend::Multiply: return glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    }
}

std::array<Image, 6> WhiteFaces() {
    std::array<Image, 6> faces;
    faces.fill(Image(1, 1, WhitePixel));
    return faces;
}

}  // namespace

Device::Device(PropertyBlock& globals, const Keywords& globalKeywords)
    : _globals(globals),
      _globalKeywords(globalKeywords),
      _white(Image(1, 1, WhitePixel)),
      _whiteCube(WhiteFaces()),
      _noShadows(TextureShape{.format = TextureFormat::ShadowMap}) {
    // All bits set is depth 1.0, the farthest, so each shadow comparison against this texture
    // passes and the surface counts as lit.
    std::ranges::fill(_noShadows.EditTexels(), std::byte{0xFF});
    glDepthFunc(GL_LEQUAL);
    // The negative offset pulls surfaces towards the viewer; it acts on shaders with onSurface,
    // for which SetState enables it.
    glPolygonOffset(-1.0f, -4.0f);
    glDisable(GL_DITHER);
}

std::string Device::Name() const {
    return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

RenderStatistics Device::Execute(const CommandBuffer& commands, int screenWidth, int screenHeight) {
    _screenWidth = screenWidth;
    _screenHeight = screenHeight;
    _statistics = {};
    _meshes.DropOrphans();
    _instances.DropOrphans();
    _textures.DropOrphans();

    // Selects the screen and applies its current size. The same call after the loop resolves the
    // last texture target and leaves framebuffer 0 bound, which ReadScreen relies on.
    Run(TargetCommand{});
    for (const Command& command : commands.Commands())
        std::visit([this](const auto& one) { Run(one); }, command);
    Run(TargetCommand{});

    if (const GLenum error = glGetError(); error != GL_NO_ERROR) Log::Error("OpenGL error {:#06x}", error);
    return _statistics;
}

Image Device::ReadScreen() const {
    Image image(_screenWidth, _screenHeight);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL returns the bottom row first.
    image.FlipRows();
    for (Pixel& pixel : image.pixels) pixel.a = 255;
    return image;
}

void Device::Run(const TargetCommand& target) {
    // The scissor test also clips blits, so it has to be off before the resolve below.
    glDisable(GL_SCISSOR_TEST);
    if (_target.texture && _target.texture != target.texture && !_isResolved)
        _textures[*_target.texture].Resolve();
    _target = target;
    const Texture* texture = target.texture.get();
    _framebuffer = texture ? _textures[*texture].DrawFramebuffer(target.cubeFace) : 0;
    // Bound last because Resolve and DrawFramebuffer may leave other framebuffers bound.
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, texture ? texture->Width() : _screenWidth, texture ? texture->Height() : _screenHeight);
}

void Device::Run(const ClearCommand& clear) {
    if (clear.color) glClearColor(clear.color->r, clear.color->g, clear.color->b, clear.color->a);
    _isResolved = false;
    // glClear obeys the write masks, so a preceding draw without depth writes would otherwise keep
    // the old depth.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear((clear.color ? GL_COLOR_BUFFER_BIT : 0) | (clear.depth ? GL_DEPTH_BUFFER_BIT : 0));
}

void Device::Run(const ViewCommand& view) {
    const Matrix4 eyeToWorld = view.view.Inverse();
    _builtIns.Set("_ViewProjection", view.projection * view.view);
    _builtIns.Set("_InverseProjection", view.projection.Inverse());
    _builtIns.Set("_EyeToWorld", eyeToWorld);
    _builtIns.Set("_EyePosition", eyeToWorld.Translation());
    // A negative y scale mirrors the picture and with it the winding, so the front face swaps to
    // keep culling the same sides.
    const bool isUpsideDown = view.projection(1, 1) < 0.0f;
    glFrontFace(isUpsideDown ? GL_CCW : GL_CW);
}

void Device::Run(const ScissorCommand& scissor) {
    Switch(GL_SCISSOR_TEST, scissor.pixels.has_value());
    if (!scissor.pixels) return;
    // Clamping keeps the conversion to int in range and the size from going negative, which GL
    // rejects. A span from -50 to -10 becomes 0 to 0 and draws nothing. Sizes come from rounded
    // edges, so rectangles that share an edge neither overlap nor leave a gap.
    const Vector2 limit{static_cast<float>(1 << 14), static_cast<float>(1 << 14)};
    const Vector2 min = Min(Max(scissor.pixels->Min(), Vector2::Zero), limit);
    const Vector2 max = Min(Max(scissor.pixels->Max(), min), limit);
    glScissor(RoundToInt(min.x), RoundToInt(min.y), RoundToInt(max.x) - RoundToInt(min.x),
              RoundToInt(max.y) - RoundToInt(min.y));
}

void Device::Run(const GlobalCommand& global) {
    _globals.Store(global.id, global.value);
}

void Device::Run(const CopyCommand& copy) {
    if (!_target.texture) return Log::Error("The screen cannot be copied from");
    const bool isDepth = copy.destination && copy.destination->Shape().format == TextureFormat::Depth;
    // Resolve handles colour alone, so depth is read straight from the framebuffer that was drawn
    // into. After a colour copy the texture is up to date, and leaving the target needs no second
    // resolve unless something more is drawn.
    const GLuint source = isDepth ? _framebuffer : _textures[*_target.texture].Resolve();
    _isResolved |= !isDepth;
    const GLuint destination = copy.destination ? _textures[*copy.destination].DrawFramebuffer(0) : 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    const int width = _target.texture->Width();
    const int height = _target.texture->Height();
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height,
                      isDepth ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void Device::Run(const DrawCommand& draw) {
    constexpr IndexRange OneTriangle{0, 3};
    const IndexRange range = draw.mesh ? draw.range.value_or(draw.mesh->Submesh(0)) : OneTriangle;
    const auto copies = static_cast<GLsizei>(draw.instances ? draw.instances->All().size() : 1);
    // Tested before ProgramFor, so a skipped draw neither builds a program nor counts in the
    // statistics. An empty instance list draws nothing, while no list at all means one copy.
    if (!draw.material || range.count == 0 || copies == 0) return;
    if (draw.pass == ShaderPass::ShadowCaster && !draw.material->shader.castsShadows) return;
    Program& program = ProgramFor(draw);
    if (!program.IsValid()) return;

    // Must precede LoadUniforms: glUniform calls act on the program in use.
    program.Use();
    SetState(draw.material->shader, draw.pass);
    LoadUniforms(program, draw);
    if (draw.mesh) {
        // The vertex array comes first, since Attach records its pointers in the one that is
        // bound.
        _meshes[*draw.mesh].Bind(draw.instances != nullptr);
        if (draw.instances) _instances[*draw.instances].Attach();
        const auto* offset = reinterpret_cast<const void*>(range.first * sizeof(std::uint32_t));
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT, offset,
                                copies);
    } else {
        glBindVertexArray(0);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    _isResolved = false;
    _statistics.readsClock |= program.ReadsClock();
    ++_statistics.drawCalls;
    _statistics.triangles += static_cast<int>(range.count / 3) * copies;
}

Program& Device::ProgramFor(const DrawCommand& draw) {
    const Material& material = *draw.material;
    const bool isInstanced = draw.instances != nullptr;
    // Whatever decides the defines below must also enter this key, or two variants would share a
    // program. Multiplying before each addition makes position count, so a keyword of the material
    // and the same keyword set globally give different keys.
    std::uint64_t key = PropertyId(material.shader.name).Hash();
    for (const std::uint64_t part :
         {material.keywords.Hash(), _globalKeywords.Hash(), static_cast<std::uint64_t>(draw.pass),
          static_cast<std::uint64_t>(isInstanced)}) {
        key = key * 0x9E3779B97F4A7C15u + part;
    }
    if (const auto known = _programs.find(key); known != _programs.end()) return known->second;

    std::vector<std::string> defines = material.keywords.All();
    defines.insert(defines.end(), _globalKeywords.All().begin(), _globalKeywords.All().end());
    if (isInstanced) defines.emplace_back("INSTANCED");
    if (draw.pass != ShaderPass::Color) defines.emplace_back("DEPTH_ONLY");
    if (draw.pass == ShaderPass::ShadowCaster) defines.emplace_back("SHADOW_CASTER");
    // A program that failed to build is kept too, so it is not compiled and logged again on each
    // draw. References into an unordered_map survive later insertions.
    return _programs.try_emplace(key, material.shader.name, defines).first->second;
}

void Device::SetState(const Shader& shader, ShaderPass pass) {
    const bool hasColor = pass == ShaderPass::Color;
    glColorMask(hasColor, hasColor, hasColor, hasColor);
    SetBlend(shader.blend);
    Switch(GL_DEPTH_TEST, shader.depthTest);
    glDepthMask(shader.depthWrite);
    Switch(GL_CULL_FACE, !shader.twoSided && pass != ShaderPass::ShadowCaster);
    Switch(GL_POLYGON_OFFSET_FILL, shader.onSurface);
}

void Device::LoadUniforms(Program& program, const DrawCommand& draw) {
    _builtIns.Set(ObjectToWorld, draw.transform);
    // The first block that has the property wins: built-ins, then the draw's own properties, the
    // material, and the globals. A property found nowhere loads as zero or a default texture,
    // which keeps values of an earlier draw from lingering in the program.
    const PropertyBlock* const blocks[] = {&_builtIns, draw.properties.get(), draw.material.get(), &_globals};
    for (Program::Uniform& uniform : program.Uniforms()) {
        const PropertyValue* value = nullptr;
        for (const PropertyBlock* block : blocks) {
            if (block && !value) value = block->Find(uniform.id);
        }
        if (uniform.unit < 0) {
            Program::Load(uniform, value);
        } else {
            _textures[TextureFor(uniform.type, value)].Bind(uniform.unit);
        }
    }
}

const Texture& Device::TextureFor(unsigned samplerType, const PropertyValue* value) const {
    const TexturePtr* given = std::get_if<TexturePtr>(value);
    // Sampling the texture being drawn into is undefined in GL, so it is replaced by a default, as
    // a missing value is. The default has to match the sampler's type.
    if (given && *given && *given != _target.texture) return **given;
    if (samplerType == GL_SAMPLER_2D_SHADOW) return _noShadows;
    return samplerType == GL_SAMPLER_CUBE ? _whiteCube : _white;
}

}  // namespace velkor::gl
