/*
 * Checks that file writes replace the old content, that failures come back as values, and that
 * JSON survives a round trip.
 */
#include "engine/files.h"

#include <gtest/gtest.h>

#include "engine/json.h"
#include "test_util.h"

namespace {

using testutil::TempDir;

TEST(Files, WriteIsWholeAndLeavesNoTemporary) {
  TempDir t;
  auto p = t.path / "a.json";
  ASSERT_TRUE(eng::Files::write(p, "first"));
  ASSERT_TRUE(eng::Files::write(p, "second"));
  EXPECT_EQ(eng::Files::read(p), "second");
  EXPECT_EQ(eng::Files::list(t.path), std::vector<std::string>{"a.json"});
}

TEST(Files, WriteIntoMissingFolderFailsAndMissingFileReadsAsNothing) {
  TempDir t;
  // The parent folder is not created on demand.
  EXPECT_FALSE(eng::Files::write(t.path / "no" / "a.json", "x"));
  EXPECT_FALSE(eng::Files::read(t.path / "a.json").has_value());
  EXPECT_TRUE(eng::Files::list(t.path / "no").empty());
}

TEST(Json, NumbersRoundTripExactlyAndGarbageReadsAsNothing) {
  // 0.1 + 0.2 needs 17 digits to come back equal, and 9007199254740993 is 2^53 + 1, which a double
  // cannot hold, so it must stay an integer throughout.
  eng::Json j = {{"scale", 0.1 + 0.2}, {"big", 9007199254740993LL}, {"empty", eng::Json::array()}};
  auto back = eng::parse_json(eng::dump_json(j));
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)["scale"].get<double>(), 0.1 + 0.2);
  EXPECT_EQ((*back)["big"].get<long long>(), 9007199254740993LL);
  EXPECT_EQ(eng::dump_json((*back)["empty"]), "[]");
  EXPECT_FALSE(eng::parse_json("{\"a\":").has_value());
  EXPECT_FALSE(eng::parse_json("").has_value());
}

}  // namespace
