/*
 * Compiles and keeps a family of GLSL 1.20 programs that reproduce single-texture fixed-function
 * shading for merged draws, one program per texture-unit count. Create checks the GL and GLSL
 * versions and loads the GL 2.0 entry points through SDL. It then builds variants for 0, 1, 2, 4
 * ... units and for the full count, and each Build appends its variant and makes it current. Use
 * picks the narrowest variant that covers a draw's units and pushes only the colour-op and
 * alpha-test uniforms that changed since that program last saw them. SetArrays connects
 * interleaved vertex data to the conventional position array and three generic attributes.
 */
#include "platform/gl/GLBatchProgram.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <algorithm>
#include <cctype>
#include <type_traits>
#include <vector>

namespace GL
{

// GL 2.0 entry points, looked up in the context's library: a context may be older than the headers.
struct GLBatchProgram::Api
{
    PFNGLCREATESHADERPROC createShader = nullptr;
    PFNGLSHADERSOURCEPROC shaderSource = nullptr;
    PFNGLCOMPILESHADERPROC compileShader = nullptr;
    PFNGLGETSHADERIVPROC getShaderiv = nullptr;
    PFNGLGETSHADERINFOLOGPROC getShaderInfoLog = nullptr;
    PFNGLDELETESHADERPROC deleteShader = nullptr;
    PFNGLCREATEPROGRAMPROC createProgram = nullptr;
    PFNGLATTACHSHADERPROC attachShader = nullptr;
    PFNGLBINDATTRIBLOCATIONPROC bindAttribLocation = nullptr;
    PFNGLLINKPROGRAMPROC linkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
    PFNGLGETPROGRAMINFOLOGPROC getProgramInfoLog = nullptr;
    PFNGLDELETEPROGRAMPROC deleteProgram = nullptr;
    PFNGLUSEPROGRAMPROC useProgram = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC getUniformLocation = nullptr;
    PFNGLUNIFORM1IPROC uniform1i = nullptr;
    PFNGLUNIFORM1IVPROC uniform1iv = nullptr;
    PFNGLUNIFORM1FPROC uniform1f = nullptr;
    PFNGLUNIFORM3FPROC uniform3f = nullptr;
    PFNGLVERTEXATTRIBPOINTERPROC vertexAttribPointer = nullptr;
    PFNGLENABLEVERTEXATTRIBARRAYPROC enableVertexAttribArray = nullptr;
    PFNGLDISABLEVERTEXATTRIBARRAYPROC disableVertexAttribArray = nullptr;
    PFNGLACTIVETEXTUREPROC activeTexture = nullptr;

    bool Load()
    {
        bool complete = true;
        // Casts the untyped address to the exact pointer type of the member it fills. Every name
        // is looked up even after one fails, and the result is false if any pointer came back
        // null.
        auto load = [&complete](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_GL_GetProcAddress(name));
            complete = complete && function;
        };
        load(createShader, "glCreateShader");
        load(shaderSource, "glShaderSource");
        load(compileShader, "glCompileShader");
        load(getShaderiv, "glGetShaderiv");
        load(getShaderInfoLog, "glGetShaderInfoLog");
        load(deleteShader, "glDeleteShader");
        load(createProgram, "glCreateProgram");
        load(attachShader, "glAttachShader");
        load(bindAttribLocation, "glBindAttribLocation");
        load(linkProgram, "glLinkProgram");
        load(getProgramiv, "glGetProgramiv");
        load(getProgramInfoLog, "glGetProgramInfoLog");
        load(deleteProgram, "glDeleteProgram");
        load(useProgram, "glUseProgram");
        load(getUniformLocation, "glGetUniformLocation");
        load(uniform1i, "glUniform1i");
        load(uniform1iv, "glUniform1iv");
        load(uniform1f, "glUniform1f");
        load(uniform3f, "glUniform3f");
        load(vertexAttribPointer, "glVertexAttribPointer");
        load(enableVertexAttribArray, "glEnableVertexAttribArray");
        load(disableVertexAttribArray, "glDisableVertexAttribArray");
        load(activeTexture, "glActiveTexture");
        return complete;
    }
};

namespace
{

// Position through the fixed-function transform, so that a primitive covers the pixels it covered
// before; the colour arrives as the bytes B, G, R, A of an ARGB word.
const char* const kVertexSource = R"(#version 120
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute float a_unit;
varying vec4 v_color;
varying vec2 v_texCoord;
varying float v_unit;
void main()
{
    gl_Position = ftransform();
    v_color = a_color.zyxw;
    v_texCoord = a_texCoord;
    v_unit = a_unit;
}
)";

