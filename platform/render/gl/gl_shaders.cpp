/*
 * Turns GLSL text into linked GL programs, with the built-in shaders held here as strings. Build
 * puts a version header and the defines in front of both stages, compiles and links them, then
 * looks up uniform locations and fixes the sampler units. BuildMeshFragment joins a fragment body
 * to the shared mesh vertex stage and helper functions, and BuildBuiltin picks the sources and
 * defines for each built-in. Failure travels back as a program with id 0 plus a reason in `error`,
 * which is left untouched on success. A GL context must be current.
 */
#include "platform/render/gl/gl_shaders.h"

#include <vector>

namespace engine::gl {
namespace {

// Meshes: one instance per object, its matrices in per-instance inputs.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Model0;
layout(location = 4) in vec4 a_Model1;
layout(location = 5) in vec4 a_Model2;
layout(location = 6) in vec4 a_Model3;
layout(location = 7) in vec3 a_NormalMatrix0;
layout(location = 8) in vec3 a_NormalMatrix1;
layout(location = 9) in vec3 a_NormalMatrix2;
layout(location = 10) in float a_ReceiveShadows;
uniform mat4 u_ViewProjection;
uniform mat4 u_LightViewProjection;
uniform vec4 u_TexTransform;  // offset in xy, scale in zw
out vec3 v_World;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_ShadowPos;
out float v_ReceiveShadows;
#ifdef LIT
// The lit look's light is worked out per vertex: the meshes are low-poly
// and flat-faced, so it reads the same as per pixel for far fewer pixels'
// work. Only the shadow is looked up per pixel.
uniform vec3 u_LightDir;    // the way light travels
uniform vec3 u_LightColor;  // colour times intensity
uniform vec3 u_AmbientSky;
uniform vec3 u_AmbientGround;
uniform float u_ShadowStrength;
uniform float u_ShadowOn;
out vec3 v_Ambient;
out vec3 v_Direct;
out vec3 v_ShadowCoord;  // in the shadow map, depth biased
out float v_ShadowWeight;
#endif
void main() {
    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
    vec4 world = model * vec4(a_Position, 1.0);
    v_World = world.xyz;
    v_Normal = mat3(a_NormalMatrix0, a_NormalMatrix1, a_NormalMatrix2) * a_Normal;
    v_Uv = a_Uv * u_TexTransform.zw + u_TexTransform.xy;
    v_ShadowPos = u_LightViewProjection * world;
    v_ReceiveShadows = a_ReceiveShadows;
    gl_Position = u_ViewProjection * world;
#ifdef LIT
    // A soft light/shade edge, sky-to-ground ambient; the shadow only takes
    // away the direct light.
    vec3 n = normalize(v_Normal);
    float ndl = dot(n, -u_LightDir);
    v_Ambient = mix(u_AmbientGround, u_AmbientSky, n.y * 0.5 + 0.5) * 0.72;
    v_Direct = u_LightColor * (smoothstep(-0.05, 0.55, ndl) * 0.5);
    vec3 p = v_ShadowPos.xyz / v_ShadowPos.w * 0.5 + 0.5;
    p.z -= mix(0.0025, 0.0006, clamp(ndl, 0.0, 1.0));
    v_ShadowCoord = p;
    v_ShadowWeight =
        u_ShadowOn > 0.5 && a_ReceiveShadows > 0.5 && ndl > -0.05 ? u_ShadowStrength : 0.0;
#endif
}
)";

// What every mesh fragment stage may use.
const char* kMeshFragmentHead = R"(
in vec3 v_World;
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_ShadowPos;
in float v_ReceiveShadows;
uniform vec4 u_Color;
uniform sampler2D u_Texture;
uniform vec3 u_CameraPos;
uniform vec3 u_Fog;  // start, end, on
uniform vec3 u_FogColor;
layout(location = 0) out vec4 o_Color;
// Textures are stored as image files are, top row first. A material
// without a texture is drawn by the variant that fetches none.
vec4 Albedo() {
#ifdef TEXTURED
    return u_Color * texture(u_Texture, vec2(v_Uv.x, 1.0 - v_Uv.y));
#else
    return u_Color;
#endif
}
vec3 Fogged(vec3 c) {
    float d = length(v_World - u_CameraPos);
    float f = clamp((d - u_Fog.x) / max(u_Fog.y - u_Fog.x, 0.001), 0.0, 1.0) * u_Fog.z;
    return mix(c, u_FogColor, f);
}
)";

// The stylised look, lit per vertex (see the vertex stage) with a filtered
// shadow per pixel, and light fog.
const char* kLitFragment = R"(
uniform sampler2DShadow u_ShadowMap;
in vec3 v_Ambient;
in vec3 v_Direct;
in vec3 v_ShadowCoord;
in float v_ShadowWeight;
float Visibility() {
    vec3 p = v_ShadowCoord;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    // One compared tap, filtered 2x2 by the sampler: the soft edge a phone
    // can afford on every lit pixel.
    return texture(u_ShadowMap, p);
}
void main() {
    vec4 albedo = Albedo();
    float shade = v_ShadowWeight > 0.0 ? 1.0 - v_ShadowWeight * (1.0 - Visibility()) : 1.0;
    vec3 c = albedo.rgb * (v_Ambient + v_Direct * shade);
    o_Color = vec4(Fogged(c), albedo.a);
}
)";

