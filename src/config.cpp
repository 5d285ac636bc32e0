/*
 * Answers questions about a platform or app from fixed strings and the service ids handed in. An
 * unknown name gives an empty optional, so each caller picks its own fallback. It also turns the
 * content size and screen origin into the edges and middle that screens are laid out by.
 */
#include "config.h"

namespace zandri {

namespace {
constexpr const char* kIosStorePage = "https://apps.apple.com/app/zandri/id0000000000";
constexpr const char* kAndroidStorePage = "https://play.google.com/store/apps/details?id=org.zandri.game";
}  // namespace

// Names are compared exactly, capitals included: "Win" matches, "win" does not.
std::optional<std::string> ConfigData::Data::app_version(std::string_view platform) const {
  if (platform == "Android" || platform == "Win") return "10.0.19";
  if (platform == "iPhone OS" || platform == "Mac OS X") return "4.7";
  return std::nullopt;
}

std::optional<std::string> ConfigData::Data::sound_ext(std::string_view platform) const {
  if (platform == "Win" || platform == "Android") return ".ogg";
  if (platform == "iPhone OS" || platform == "Mac OS X") return ".mp3";
  return std::nullopt;
}

std::optional<std::string> ConfigData::Data::store_link(std::string_view platform) const {
  if (platform == "Mac OS X" || platform == "iPhone OS") return kIosStorePage;
  if (platform == "Win" || platform == "Android") return kAndroidStorePage;
  return std::nullopt;
}

std::optional<std::string> ConfigData::Data::other_app_link(std::string_view app_key) const {
  if (app_key == "skyward_isles") return "https://play.google.com/store/apps/details?id=org.zandri.skyward";
  if (app_key == "marble_run") return "https://play.google.com/store/apps/details?id=org.zandri.marble";
  if (app_key == "tiny_farm") return "https://play.google.com/store/apps/details?id=org.zandri.farm";
  return std::nullopt;
}

std::optional<std::string> ConfigData::Data::advert_app_id(std::string_view platform) const {
  // The stored id is itself optional, so the result can be empty on Android too.
  if (platform == "Android") return ids.advert_app_id_android;
  return std::nullopt;
}

std::optional<std::string> ConfigData::Data::analytics_key(std::string_view platform) const {
  if (platform == "Android") return ids.analytics_key_android;
  if (platform == "iPhone OS") return ids.analytics_key_iphone;
  return std::nullopt;
}

// Only the platform fields and ids are set here; the rest keep the defaults of `Data` until
// changed through `edit()`.
ConfigData::ConfigData(const PlatformInfo& platform, ServiceIds ids) {
  data_.op_sys = platform.op_sys;
  data_.os = platform.os;
  data_.sys_env = platform.sys_env;
  data_.ids = std::move(ids);
}

// A negative origin widens the area evenly on both sides: with a width of 480 and an origin of
// -44, `left` is -44 and `right` 524, while the middle stays at 240.
ScreenMetrics make_screen_metrics(float origin_x, float origin_y, float content_w, float content_h) {
  ScreenMetrics m;
  m.left = origin_x;
  m.right = content_w - origin_x;
  m.top = origin_y;
  m.bot = content_h - origin_y;
  m.mid_x = content_w * 0.5f;
  m.mid_y = content_h * 0.5f;
  return m;
}

}  // namespace zandri
