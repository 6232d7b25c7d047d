#pragma once
// Files the executable writes on request (--record, --screenshot): checked
// before the run, so a player does not play a whole session for a file that
// can't be written, and written at the end through the atomic writer, so a
// failed write leaves no partial file and whatever was there is as it was.

#include <string>

namespace arcblade {

// Empty when `path` can take the file: its folder exists and nothing but a
// regular file (or a link to one) is there. Else the message naming the
// flag, the path and the reason, for exit status 1.
std::string CheckOutputFile(const std::string& flag, const std::string& path);

}  // namespace arcblade

#include <cstdint>
#include <vector>

namespace arcblade {

// Encodes `rgba` (rows from the top, 4 bytes a pixel) as PNG and writes it
// atomically; false with the reason.
bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                  std::string& error);

}  // namespace arcblade
