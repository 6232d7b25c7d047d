/*
 * Gives the fuzz harnesses one small on-disk project and one database over it. The first call to
 * Database builds the folder through ResourcesFolder, which also turns the log off; later calls
 * reuse both, so the disk work is paid once per process and not once per input.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/log/log.h"

namespace fuzzsupport {

namespace {

// The parent folders are made first because an output stream creates a file but not the folders
// above it.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

}  // namespace

const std::filesystem::path& ResourcesFolder() {
    static const std::filesystem::path root = [] {
        // scripts/run-fuzz gives a folder it removes afterwards (libFuzzer
        // may end the process without running exit handlers).
        const char* given = std::getenv("ARCBLADE_FUZZ_DIR");
        // An empty variable counts as unset. The process id in the fallback name keeps harnesses
        // that run side by side out of each other's files.
        auto dir = given && *given ? std::filesystem::path(given) / "resources"
                                   : std::filesystem::temp_directory_path() /
                                         ("arcblade-fuzz-" + std::to_string(::getpid()));
        Write(
            dir / "prefabs/enemy.json",
            R"({"type": "Template", "objects": [{"id": 1, "name": "Enemy"}, {"id": 2, "parent": 1}]})");
        Write(dir / "levels/level_01.json", R"({"type": "Template", "objects": [{"id": 1}]})");
        Write(dir / "materials/ground.json", R"({"type": "Material", "mainColor": [1, 1, 1]})");
        // Harnesses that go through Database do not call Quiet themselves, so the log has to be
        // off before their first parse.
        Quiet();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ResourcesFolder(), ec);
        });
        return dir;
    }();
    return root;
}

void Quiet() {
    engine::Log::SetLevel(engine::LogLevel::Off);
}

engine::AssetDatabase& Database() {
    static engine::AssetDatabase& db = []() -> engine::AssetDatabase& {
        static engine::AssetDatabase d;
        d.SetRoot(ResourcesFolder());
        return d;
    }();
    return db;
}

// The bytes carry no terminating zero, so the view takes its length from size.
bool ParseInput(const uint8_t* data, size_t size, engine::ReadContext& ctx, engine::Json& doc) {
    return engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), ctx, doc);
}

}  // namespace fuzzsupport
