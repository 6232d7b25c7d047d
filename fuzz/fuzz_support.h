#pragma once
// A small resources folder for the harnesses, so that asset paths in the
// fuzzed data can resolve (and be refused) as they would in the game.

#include <filesystem>

namespace fuzzsupport {

// Made once per process, in $ARCBLADE_FUZZ_DIR when set (scripts/run-fuzz
// sets it and removes the folder), else in the system's temporary folder.
const std::filesystem::path& ResourcesFolder();

}  // namespace fuzzsupport
