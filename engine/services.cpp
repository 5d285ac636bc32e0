/*
 * Records advert and analytics calls in memory, in call order, so that queries can pick them out
 * by action or name.
 */
#include "engine/services.h"

#include <utility>

namespace eng {

// The app id is dropped; a second start replaces the listener that emit calls, while earlier
// requests stay.
void RecordingAdverts::start(const std::string&, Listener listener) {
  started_ = true;
  listener_ = std::move(listener);
  requests_.push_back({"start", "", ""});
}

std::vector<std::string> RecordingAdverts::types_of(const std::string& action) const {
  std::vector<std::string> out;
  for (const auto& r : requests_)
    if (r.action == action) out.push_back(r.type);
  return out;
}

void RecordingAnalytics::start(const std::string&) {
  started_ = true;
}

std::vector<RecordingAnalytics::Event> RecordingAnalytics::named(const std::string& name) const {
  std::vector<Event> out;
  for (const auto& e : events_)
    if (e.name == name) out.push_back(e);
  return out;
}

}  // namespace eng
