#pragma once
// Helpers shared by the tests.

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A fresh, empty temporary folder removed again when the object dies.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }
    std::string Str() const { return m_Path.string(); }

  private:
    std::filesystem::path m_Path;
};

// The repository's top folder (from ARCBLADE_SOURCE_DIR, set by CTest).
std::filesystem::path SourceDir();

// Writes text to a file, creating the folders on the way.
void WriteFile(const std::filesystem::path& path, const std::string& text);
std::string ReadFile(const std::filesystem::path& path);

// What a program run with RunProgram did: its exit status (-1 when a
// signal ended it) and what it wrote to its standard output and error.
struct ProgramRun {
    int status = -1;
    std::string err;
    std::string out;
};

// Runs the program at `path` with the arguments, no shell in between.
ProgramRun RunProgram(const std::string& path, std::vector<std::string> args);

}  // namespace testsupport