/// Whether a version text ("4.5 (Compatibility Profile) Mesa 22.3", "1.20") is at least major.minor.
bool VersionAtLeast(const char* text, int major, int minor)
{
    if (!text)
        return false;
    int parts[2] = {0, 0}, part = 0;
    const char* p = text;
    // Leading text is skipped. Digits build the major and then the minor number, and the first
    // character that is neither a digit nor a dot ends the scan, so "4.5 (Compatibility" yields 4
    // and 5.
    while (*p && !std::isdigit(static_cast<unsigned char>(*p)))
        ++p;
    for (; *p && part < 2; ++p)
    {
        if (std::isdigit(static_cast<unsigned char>(*p)))
            parts[part] = parts[part] * 10 + (*p - '0');
        else if (*p == '.')
            ++part;
        else
            break;
    }
    // "1.2" and "1.20" both mean GLSL 1.20: compare the minor number on two digits.
    if (minor >= 10 && parts[1] < 10)
        parts[1] *= 10;
    // The major number decides first: "2.1" passes a 2.0 check and "1.5" fails it; the minor
    // number matters only when the majors are equal.
    return parts[0] > major || (parts[0] == major && parts[1] >= minor);
}

/// The sampling of units [first, first + count) as a search on the vertex's unit number: every pixel of
/// a primitive takes the same branch, and a branch costs a comparison per halving.
void AppendTexelChoice(std::string& out, uint32_t first, uint32_t count, const std::string& indent)
{
    // The recursion ends at a single unit, which samples its own sampler.
    if (count == 1)
    {
        out += indent + "texel = texture2D(u_textures[" + std::to_string(first) + "], v_texCoord);\n";
        return;
    }
    const uint32_t half = count / 2;
    // The lower half gets units first .. first + half - 1. With first 0 and count 4 the test is
    // v_unit < 1.5, sending 0 and 1 one way and 2 and 3 the other; count 3 splits into 1 and 2.
    // Testing against n.5 rather than equality keeps an interpolated whole number on the right
    // side.
    out += indent + "if (v_unit < " + std::to_string(first + half - 1) + ".5)\n" + indent + "{\n";
    AppendTexelChoice(out, first, half, indent + "    ");
    out += indent + "}\n" + indent + "else\n" + indent + "{\n";
    AppendTexelChoice(out, first + half, count - half, indent + "    ");
    out += indent + "}\n";
}

} // namespace

std::string GLBatchProgram::FragmentSource(uint32_t units)
{
    // The alpha test passes a fragment whose alpha is less than, equal to or greater than the reference
    // where u_alphaPass has 1 for that outcome; alpha is tested on the 0..255 scale, as an 8-bit target
    // holds it.
    std::string source = "#version 120\n";
    // With zero units no sampler array is declared, because a GLSL array needs a positive size,
    // and the program outputs the vertex colour alone.
    if (units > 0)
        source += "uniform sampler2D u_textures[" + std::to_string(units) + "];\n";
    source += R"(uniform int u_colorAdd;
uniform vec3 u_alphaPass;
uniform float u_alphaRef;
varying vec4 v_color;
varying vec2 v_texCoord;
varying float v_unit;
void main()
{
    vec4 color = v_color;
)";
    if (units > 0)
    {
        // A unit number past the last sampler skips texturing and keeps the vertex colour. With 4
        // units, a vertex unit of 4 or more fails v_unit < 3.5.
        source += "    if (v_unit < " + std::to_string(units - 1) + ".5)\n    {\n        vec4 texel;\n";
        AppendTexelChoice(source, 0, units, "        ");
        source += R"(        if (u_colorAdd != 0)
            color = vec4(min(color.rgb + texel.rgb, 1.0), color.a * texel.a);
        else
            color *= texel;
    }
)";
    }
    // Alpha is rounded onto 0..255 so that equality with the integer reference is exact. Each
    // comparison gives 0 or 1, and the dot product with u_alphaPass reaches 1 only for an outcome
    // that passes. For example, the pass mask (1,1,0) keeps alpha 100 against reference 128 and
    // discards 200.
    source += R"(    float alpha = floor(color.a * 255.0 + 0.5);
    if (dot(vec3(float(alpha < u_alphaRef), float(alpha == u_alphaRef), float(alpha > u_alphaRef)), u_alphaPass) < 0.5)
        discard;
    gl_FragColor = color;
}
)";
    return source;
}

// The entry-point table is allocated here but filled only by Create.
GLBatchProgram::GLBatchProgram() : m_api(std::make_unique<Api>())
{
}

GLBatchProgram::~GLBatchProgram() = default;

