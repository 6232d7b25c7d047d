#pragma once
// ProgramLibrary: every program the renderer draws with, made once: the
// built-in shaders (the mesh ones in a textured and an untextured variant,
// so a plain-coloured material fetches no texel) and shader files named by
// materials, compiled on first use and told once when they can't be.
//
// A material's choice is resolved once per material and frame by the frame
// builder, never per mesh.

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/gl/gl_shaders.h"

namespace engine {
class Material;
}

namespace engine::gl {

// What a material draws with.
struct MaterialProgram {
    const Program* program = nullptr;  // null: the material can't be drawn
    bool transparent = false;          // blended, whatever its colour's alpha
    bool file = false;                 // a shader file's, which may use the colour as it likes
};

class ProgramLibrary {
  public:
    explicit ProgramLibrary(bool es);
    ~ProgramLibrary();
    ProgramLibrary(const ProgramLibrary&) = delete;
    ProgramLibrary& operator=(const ProgramLibrary&) = delete;

    const Program& Builtin(BuiltinShader s) const { return m_Builtin[static_cast<int>(s)]; }
    // A mesh material's program: the built-in one its shader names (the
    // untextured variant when it has no texture) or its shader file's.
    MaterialProgram ForMesh(const Material& material);
    // A full-screen effect material's program; null (told once per shader)
    // when its shader is no effect.
    const Program* ForEffect(const Material& material);

  private:
    const Program* FileShader(const Material& material);

    bool m_Es;
    Program m_Builtin[static_cast<int>(BuiltinShader::Count)];
    std::unordered_map<std::string, Program> m_FileShaders;  // id 0: failed, told once
    std::unordered_map<std::string, bool> m_ToldEffect;
};

}  // namespace engine::gl
