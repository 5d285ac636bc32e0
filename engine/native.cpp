/*
 * Checks that a text has the form of a link and starts the desktop's opener on it in a process of
 * its own. Native::open_url tests the text with link_argv, records it, then passes it to the
 * opener, which calls link_argv again to build its argument list. Without an opener the link is
 * printed to the console and counts as opened.
 */
#include "engine/native.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <utility>

#include "engine/console.h"

namespace eng {

std::optional<std::vector<std::string>> link_argv(std::string_view url) {
  std::size_t colon = url.find(':');
  // Both sides of the colon must hold something: "a:b" passes, while ":b" and "https:" alone are
  // refused.
  if (colon == std::string_view::npos || colon == 0 || colon + 1 >= url.size()) return std::nullopt;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return std::nullopt;
  for (std::size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
  }
  // Bytes above 0x7f pass, so an address with UTF-8 letters is accepted.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return std::nullopt;
  return std::vector<std::string>{"xdg-open", std::string(url)};
}

bool SystemLinkOpener::open(const std::string& url) {
  auto args = link_argv(url);
  if (!args) return false;
  // The pointers lead into the strings of args, which must stay alive and unchanged until execvp;
  // the null marks the list's end.
  std::vector<char*> argv;
  for (auto& a : *args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Twice forked, so the opener belongs to init and the game neither waits for it nor leaves a zombie.
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(argv[0], argv.data());
      // _exit skips the exit handlers and stream buffers copied from the game, which exit would
      // run and flush a second time.
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited < 0) return false;
  // True means that the second fork worked. Whether execvp found the program is not known here, as
  // the grandchild's 127 is never collected.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Native::Native(Console& console, Options options)
    : Native(console, options, options.headless ? nullptr : std::make_unique<SystemLinkOpener>()) {}

Native::Native(Console& console, Options options, std::unique_ptr<LinkOpener> opener)
    : console_(console), options_(std::move(options)), opener_(std::move(opener)) {}

bool Native::open_url(const std::string& url) {
  if (!link_argv(url)) {
    console_.print("native: not a link, not opened");
    return false;
  }
  // Recorded before the attempt, so opened_links also holds links that then failed to open.
  opened_.push_back(url);
  if (!opener_) {
    console_.print("native: open link " + url);
    return true;
  }
  if (opener_->open(url)) return true;
  console_.print("native: could not open link " + url);
  return false;
}

}  // namespace eng
