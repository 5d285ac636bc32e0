/*
 * Checks edition and key once in init_analytics; later events depend on the resulting flag alone.
 */
#include "misc/analytics.h"

namespace zandri {

void Analytics::init_analytics() {
  const auto& d = config_.data();
  if (!d.is_free) return;
  auto key = d.analytics_key(d.op_sys);
  if (!key || key->empty()) return;
  active_ = true;
  backend_.start(*key);
}

void Analytics::log_event(const std::string& event, const eng::Json& params) {
  if (active_) backend_.log_event(event, params);
}

}  // namespace zandri
