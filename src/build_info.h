#pragma once

namespace zandri {
// The version shown on the main menu.
const char* version();
}  // namespace zandri
