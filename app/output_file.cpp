/*
 * Tests whether an output path can be written and, separately, encodes pixels to PNG in memory
 * before handing the finished bytes to the atomic writer.
 */
#include "app/output_file.h"

#include <stb_image_write.h>

#include <filesystem>
#include <system_error>

#include "platform/core/atomic_file.h"

namespace arcblade {

std::string CheckOutputFile(const std::string& flag, const std::string& path) {
    const std::string named = flag + " '" + path + "'";
    if (path.empty()) return named + ": no file named";
    // A bare name such as shot.png has an empty parent, so the current folder is tested instead.
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!std::filesystem::is_directory(parent.empty() ? "." : parent, ec))
        return named + ": the folder it goes in doesn't exist";
    if (std::string why = engine::WhyNotWritable(path); !why.empty()) return named + ": " + why;
    return {};
}

bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                  std::string& error) {
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(size));
    };
    // The sizes are tested first because the encoder reads width * height * 4 bytes through a bare
    // pointer: 540 x 960 needs 2,073,600. A longer buffer passes and its tail is ignored.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4 ||
        !stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
        error = "the image cannot be encoded";
        return false;
    }
    return engine::WriteFileAtomically(path, png, error);
}

}  // namespace arcblade
