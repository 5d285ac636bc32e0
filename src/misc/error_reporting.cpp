/*
 * Logs an error's description and trace with the context source's snapshot, or "none" in those
 * three fields without a source; init_errorRept must come before init_reporting, which copies its
 * flag.
 */
#include "misc/error_reporting.h"

namespace zandri {

bool ErrorReporting::handle_error(const std::string& description, const std::string& trace) {
  if (!installed_ || !analytics_.active()) return false;
  const Context c = context_ ? context_() : Context{};
  analytics_.log_event("error", {{"errorDesc", description},
                                 {"errorTrace", trace},
                                 {"lastDug", c.last_dug},
                                 {"lastSpawn", c.last_spawned},
                                 {"inHand", c.equipped}});
  return false;
}

}  // namespace zandri
