/*
 * Builds a list of candidate folders, nearest to the executable first, and returns the first that
 * exists, or an error text for the user.
 */
#include "platform/assets/resources_folder.h"

#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path ExecutableFolder(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // With no link to read and a null argv0 the path stays empty, and the search below then adds
    // no folders from it.
    if (ec || exe.empty()) exe = argv0 ? fs::absolute(argv0, ec) : fs::path();
    return exe.parent_path();
}

}  // namespace

ResourcesLookup FindResourcesFolder(const std::string& override, const char* argv0) {
    ResourcesLookup out;
    std::error_code ec;
    // A given override is final: a bad one is an error and doesn't fall back to the search.
    if (!override.empty()) {
        if (fs::is_directory(override, ec))
            out.folder = fs::absolute(override, ec);
        else
            out.error = "--resources: '" + override + "' is not a folder";
        return out;
    }
    std::vector<fs::path> candidates;
    fs::path dir = ExecutableFolder(argv0);
    // For /a/b/c/d/prog this tries resources in /a/b/c/d, /a/b/c, /a/b and /a.
    for (int up = 0; up < 4 && !dir.empty(); ++up) {
        candidates.push_back(dir / "resources");
        // The root is its own parent, so without this it would be listed again.
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
#ifdef SOURCE_TREE_RESOURCES
    candidates.emplace_back(SOURCE_TREE_RESOURCES);
#endif
    for (const fs::path& c : candidates) {
        if (fs::is_directory(c, ec)) {
            out.folder = c;
            return out;
        }
    }
    out.error =
        "no resources folder beside the executable or in the source tree; use --resources DIR";
    return out;
}

}  // namespace engine
