#pragma once
// A throwaway copy of a data folder: the stored settings (and a few other
// small files the caller names) copied into a new private temporary folder,
// which is removed with everything in it when the copy goes. A run that must
// not change the player's own progress (a replay) plays on it.

#include <filesystem>
#include <initializer_list>

namespace engine {

class ThrowawayCopy {
  public:
    // Copies `folder`'s settings store (a consistent snapshot, taken through
    // the database, not byte by byte) and each regular file of `files`.
    // Something that can't be copied is left out with a warning: the run then
    // starts from less, the player's folder is never touched. An empty Path()
    // (with an error line) when no temporary folder can be made.
    ThrowawayCopy(const std::filesystem::path& folder, std::initializer_list<const char*> files);
    ~ThrowawayCopy();
    ThrowawayCopy(const ThrowawayCopy&) = delete;
    ThrowawayCopy& operator=(const ThrowawayCopy&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

  private:
    std::filesystem::path m_Path;
};

}  // namespace engine
