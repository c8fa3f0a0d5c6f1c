/*
 * Builds one shader variant and tracks its uniforms. The constructor puts the defines ahead of the
 * text that AppendFile gathers, compiles it once per stage, links it and lists the active
 * uniforms. The build helpers report failure by throwing std::runtime_error, which the constructor
 * turns into a log entry and program 0. Load later skips values that the program already holds.
 */
#include "engine/render/gl/program.h"

#include <algorithm>
#include <sstream>

#include <GLES3/gl3.h>

#include "engine/core/log.h"
#include "engine/io/content.h"

namespace velkor::gl {
namespace {

constexpr Matrix4 Zeros{std::array<Vector4, 4>{}};

void AppendFile(const std::string& file, std::vector<std::string>& included, std::string& source) {
    if (std::ranges::find(included, file) != included.end()) return;
    // Recorded before the file's own includes are followed, so files that include each other do
    // not recurse without end.
    included.push_back(file);
    const std::optional<std::string> text = Content::TryRead("shaders/" + file);
    if (!text) throw std::runtime_error(file + " is missing");

    constexpr std::string_view Directive = "#include \"";
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(Directive)) {
            // The directive is 10 characters long. In a line holding #include "common.glsl" the
            // closing quote is at 21, so 21 - 10 = 11 characters are taken. The rest of the line
            // is dropped.
            AppendFile(line.substr(Directive.size(), line.rfind('"') - Directive.size()), included, source);
        } else {
            source += line + '\n';
        }
    }
}

void Attach(GLuint program, GLenum stage, const std::string& body) {
    // GLSL ES requires the version line first, so it is added here, ahead of the defines in the
    // body. Fragment shaders have no default float precision.
    const std::string source = fmt::format("#version 300 es\n#define {}\nprecision highp float;\n{}",
                                           stage == GL_VERTEX_SHADER ? "VERTEX" : "FRAGMENT", body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);  // the program keeps it alive

    // The shader can still be queried because it is attached. If this throws, deleting the program
    // in the constructor frees it as well.
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return;
    char message[1024] = "";
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    throw std::runtime_error(message);
}

void Link(GLuint program) {
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return;
    char message[1024] = "";
    glGetProgramInfoLog(program, sizeof message, nullptr, message);
    throw std::runtime_error(message);
}

}  // namespace

Program::Program(const std::string& shaderName, std::span<const std::string> defines)
    : _program(glCreateProgram()) {
    try {
        std::string body;
        for (const std::string& define : defines) body += "#define " + define + '\n';
        std::vector<std::string> included;
        AppendFile(shaderName + ".glsl", included, body);
        Attach(_program, GL_VERTEX_SHADER, body);
        Attach(_program, GL_FRAGMENT_SHADER, body);
        Link(_program);
        FindUniforms();
    } catch (const std::runtime_error& error) {
        Log::Error("Shader \"{}\" does not build: {}", shaderName, error.what());
        glDeleteProgram(_program);
        // Makes IsValid false and the destructor's delete harmless, as GL ignores program 0.
        _program = 0;
    }
}

Program::~Program() {
    glDeleteProgram(_program);
}

void Program::Use() const {
    glUseProgram(_program);
}

void Program::FindUniforms() {
    // The glUniform1i below needs the program in use.
    Use();
    GLint count = 0;
    glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
    int units = 0;
    for (GLint index = 0; index < count; ++index) {
        char name[128] = "";
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_program, index, sizeof name, nullptr, &size, &type, name);
        const GLint location = glGetUniformLocation(_program, name);
        const bool isSampler =
            type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE || type == GL_SAMPLER_2D_SHADOW;
        // Each sampler gets its unit once, here. Units count up from 0, so a sampler, a float and
        // a sampler get 0, -1 and 1. They must stay below UploadUnit, where uploads bind their
        // textures.
        if (isSampler) glUniform1i(location, units);
        // GL sets uniforms to zero on linking, so Zeros is a true record of what the program
        // holds.
        _uniforms.push_back({name, location, type, isSampler ? units++ : -1, Zeros});
        _readsClock |= _uniforms.back().id == PropertyId("_Time");
    }
}

// A missing value and one of the wrong type both load as zero, since std::get_if gives null for
// either. uniform.loaded stays correct only while plain uniforms are set through here.
void Program::Load(Uniform& uniform, const PropertyValue* value) {
    if (uniform.type == GL_FLOAT_MAT4) {
        const Matrix4* given = std::get_if<Matrix4>(value);
        const Matrix4& matrix = given ? *given : Zeros;
        if (matrix == uniform.loaded) return;
        uniform.loaded = matrix;
        return glUniformMatrix4fv(uniform.location, 1, GL_FALSE, matrix.Data());
    }

    const Vector4* given = std::get_if<Vector4>(value);
    const Vector4& v = given ? *given : Vector4::Zero;
    if (v == uniform.loaded.columns[0]) return;
    uniform.loaded.columns[0] = v;
    switch (uniform.type) {
        case GL_FLOAT: return glUniform1f(uniform.location, v.x);
        case GL_FLOAT_VEC2: return glUniform2f(uniform.location, v.x, v.y);
        case GL_FLOAT_VEC3: return glUniform3f(uniform.location, v.x, v.y, v.z);
        case GL_FLOAT_VEC4: return glUniform4f(uniform.location, v.x, v.y, v.z, v.w);
        // Integers and booleans arrive as a float in x.
        default: return glUniform1i(uniform.location, ToInt(v.x));
    }
}

}  // namespace velkor::gl