bool GLBatchProgram::Create(uint32_t units)
{
    // Earlier variants are only forgotten, not deleted, so no GL call is made for them, and
    // m_current is reset as well.
    Forget();
    m_status.clear();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // A null version string counts as too old, and the message then says the version is unknown.
    if (!VersionAtLeast(version, 2, 0))
    {
        m_status = std::string("OpenGL ") + (version ? version : "of unknown version") + " has no GLSL";
        return false;
    }
    const char* glsl = reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
    if (!VersionAtLeast(glsl, 1, 20))
    {
        m_status = std::string("GLSL ") + (glsl ? glsl : "of unknown version") + " is older than 1.20";
        return false;
    }
    // Loaded after the version checks, so a context that is new enough but lacks an entry point
    // gets its own message.
    if (!m_api->Load())
    {
        m_status = "the OpenGL 2.0 entry points are missing";
        return false;
    }
    GLint available = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &available);
    // A negative answer counts as zero. A request for 16 units on a context offering 8 builds
    // programs for at most 8.
    units = std::min(units, uint32_t(std::max(available, 0)));
    if (units == 0)
    {
        m_status = "no texture unit for a fragment shader";
        return false;
    }
    // No texture, then 1, 2, 4 ... units, the last with every unit.
    bool built = Build(0);
    // 6 units build 0, 1, 2, 4 and 6; 8 units build 0, 1, 2, 4 and 8; 1 unit builds 0 and 1. The
    // list stays sorted by units, which Use relies on.
    for (uint32_t n = 1; built && n < units; n *= 2)
        built = Build(n);
    if (built)
        built = Build(units);
    if (!built)
    {
        // Release deletes the variants already built, so no partial set survives, and m_status
        // keeps the message of the build that failed.
        Release();
        return false;
    }
    // Whether an attribute array is enabled belongs to the context, not to a program, so the
    // arrays are enabled once for all variants.
    for (uint32_t attribute : {kColorAttribute, kTexCoordAttribute, kUnitAttribute})
        m_api->enableVertexAttribArray(attribute);
    // Leaves the widest variant installed with the current settings.
    Use(units);
    return true;
}

bool GLBatchProgram::Build(uint32_t units)
{
    const Api& gl = *m_api;
    // Compiles one shader. On failure it returns 0 and records the info log in m_status; the log
    // buffer keeps its last byte as the terminator.
    auto compile = [this, &gl](GLenum kind, const std::string& source) -> GLuint {
        GLuint shader = gl.createShader(kind);
        const char* text = source.c_str();
        gl.shaderSource(shader, 1, &text, nullptr);
        gl.compileShader(shader);
        GLint compiled = GL_FALSE;
        gl.getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (compiled)
            return shader;
        char log[512] = {};
        gl.getShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        m_status = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        gl.deleteShader(shader);
        return 0;
    };
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertexSource);
    // The fragment shader is compiled only when the vertex shader succeeded, so m_status holds the
    // first error.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, FragmentSource(units)) : 0;
    if (!fragment)
    {
        if (vertex)
            gl.deleteShader(vertex);
        return false;
    }
    GLuint program = gl.createProgram();
    gl.attachShader(program, vertex);
    gl.attachShader(program, fragment);
    // Bound locations take effect at link time, so they must come before linkProgram. Position
    // needs no location because ftransform reads the conventional vertex array.
    gl.bindAttribLocation(program, kColorAttribute, "a_color");
    gl.bindAttribLocation(program, kTexCoordAttribute, "a_texCoord");
    gl.bindAttribLocation(program, kUnitAttribute, "a_unit");
    gl.linkProgram(program);
    // The program keeps the shaders it was linked from.
    gl.deleteShader(vertex);
    gl.deleteShader(fragment);
    GLint linked = GL_FALSE;
    gl.getProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        char log[512] = {};
        gl.getProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
        m_status = std::string("link: ") + log;
        gl.deleteProgram(program);
        return false;
    }

    Variant variant;
    variant.program = program;
    variant.units = units;
    // The program must be current for the glUniform calls below to reach it.
    gl.useProgram(program);
    if (units > 0)
    {
        // Sampler i reads texture unit i, so a vertex's unit number is also the GL texture unit
        // its texture is bound to.
        std::vector<GLint> samplers(units);
        for (uint32_t unit = 0; unit < units; ++unit)
            samplers[unit] = GLint(unit);
        gl.uniform1iv(gl.getUniformLocation(program, "u_textures"), GLsizei(units), samplers.data());
    }
    variant.colorAddLocation = gl.getUniformLocation(program, "u_colorAdd");
    variant.alphaPassLocation = gl.getUniformLocation(program, "u_alphaPass");
    variant.alphaRefLocation = gl.getUniformLocation(program, "u_alphaRef");
    // The uniforms are written from the defaults in variant.applied, so that record matches the
    // program when Use compares against it.
    gl.uniform1i(variant.colorAddLocation, variant.applied.colorAdd);
    SetAlphaPass(variant.alphaPassLocation, variant.applied.alphaPass);
    gl.uniform1f(variant.alphaRefLocation, variant.applied.alphaRef);
    m_variants.push_back(variant);
    // This program is now installed, so m_current must name it for Use to know whether to switch.
    m_current = m_variants.size() - 1;
    return true;
}

