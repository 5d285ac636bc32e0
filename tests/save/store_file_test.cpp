/*
 * Checks how decode_store_text sorts stored text into whole, partial or garbage, and how much of a
 * damaged text it saves. Values finished before the damage are kept, and nothing after it is read.
 */
#include "save/store_file.h"

#include <gtest/gtest.h>

namespace {

using zandri::decode_store_text;
using State = zandri::StoreText::State;

TEST(StoreFile, DamagedTextKeepsWhatWasCompleteBeforeTheDamage) {
  struct Case {
    const char* text;
    State state;
    const char* value;  // expected value for usable states
  };
  // In {"a":1,"b":23 the number touches the end and might have been longer, so b is dropped; in
  // [1, 2x, 3] reading stops at 2x and the 3 is not picked up.
  const Case cases[] = {
      {R"({"a":[1,2],"b":3})", State::Whole, R"({"a":[1,2],"b":3})"},
      {"[]", State::Whole, "[]"},
      {"", State::Garbage, nullptr},
      {"garbage", State::Garbage, nullptr},
      {"12", State::Whole, "12"},
      // a number right before the damage may itself be cut short
      {R"({"a":1,"b":23)", State::Partial, R"({"a":1})"},
      {R"([[1,2],[3,4)", State::Partial, "[[1,2],[3]]"},
      {R"({"a":"text","b":tru)", State::Partial, R"({"a":"text"})"},
      {R"({"a":{"x":[1,"y"],"z":)", State::Partial, R"({"a":{"x":[1,"y"]}})"},
      {R"({"a":true,"b":false} trailing)", State::Partial, R"({"a":true,"b":false})"},
      {R"({"a":"unterminated)", State::Partial, "{}"},
      {"[1, 2x, 3]", State::Partial, "[1]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto got = decode_store_text(c.text);
    EXPECT_EQ(got.state, c.state);
    if (c.value) {
      EXPECT_EQ(got.value, eng::Json::parse(c.value));
    }
  }
}

TEST(StoreFile, DeepDamagedNestingDoesNotCrash) {
  // Reading or freeing 100000 open arrays by plain recursion could exhaust the stack, so depth
  // needs a bound.
  std::string text(100000, '[');
  auto got = decode_store_text(text);
  EXPECT_EQ(got.state, State::Partial);
  EXPECT_TRUE(got.value.is_array());
}

}  // namespace