// Joined after kMeshFragmentHead, which supplies Albedo, Fogged and o_Color, so it can't compile
// alone. No light or shadow is applied, but fog still is; the alpha passes through unfogged for
// blending.
const char* kUnlitFragment = R"(
void main() {
    vec4 albedo = Albedo();
    o_Color = vec4(Fogged(albedo.rgb), albedo.a);
}
)";

// Reads the model matrix from locations 3 to 6 as the mesh vertex stage does, so one instance
// layout can feed both. The lit look finds its place in the shadow map with u_LightViewProjection,
// so u_ViewProjection has to hold that same matrix here, or shadows land away from their casters.
const char* kShadowVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec4 a_Model0;
layout(location = 4) in vec4 a_Model1;
layout(location = 5) in vec4 a_Model2;
layout(location = 6) in vec4 a_Model3;
uniform mat4 u_ViewProjection;
void main() {
    gl_Position = u_ViewProjection * mat4(a_Model0, a_Model1, a_Model2, a_Model3) *
                  vec4(a_Position, 1.0);
}
)";

// Depth is written by the pipeline itself, so the stage has no work and declares no colour output.
// It is still needed because ES programs must have a fragment stage.
const char* kShadowFragment = R"(
void main() {}
)";

// The draw list: sprites, particles, trails, lines and interface quads.
const char* kListVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_Uv;
layout(location = 11) in vec4 a_Color;
uniform mat4 u_ViewProjection;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = u_ViewProjection * vec4(a_Position, 1.0);
}
)";

// The vertex colour tints the texel, so white leaves the image as it is and alpha 0 hides it. The
// v coordinate is flipped because images are stored top row first: a v of 1, the top of the quad,
// reads at 0, the first stored row.
const char* kSpriteFragment = R"(
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_Texture;
layout(location = 0) out vec4 o_Color;
void main() { o_Color = v_Color * texture(u_Texture, vec2(v_Uv.x, 1.0 - v_Uv.y)); }
)";

// The texture's red channel says how much of the pixel a glyph covers, and it scales alpha alone:
// a colour with alpha 0.5 at coverage 0.5 comes out at alpha 0.25 with its rgb unchanged. This
// relies on straight alpha blending; premultiplied blending would give bright edges.
const char* kTextFragment = R"(
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_Texture;
layout(location = 0) out vec4 o_Color;
void main() {
    float coverage = texture(u_Texture, vec2(v_Uv.x, 1.0 - v_Uv.y)).r;
    o_Color = vec4(v_Color.rgb, v_Color.a * coverage);
}
)";

// Full-screen passes: one triangle that covers the screen, no vertex buffer.
const char* kFullScreenVertex = R"(
out vec2 v_Uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// v_Uv isn't flipped here, since a rendered image already has its bottom row first. Vertices 0, 1
// and 2 get v_Uv (0,0), (2,0) and (0,2), so the visible part of the triangle spans 0 to 1. The
// weights add up to 1, which keeps greys and white as they are; pure red gives 0.299, and with
// _Amount 0.5 ends as (0.65, 0.15, 0.15). Alpha is written as 1 whatever the scene held.
const char* kGreyscaleFragment = R"(
in vec2 v_Uv;
uniform sampler2D u_Scene;
uniform float _Amount;  // the material's "_Amount"
layout(location = 0) out vec4 o_Color;
void main() {
    vec3 c = texture(u_Scene, v_Uv).rgb;
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    o_Color = vec4(mix(c, vec3(grey), _Amount), 1.0);
}
)";

// ES fragment stages have no default precision for float or for sampler2DShadow, so the lit shader
// would not compile without these lines. Setting highp for both stages also keeps uniforms
// declared in both at matching precision, which linking requires.
std::string Header(bool es) {
    if (es)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
               "precision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

// Returns a shader the caller must delete, or 0 with `error` filled in and nothing left to free.
GLuint Compile(GLenum stage, const std::string& source, bool es, const std::string& defines,
               std::string& error) {
    // The version line has to come before anything else in the text, so the defines follow it.
    // Line numbers in a compile log count these added lines too: four for the ES header, one for
    // core, plus one for each define.
    std::string text = Header(es) + defines + source;
    GLuint s = glCreateShader(stage);
    const char* p = text.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte is kept even when the driver reports a log length of 0, so reading
    // the buffer as a C string stays valid and the message falls back to "no log".
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(s, length, nullptr, log.data());
    std::string first(log.data());
    if (size_t nl = first.find('\n'); nl != std::string::npos) first.resize(nl);
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " stage doesn't compile: " + (first.empty() ? "no log" : first);
    glDeleteShader(s);
    return 0;
}

// The float uniforms named like material properties ("_Name"), each set
// from the material's property of that name.
void FindMaterialFloats(Program& p) {
    // Only active uniforms are listed: one that is declared but has no effect on the output may be
    // dropped by the driver, and then gets no entry.
    GLint count = 0;
    glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[64] = {0};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof name - 1, &length, &size, &type,
                           name);
        // The leading underscore separates material properties from the renderer's own u_
        // uniforms, and a bare "_" is skipped. Vectors, integers and samplers are passed over even
        // when their name fits.
        if (type != GL_FLOAT || length < 2 || name[0] != '_') continue;
        p.materialFloats.push_back({name, glGetUniformLocation(p.id, name), 0.0f});
    }
}

}  // namespace

