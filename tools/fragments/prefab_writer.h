#pragma once
// PrefabWriter: builds one template file (objects with local ids, parents,
// placement and components) the way the asset loader reads it, and writes it
// with a stable layout so regenerating changes nothing that did not change.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace fragments {

using Json = nlohmann::ordered_json;
using Vec3 = std::array<float, 3>;

struct Placement {
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};  // Euler degrees
    Vec3 scale{1, 1, 1};
};

class PrefabWriter {
  public:
    // Adds an object under `parent` (0: a root) and gives its local id.
    int Add(const std::string& name, int parent, const Placement& at = {});
    // A plain object with a built-in mesh drawn in a material.
    int Mesh(const std::string& name, int parent, const std::string& mesh,
             const std::string& material, const Placement& at);

    // A copy of another template's root placed here (its root keeps its
    // components; references in this file reach them through the id).
    int Place(const std::string& name, int parent, const std::string& templatePath,
              const Placement& at = {});

    Json& Object(int id);
    void SetTag(int id, const std::string& tag) { Object(id)["tag"] = tag; }
    void SetLayer(int id, int layer) { Object(id)["layer"] = layer; }
    void SetActive(int id, bool active) { Object(id)["active"] = active; }
    // Adds a component and returns it for its fields.
    Json& Component(int id, const std::string& type);

    // Writes the file; false (with a message on stderr) when it can't.
    bool Write(const std::filesystem::path& file) const;

  private:
    Json m_Objects = Json::array();
};

// A small, fixed random sequence, so every run writes the same files.
class Jitter {
  public:
    explicit Jitter(uint32_t seed) : m_State(seed ? seed : 1) {}
    // Uniform in [-amount, amount].
    float Next(float amount);

  private:
    uint32_t m_State;
};

}  // namespace fragments
