#pragma once
// A small resources folder for the harnesses, so that asset paths in the
// fuzzed data can resolve (and be refused) as they would in the game.

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "platform/assets/asset_database.h"
#include "platform/assets/json_file.h"

namespace fuzzsupport {

// Made once per process, in $ARCBLADE_FUZZ_DIR when set (scripts/run-fuzz
// sets it and removes the folder), else in the system's temporary folder.
const std::filesystem::path& ResourcesFolder();

// Turns the log off: errors are expected, by the million.
void Quiet();

// An asset database over that folder, made once per process.
engine::AssetDatabase& Database();

// Parses the fuzzer's bytes as the JSON of "fuzz.json"; false when the
// loader already refused them (one error in ctx).
bool ParseInput(const uint8_t* data, size_t size, engine::ReadContext& ctx, engine::Json& doc);

}  // namespace fuzzsupport
