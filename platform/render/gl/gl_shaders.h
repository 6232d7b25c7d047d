#pragma once
// The GL backend's programs: the built-in shaders (kept to the subset that
// GLSL 3.30 core and GLSL ES 3.00 share; the version line is put in front
// when compiling) and shader files from the resources folder.
//
// A shader file (a material's "shader" naming a .glsl file) is a fragment
// stage for meshes, without a version line. It runs after the built-in mesh
// vertex stage and sees what the built-in "unlit" fragment stage sees:
// inputs v_World, v_Normal, v_Uv; uniforms u_Color, u_Texture, u_CameraPos;
// output o_Color at location 0. A float uniform named like a material
// property ("_Glossiness") is set from the material's property of that name.

#include "platform/render/gl/gl_api.h"

#include <string>
#include <vector>

namespace engine::gl {

// Where the mesh and draw-list vertex inputs live.
enum Attribute : GLuint {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kModel0 = 3,         // 3..6: the instance's model matrix, by column
    kNormalMatrix0 = 7,  // 7..9: its normal matrix, by column
    kReceiveShadows = 10,
    kColor = 11,  // draw-list vertices: RGBA8
};

// A float uniform named like a material property ("_Amount"), set from the
// drawn material's property of that name, or `fallback` when it has none.
struct MaterialFloatUniform {
    std::string name;
    GLint location = -1;
    float fallback = 0;
};

// A linked program with the uniform locations the renderer sets (-1: not used).
struct Program {
    GLuint id = 0;
    GLint viewProjection = -1, lightViewProjection = -1, color = -1, texTransform = -1;
    GLint texture = -1, shadowMap = -1, lightDir = -1, lightColor = -1, ambientSky = -1;
    GLint ambientGround = -1, shadowStrength = -1, shadowOn = -1;
    GLint cameraPos = -1, fog = -1, fogColor = -1, scene = -1;
    std::vector<MaterialFloatUniform> materialFloats;
    explicit operator bool() const { return id != 0; }
    void SetFallback(const std::string& name, float value);
};

// Mesh shaders come plain (the material's colour) and textured.
enum class BuiltinShader {
    Lit,
    LitTextured,
    Unlit,
    UnlitTextured,
    Shadow,
    Sprite,
    Text,
    Greyscale,
    Count
};

// Compiles and links; on failure returns an empty program and says why in
// `error` (the stage and the first line of the compiler's log).
// `defines` go after the version line, before both stages.
Program Build(const std::string& vertex, const std::string& fragment, bool es, std::string& error,
              const std::string& defines = {});
Program BuildBuiltin(BuiltinShader which, bool es, std::string& error);
// A mesh program from a fragment stage; `textured` lets Albedo() sample
// u_Texture (shader files always are).
Program BuildMeshFragment(const std::string& fragment, bool es, bool textured, std::string& error,
                          const std::string& defines = {});

}  // namespace engine::gl
