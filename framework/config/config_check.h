#pragma once
// The start-up check of the configuration: both assets present and the
// level list usable. The app stops with the returned message when it fails.

#include <string>

namespace QuillfenSDK {

// Empty when the configuration is usable; otherwise what is wrong, for the user.
std::string CheckConfiguration();

}  // namespace QuillfenSDK
