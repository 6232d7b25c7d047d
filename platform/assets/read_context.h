#pragma once
// ReadContext: where a loader is inside a data file, and the first thing that
// was wrong with it.
//
// Every reader of authored data takes one. Readers push a step of the JSON
// pointer as they descend ("/objects/3/components/0/m_Speed"), and the first
// failure is kept with that pointer, so a bad file gives exactly one error
// line naming the file, the place in it and what was expected. After a
// failure the rest of the file is not read: the asset counts as absent.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetDatabase;
class GameObject;

class ReadContext {
  public:
    explicit ReadContext(std::string file, AssetDatabase* database = nullptr);

    // The file as shown in messages (its path inside the resources folder).
    const std::string& File() const { return m_File; }
    AssetDatabase* Database() const { return m_Database; }

    // The JSON pointer of the value being read ("" for the whole document).
    std::string Pointer() const;

    // Records the failure (only the first counts) and returns false, so a
    // reader can write `return ctx.Fail("expected a number");`.
    bool Fail(std::string_view what);
    // Like Fail, for a fault found at a pointer other than the current one.
    bool FailAt(std::string pointer, std::string_view what);
    bool Failed() const { return m_Failed; }
    // "file: at /pointer: what", or empty while nothing failed.
    const std::string& Error() const { return m_Error; }

    // One step down into an object member or an array element.
    class Step {
      public:
        Step(ReadContext& ctx, std::string_view key);
        Step(ReadContext& ctx, size_t index);
        ~Step() { m_Ctx.m_Path.pop_back(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

      private:
        ReadContext& m_Ctx;
    };

    // Objects of the file being read, by local id, for Ref<T> fields.
    using ObjectTable = std::unordered_map<int64_t, GameObject*>;
    const ObjectTable* Objects() const { return m_Objects; }
    void SetObjects(const ObjectTable* objects) { m_Objects = objects; }

  private:
    std::string m_File;
    AssetDatabase* m_Database;
    std::vector<std::string> m_Path;
    const ObjectTable* m_Objects = nullptr;
    bool m_Failed = false;
    std::string m_Error;
};

}  // namespace engine
