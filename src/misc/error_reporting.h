// The error reporter: every unhandled error is logged as the analytics event "error" while analytics
// is active. The platform's own handling of the error goes on.
#pragma once

#include <functional>
#include <string>

#include "misc/analytics.h"

namespace zandri {

class ErrorReporting {
 public:
  // What the game core knows at the moment of the error.
  struct Context {
    std::string last_dug = "none";
    std::string last_spawned = "none";
    std::string equipped = "none";
  };
  using ContextSource = std::function<Context()>;

  explicit ErrorReporting(Analytics& analytics) : analytics_(analytics) {}

  void init_errorRept() { active_ = true; }
  // Installs the handler for the platform's unhandled-error event.
  void init_reporting() { installed_ = active_; }
  void remove_reporting() { installed_ = false; }
  bool active() const { return active_; }
  bool installed() const { return installed_; }
  void set_context_source(ContextSource src) { context_ = std::move(src); }

  // The handler: false, so the platform's own handling goes on.
  bool handle_error(const std::string& description, const std::string& trace);

 private:
  Analytics& analytics_;
  ContextSource context_;
  bool active_ = false;
  bool installed_ = false;
};

}  // namespace zandri
