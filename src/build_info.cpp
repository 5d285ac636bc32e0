/*
 * Returns the text of the `ZANDRI_VERSION` macro, defined outside this code.
 */
#include "build_info.h"

namespace zandri {
const char* version() {
  return ZANDRI_VERSION;
}
}  // namespace zandri
