// Native services of the device that the game asks for: the platform name and run environment, web
// links, the quit request, and the phone-only switches (status bar, idle timer, multitouch, tap
// delay), which a desktop has no use for and only remembers.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Console;

// The command that opens a link on a desktop: the system's opener with the link as its one argument
// (never through a shell). Nothing when the text is not a link: it must start with a scheme
// ("https:") and hold no spaces or control characters, so it can never read as an option.
std::optional<std::vector<std::string>> link_argv(std::string_view url);

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual bool open(const std::string& url) = 0;
};

// Starts the system's opener in its own process and does not wait for the browser.
class SystemLinkOpener : public LinkOpener {
 public:
  bool open(const std::string& url) override;
};

class Native {
 public:
  struct Options {
    std::string platform = "Win";        // as given by --platform
    std::string environment = "device";  // "device" or "simulator"
    bool headless = false;               // links are only logged and recorded
  };

  Native(Console& console, Options options);
  // With a link opener of the caller's choice (tests).
  Native(Console& console, Options options, std::unique_ptr<LinkOpener> opener);

  const std::string& platform() const { return options_.platform; }
  const std::string& environment() const { return options_.environment; }

  // True when the link was handed on (or, headless, recorded).
  bool open_url(const std::string& url);
  const std::vector<std::string>& opened_links() const { return opened_; }

  void request_quit() { quit_ = true; }
  bool quit_requested() const { return quit_; }

  void set_status_bar(bool visible) { status_bar_ = visible; }
  void set_idle_timer(bool enabled) { idle_timer_ = enabled; }
  void set_multitouch(bool enabled) { multitouch_ = enabled; }
  void set_tap_delay(double seconds) { tap_delay_ = seconds; }
  bool status_bar() const { return status_bar_; }
  bool idle_timer() const { return idle_timer_; }
  bool multitouch() const { return multitouch_; }
  double tap_delay() const { return tap_delay_; }

 private:
  Console& console_;
  Options options_;
  std::unique_ptr<LinkOpener> opener_;  // none when headless
  std::vector<std::string> opened_;
  bool quit_ = false;
  bool status_bar_ = true, idle_timer_ = true, multitouch_ = false;
  double tap_delay_ = 0;
};

}  // namespace eng
