#pragma once
// Asset: a piece of authored data loaded from the resources folder and
// shared by everything that uses it (a material, a template, a
// configuration asset).

#include <string>

namespace engine {

class Asset {
  public:
    virtual ~Asset() = default;
    // The asset's path inside the resources folder ("materials/ground.json").
    const std::string& Path() const { return m_Path; }
    // The type name its file carries ("Material").
    const std::string& AssetType() const { return m_AssetType; }

  private:
    friend class AssetDatabase;
    std::string m_Path;
    std::string m_AssetType;
};

}  // namespace engine
