// Reading JSON text: a value nested deeper than any file of the game is refused before it is built.
#include <gtest/gtest.h>

#include <string>

#include "engine/json.h"

namespace {

TEST(Json, DeepNestingIsRefusedAndBracketsInTextDoNotCount) {
  const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(eng::parse_json(nested(eng::kMaxJsonDepth)));
  EXPECT_FALSE(eng::parse_json(nested(eng::kMaxJsonDepth + 1)));
  EXPECT_FALSE(eng::parse_json("{\"a\":" + nested(100000) + "}"));
  // Brackets and escaped quotes inside strings are text.
  const std::string text = "{\"a\":\"" + std::string(1000, '[') + "\\\"{{\"}";
  auto j = eng::parse_json(text);
  ASSERT_TRUE(j);
  EXPECT_EQ((*j)["a"].get<std::string>().size(), 1003u);
  EXPECT_EQ(eng::json_depth(R"([{"a":[1]},["]]]"]])"), 3u);
}

}  // namespace