void GLBatchProgram::Release()
{
    // Without variants there is nothing to delete, and the entry points may never have been
    // loaded.
    if (m_variants.empty())
        return;
    for (uint32_t attribute : {kColorAttribute, kTexCoordAttribute, kUnitAttribute})
        m_api->disableVertexAttribArray(attribute);
    // Unbinding first lets GL free the programs at once instead of keeping the current one until
    // it stops being current.
    m_api->useProgram(0);
    for (const Variant& variant : m_variants)
        m_api->deleteProgram(variant.program);
    Forget();
}

void GLBatchProgram::Forget()
{
    m_variants.clear();
    // SIZE_MAX matches no index, so the first Use after a rebuild always calls useProgram.
    m_current = SIZE_MAX;
}

void GLBatchProgram::SetColorOp(TextureOp op)
{
    // Any op other than Add acts as modulate.
    m_settings.colorAdd = op == TextureOp::Add ? 1 : 0;
}

void GLBatchProgram::SetAlphaTest(Compare compare, uint32_t ref)
{
    // A comparison code less one has a bit for each outcome that passes: 1 less, 2 equal, 4 greater. Codes
    // outside the comparisons test nothing, as GL_ALWAYS.
    const auto code = uint32_t(compare);
    // A code of 4 gives 3, passing less and equal, so alpha 100 passes against reference 128 and
    // 200 does not. A code of 1 gives 0, which passes nothing.
    m_settings.alphaPass = code >= 1 && code <= 8 ? code - 1 : 7u;
    // Only the low byte of the reference counts: 0x1FF becomes 255.
    m_settings.alphaRef = float(ref & 0xFF);
}

void GLBatchProgram::Use(uint32_t units)
{
    if (m_variants.empty())
        return;
    size_t chosen = 0;
    // Takes the first variant with at least the requested units, or else the widest. With variants
    // 0, 1, 2, 4 and 8, a 3-unit draw gets the 4-unit program and a 20-unit draw gets the 8-unit
    // one.
    while (chosen + 1 < m_variants.size() && m_variants[chosen].units < units)
        ++chosen;
    Variant& variant = m_variants[chosen];
    if (chosen != m_current)
    {
        m_api->useProgram(variant.program);
        m_current = chosen;
    }
    // Each program keeps its own uniforms: bring them up to date when it is used.
    if (variant.applied == m_settings)
        return;
    // Only the uniforms that changed are written. The chosen program is already current, so the
    // writes reach this variant.
    if (variant.applied.colorAdd != m_settings.colorAdd)
        m_api->uniform1i(variant.colorAddLocation, m_settings.colorAdd);
    if (variant.applied.alphaPass != m_settings.alphaPass)
        SetAlphaPass(variant.alphaPassLocation, m_settings.alphaPass);
    if (variant.applied.alphaRef != m_settings.alphaRef)
        m_api->uniform1f(variant.alphaRefLocation, m_settings.alphaRef);
    variant.applied = m_settings;
}

void GLBatchProgram::SetAlphaPass(int32_t location, uint32_t outcomes)
{
    // Splits the bit mask into the less, equal and greater components used in the shader's dot
    // product; 5 becomes (1, 0, 1).
    m_api->uniform3f(location, float(outcomes & 1), float((outcomes >> 1) & 1), float((outcomes >> 2) & 1));
}

void GLBatchProgram::SelectUnit(uint32_t unit)
{
    // The entry points are loaded only by a successful Create, and Ready reflects that.
    if (Ready())
        m_api->activeTexture(GL_TEXTURE0 + unit);
}

void GLBatchProgram::SetArrays(const uint8_t* vertices, uint32_t stride, const uint8_t* units)
{
    if (!Ready())
        return;
    glVertexPointer(3, GL_FLOAT, GLsizei(stride), vertices);
    // The colour bytes follow the three position floats at offset 12 and are normalized from
    // 0..255 to 0..1. The texture coordinates start at offset 16, so one vertex spans at least 24
    // bytes.
    m_api->vertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, GLsizei(stride), vertices + 12);
    m_api->vertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, GLsizei(stride), vertices + 16);
    // The unit bytes are tightly packed, one per vertex, and not normalized, so the shader sees
    // unit 3 as 3.0.
    m_api->vertexAttribPointer(kUnitAttribute, 1, GL_UNSIGNED_BYTE, GL_FALSE, 1, units);
}

} // namespace GL
