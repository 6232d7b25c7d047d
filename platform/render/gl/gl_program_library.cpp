/*
 * Builds the built-in programs up front and compiles shader files when a material first asks for
 * one. ForMesh maps a material's shader name to a built-in variant or hands it to FileShader,
 * while ForEffect answers for full-screen effects. Failures are remembered as well as successes,
 * so a bad shader costs one attempt and one log line instead of one per frame. The library owns
 * the GL programs and deletes them in its destructor, so the pointers it hands out are valid only
 * as long as it lives.
 */
#include "platform/render/gl/gl_program_library.h"

#include <fstream>
#include <sstream>

#include "platform/assets/asset_database.h"
#include "platform/assets/material.h"
#include "platform/log/log.h"

namespace engine::gl {
namespace {

// A slash anywhere is enough, so "effects/wave" counts as a file; without one the name must end in
// ".glsl" with something before it.
bool IsShaderFile(const std::string& name) {
    return name.find('/') != std::string::npos ||
           (name.size() > 5 && name.compare(name.size() - 5, 5, ".glsl") == 0);
}

}  // namespace

ProgramLibrary::ProgramLibrary(bool es) : m_Es(es) {
    for (int i = 0; i < static_cast<int>(BuiltinShader::Count); ++i) {
        std::string error;
        m_Builtin[i] = BuildBuiltin(static_cast<BuiltinShader>(i), es, error);
        // A failed build isn't fatal: the slot stays false when tested, which callers check before
        // drawing.
        if (!m_Builtin[i]) Log::Error("Built-in shader {}: {}", i, error);
    }
}

ProgramLibrary::~ProgramLibrary() {
    for (Program& p : m_Builtin)
        if (p) glDeleteProgram(p.id);
    for (auto& [name, p] : m_FileShaders)
        if (p) glDeleteProgram(p.id);
}

MaterialProgram ProgramLibrary::ForMesh(const Material& material) {
    const std::string& name = material.Shader();
    const bool textured = !material.TexturePath().empty();
    auto builtin = [&](BuiltinShader plain, BuiltinShader withTexture, bool transparent) {
        return MaterialProgram{&Builtin(textured ? withTexture : plain), transparent};
    };
    if (name == "lit" || name.empty())
        return builtin(BuiltinShader::Lit, BuiltinShader::LitTextured, false);
    if (name == "unlit" || name == "greyscale")
        return builtin(BuiltinShader::Unlit, BuiltinShader::UnlitTextured, false);
    // On a mesh these names draw with the unlit programs, but go among the transparent ones
    // whatever the colour's alpha.
    if (name == "sprite" || name == "ui" || name == "text")
        return builtin(BuiltinShader::Unlit, BuiltinShader::UnlitTextured, true);
    return {FileShader(material), false, true};
}

const Program* ProgramLibrary::FileShader(const Material& material) {
    const std::string& name = material.Shader();
    auto it = m_FileShaders.find(name);
    if (it == m_FileShaders.end()) {
        Program p;
        std::string why;
        if (!IsShaderFile(name)) {
            why =
                "unknown shader (built in: lit, unlit, sprite, ui, text, greyscale; or a "
                ".glsl file in the resources folder)";
        } else if (auto file = AssetDatabase::Global().Resolve(name, &why)) {
            std::ifstream in(*file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (!in)
                why = "can't be read";
            else
                p = BuildMeshFragment(text.str(), m_Es, true, why);
        }
        if (!p)
            Log::Error("Shader '{}' (material '{}'): {}; drawing it magenta", name, material.Path(),
                       why);
        // Stored even when p failed, which keeps the file from being read and reported again.
        // Pointers to the map's elements stay valid when it grows, so returning one is sound.
        it = m_FileShaders.emplace(name, p).first;
    }
    return it->second ? &it->second : nullptr;
}

const Program* ProgramLibrary::ForEffect(const Material& material) {
    if (material.Shader() == "greyscale") return &Builtin(BuiltinShader::Greyscale);
    // emplace reports true only for a new key, so the message comes once per shader name, even if
    // several materials use it.
    if (m_ToldEffect.emplace(material.Shader(), true).second)
        Log::Error(
            "Effect material '{}': shader '{}' is not a full-screen effect (known: "
            "greyscale); the effect is skipped",
            material.Path(), material.Shader());
    return nullptr;
}

}  // namespace engine::gl
