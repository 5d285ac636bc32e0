// The build configuration (`config_data`) and the screen metrics (`scrn_dt`): read by nearly every
// module, fixed once the app has started.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandri {

// What the engine tells the game about the machine it runs on.
struct PlatformInfo {
  std::string op_sys = "Win";  // "Android", "iPhone OS", "Mac OS X" or "Win"
  std::string os = "win";      // the platform key; copied by the new-world form only
  std::string sys_env = "device";
};

// Identifiers of the advertising and analytics services. They are handed in by the build or the
// launcher that ships a free edition; the source carries none, so a build without them runs with
// adverts and analytics inactive.
struct ServiceIds {
  std::optional<std::string> advert_app_id_android;
  std::optional<std::string> analytics_key_android;
  std::optional<std::string> analytics_key_iphone;
};

// The application settings the engine reads before any game code runs.
struct AppSettings {
  static constexpr int content_width = 480;  // landscape: 480 by 320 points, letterboxed
  static constexpr int content_height = 320;
  static constexpr int fps = 60;
  static constexpr const char* app_name = "Zandri";
  static constexpr const char* version = "10.0.19";
  static constexpr const char* mode = "release";
  static constexpr const char* package_id = "org.zandri.game";
};

class ConfigData {
 public:
  struct Data {
    std::string texture_pack = "dirozoz_uduzu";
    bool random_gen = false;
    bool is_free = false;
    bool test_mode = false;
    bool debug_mode = false;
    std::string font_main = "Fresca-Regular.ttf";
    std::string op_sys;
    std::string os;
    std::string sys_env;
    std::vector<std::string> analytics_os{"Android", "iPhone OS"};
    std::string android_analytics_name = "Zandri Free | FREE | Android";
    std::string iphone_analytics_name = "Zandri Free | FREE | iOS";
    ServiceIds ids;

    // `<op_sys>_app_version`: "10.0.19" on Android and Win, "4.7" on iPhone OS and Mac OS X.
    std::optional<std::string> app_version(std::string_view platform) const;
    // The sound file extension under the platform name: ".ogg" or ".mp3".
    std::optional<std::string> sound_ext(std::string_view platform) const;
    // The store page of the app under `<platform>_Link`.
    std::optional<std::string> store_link(std::string_view platform) const;
    // The store page of one of the maker's other apps, by its key.
    std::optional<std::string> other_app_link(std::string_view app_key) const;
    // The advertising service's application id for a platform (held for Android only).
    std::optional<std::string> advert_app_id(std::string_view platform) const;
    // The analytics key for a platform (held for Android and iPhone OS).
    std::optional<std::string> analytics_key(std::string_view platform) const;
  };

  explicit ConfigData(const PlatformInfo& platform, ServiceIds ids = {});
  const Data& data() const { return data_; }
  // Build switches that a developer build or a test turns on before the app starts.
  Data& edit() { return data_; }

 private:
  Data data_;
};

// The screen metrics every screen positions itself by, in content points.
struct ScreenMetrics {
  float left = 0, right = 0, top = 0, bot = 0, mid_x = 0, mid_y = 0;
};

// From the content size and the screen origin (the content coordinate of the screen's top-left
// corner, zero or negative under letterboxing).
ScreenMetrics make_screen_metrics(float origin_x = 0, float origin_y = 0,
                                  float content_w = AppSettings::content_width,
                                  float content_h = AppSettings::content_height);

}  // namespace zandri
