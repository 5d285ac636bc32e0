/*
 * Checks how links are validated and handed on, and the plain device switches. A link first has to
 * pass as a URL; then a headless run logs and records it, while a desktop run gives it to an
 * opener, replaced here by a fake.
 */
#include "engine/native.h"
#include "console_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/console.h"

namespace {

using Argv = std::vector<std::string>;

TEST(Native, LinkArgvPassesTheUrlAsOneArgument) {
  EXPECT_EQ(eng::link_argv("https://example.org/skins?a=1&b=2;rm -rf"), std::nullopt);  // a space
  // Characters special to a shell stay as they are, since the URL is a single element of the
  // argument list.
  EXPECT_EQ(eng::link_argv("https://example.org/a?b=1&c=$(x);`y`|z"),
            (Argv{"xdg-open", "https://example.org/a?b=1&c=$(x);`y`|z"}));
  EXPECT_EQ(eng::link_argv("mailto:someone@example.org"), (Argv{"xdg-open", "mailto:someone@example.org"}));
}

TEST(Native, TextsThatAreNotLinksAreRefused) {
  // Among these are texts with no scheme, with a scheme that starts with a dash or digit, with
  // nothing after the colon, and with white space or a line break.
  for (const char* bad : {"", "--help", "-x:y", "example.org", ":nothing", "http:", "1http://x", "ht tp://x",
                          "https://x\ny", "https://x\ty", "https://a b"})
    EXPECT_EQ(eng::link_argv(bad), std::nullopt) << bad;
}

// Records each URL and answers with ok. The list belongs to the test, which must set seen before
// open is called.
struct FakeOpener : eng::LinkOpener {
  std::vector<std::string>* seen;
  bool ok = true;
  bool open(const std::string& url) override {
    seen->push_back(url);
    return ok;
  }
};

TEST(Native, HeadlessLinksAreLoggedAndRecordedOnly) {
  testutil::RecordingConsole console;
  console.set_echo(false);
  eng::Native n(console, {.platform = "Android", .environment = "simulator", .headless = true});
  EXPECT_EQ(n.platform(), "Android");
  EXPECT_EQ(n.environment(), "simulator");
  EXPECT_TRUE(n.open_url("https://example.org/support"));
  EXPECT_FALSE(n.open_url("-bad"));
  EXPECT_EQ(n.opened_links(), (Argv{"https://example.org/support"}));
  EXPECT_TRUE(console.contains("https://example.org/support"));
}

TEST(Native, DesktopHandsLinksToTheOpener) {
  testutil::RecordingConsole console;
  console.set_echo(false);
  std::vector<std::string> seen;
  auto opener = std::make_unique<FakeOpener>();
  // Set before the move below, after which the test can no longer reach the opener.
  opener->seen = &seen;
  opener->ok = false;
  eng::Native n(console, {}, std::move(opener));
  EXPECT_EQ(n.platform(), "Win");
  EXPECT_EQ(n.environment(), "device");
  EXPECT_FALSE(n.open_url("https://example.org"));  // the opener failed: said so
  EXPECT_TRUE(console.contains("could not open"));
  EXPECT_FALSE(n.open_url("not a link"));
  // The malformed text was refused before it got to the opener.
  EXPECT_EQ(seen, (Argv{"https://example.org"}));
}

TEST(Native, QuitAndDeviceSwitches) {
  testutil::RecordingConsole console;
  eng::Native n(console, {.headless = true});
  EXPECT_FALSE(n.quit_requested());
  // This just raises a flag for the caller to poll; the process goes on.
  n.request_quit();
  EXPECT_TRUE(n.quit_requested());
  n.set_status_bar(false);
  n.set_idle_timer(false);
  n.set_multitouch(true);
  n.set_tap_delay(0);
  EXPECT_FALSE(n.status_bar());
  EXPECT_FALSE(n.idle_timer());
  EXPECT_TRUE(n.multitouch());
}

}  // namespace