// A name the program doesn't use is ignored, so this can be called on a program that failed to
// build.
void Program::SetFallback(const std::string& name, float value) {
    for (MaterialFloatUniform& u : materialFloats)
        if (u.name == name) u.fallback = value;
}

Program Build(const std::string& vertex, const std::string& fragment, bool es, std::string& error,
              const std::string& defines) {
    Program p;
    // Both stages get the same defines, because a define such as LIT changes the vertex outputs
    // that the fragment stage reads.
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, es, defines, error);
    if (!vs) return p;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, es, defines, error);
    if (!fs) {
        glDeleteShader(vs);
        return p;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // Attached shaders are only marked for deletion here and go when the program does, so deleting
    // the program is all the cleanup left on either path below.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[512] = {0};
        glGetProgramInfoLog(id, sizeof log - 1, nullptr, log);
        error = std::string("doesn't link: ") + log;
        if (size_t nl = error.find('\n'); nl != std::string::npos) error.resize(nl);
        glDeleteProgram(id);
        return p;
    }
    p.id = id;
    // A name the program lacks gives -1, which glUniform calls ignore, so one struct serves every
    // kind of shader.
    auto at = [id](const char* name) { return glGetUniformLocation(id, name); };
    p.viewProjection = at("u_ViewProjection");
    p.lightViewProjection = at("u_LightViewProjection");
    p.color = at("u_Color");
    p.texTransform = at("u_TexTransform");
    p.texture = at("u_Texture");
    p.shadowMap = at("u_ShadowMap");
    p.lightDir = at("u_LightDir");
    p.lightColor = at("u_LightColor");
    p.ambientSky = at("u_AmbientSky");
    p.ambientGround = at("u_AmbientGround");
    p.shadowStrength = at("u_ShadowStrength");
    p.shadowOn = at("u_ShadowOn");
    p.cameraPos = at("u_CameraPos");
    p.fog = at("u_Fog");
    p.fogColor = at("u_FogColor");
    p.scene = at("u_Scene");
    // Samplers keep fixed units: 0 the material's texture, 1 the shadow map.
    glUseProgram(id);
    // Unit numbers are stored in the program, so setting them once here is enough, but glUniform1i
    // acts on the program in use. u_Texture and u_Scene share unit 0, so one shader can't read two
    // different images through them.
    if (p.texture >= 0) glUniform1i(p.texture, 0);
    if (p.scene >= 0) glUniform1i(p.scene, 0);
    if (p.shadowMap >= 0) glUniform1i(p.shadowMap, 1);
    glUseProgram(0);
    FindMaterialFloats(p);
    return p;
}

// The helper code goes before the fragment, so a shader body can call Albedo and Fogged without
// declaring them.
Program BuildMeshFragment(const std::string& fragment, bool es, bool textured, std::string& error,
                          const std::string& defines) {
    return Build(kMeshVertex, std::string(kMeshFragmentHead) + fragment, es, error,
                 (textured ? "#define TEXTURED 1\n" : "") + defines);
}

Program BuildBuiltin(BuiltinShader which, bool es, std::string& error) {
    switch (which) {
        case BuiltinShader::Lit:
        case BuiltinShader::LitTextured:
            // kLitFragment reads v_Ambient, v_Direct and the shadow inputs, which the vertex stage
            // writes only under LIT; without the define the program would not link. Shadow dims
            // just the direct part: at strength 0.6, a fully hidden point keeps 0.4 of it and all
            // of its ambient light.
            return BuildMeshFragment(kLitFragment, es, which == BuiltinShader::LitTextured, error,
                                     "#define LIT 1\n");
        case BuiltinShader::Unlit:
        case BuiltinShader::UnlitTextured:
            return BuildMeshFragment(kUnlitFragment, es, which == BuiltinShader::UnlitTextured,
                                     error);
        case BuiltinShader::Shadow:
            return Build(kShadowVertex, kShadowFragment, es, error);
        case BuiltinShader::Sprite:
            return Build(kListVertex, kSpriteFragment, es, error);
        case BuiltinShader::Text:
            return Build(kListVertex, kTextFragment, es, error);
        case BuiltinShader::Greyscale: {
            Program p = Build(kFullScreenVertex, kGreyscaleFragment, es, error);
            p.SetFallback("_Amount", 1.0f);  // a plain greyscale material is fully grey
            return p;
        }
        case BuiltinShader::Count:
            break;
    }
    // Reached for Count, which only marks the end of the list, and for a value outside the enum.
    error = "no such built-in shader";
    return {};
}

}  // namespace engine::gl
