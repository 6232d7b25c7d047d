/*
 * Builds a template's object list in memory as JSON and saves it as one document at the end. Add
 * appends an object and returns its id; Mesh and Place call it, then use that id to fill in the
 * rest. An id is the array position plus one, so objects must stay in the order they were
 * appended.
 */
#include "tools/fragments/prefab_writer.h"

#include <cmath>
#include <fstream>
#include <iostream>

namespace fragments {

namespace {

Json Round(const Vec3& v) {
    // Three decimals keep the files short and the diffs readable.
    Json a = Json::array();
    for (float f : v)
        a.push_back(std::round(f * 1000.0f) / 1000.0f);
    return a;
}

}  // namespace

int PrefabWriter::Add(const std::string& name, int parent, const Placement& at) {
    const int id = int(m_Objects.size()) + 1;
    Json o;
    o["id"] = id;
    if (parent) o["parent"] = parent;
    o["name"] = name;
    if (at.position != Vec3{0, 0, 0}) o["position"] = Round(at.position);
    if (at.rotation != Vec3{0, 0, 0}) o["rotation"] = Round(at.rotation);
    if (at.scale != Vec3{1, 1, 1}) o["scale"] = Round(at.scale);
    m_Objects.push_back(std::move(o));
    return id;
}

int PrefabWriter::Mesh(const std::string& name, int parent, const std::string& mesh,
                       const std::string& material, const Placement& at) {
    const int id = Add(name, parent, at);
    Json& r = Component(id, "MeshRenderer");
    r["mesh"] = mesh;
    r["material"] = material;
    return id;
}

int PrefabWriter::Place(const std::string& name, int parent, const std::string& templatePath,
                        const Placement& at) {
    const int id = Add(name, parent, at);
    Object(id)["template"] = templatePath;
    return id;
}

Json& PrefabWriter::Object(int id) {
    // Id 0 wraps to a huge index, so at() throws for it just as it does past the end.
    return m_Objects.at(size_t(id - 1));
}

Json& PrefabWriter::Component(int id, const std::string& type) {
    Json& o = Object(id);
    if (!o.contains("components")) o["components"] = Json::array();
    Json c;
    c["type"] = type;
    o["components"].push_back(std::move(c));
    // This points into the object's own array: adding another component to the same object can
    // invalidate it, so fill in the fields first.
    return o["components"].back();
}

bool PrefabWriter::Write(const std::filesystem::path& file) const {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file);
    if (!out) {
        std::cerr << "arcblade_fragments: can't write " << file.string() << "\n";
        return false;
    }
    Json doc;
    doc["type"] = "Template";
    doc["objects"] = m_Objects;
    out << doc.dump(1) << "\n";
    return bool(out);
}

// Maps the full 32-bit state onto -1..1, then scales. Seed 1 steps to 270369, giving about
// -0.99987 * amount. A zero state would stay zero for good, hence the constructor's swap to 1.
float Jitter::Next(float amount) {
    // xorshift32: plenty for art jitter, and the same on every machine.
    m_State ^= m_State << 13;
    m_State ^= m_State >> 17;
    m_State ^= m_State << 5;
    return (float(m_State) / 4294967295.0f * 2.0f - 1.0f) * amount;
}

}  // namespace fragments
