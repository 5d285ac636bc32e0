#include "libs/tile_engine/chunk_text.h"

#include <gtest/gtest.h>

#include "engine/json.h"

namespace zandri {
namespace {

ChunkTable sample() {
  ChunkTable t;
  for (int layer : {1, 2, 6}) {
    ChunkColumns cols(kChunkColumns, std::vector<int>(kChunkRows, 0));
    for (int c = 0; c < kChunkColumns; ++c)
      cols[static_cast<size_t>(c)][static_cast<size_t>((c * 7) % 128)] = layer * 100 + c;
    cols[3][5] = -4;
    t[layer] = cols;
  }
  return t;
}

std::string encode(const ChunkTable& t) {
  ChunkWriter w(t);
  int steps = 0;
  while (!w.step()) ++steps;
  EXPECT_EQ(steps, static_cast<int>(t.size()));  // a layer a step, then the end
  return w.text();
}

ChunkReader::State decode(std::string text, ChunkTable* out = nullptr) {
  ChunkReader r(std::move(text));
  ChunkReader::State st = ChunkReader::State::more;
  while (st == ChunkReader::State::more) st = r.step();
  if (out) *out = r.take();
  return st;
}

// The text is what the chunk store writes for the same chunk, byte for byte, and reads back whole.
TEST(ChunkText, WriterMatchesTheStoreAndReaderGivesTheChunkBack) {
  for (const ChunkTable& t : {sample(), ChunkTable{}}) {
    eng::Json j = eng::Json::object();
    for (const auto& [layer, cols] : t) j[std::to_string(layer)] = cols;
    const std::string text = encode(t);
    EXPECT_EQ(text, eng::dump_json(j));
    ChunkTable back;
    EXPECT_EQ(decode(text, &back), ChunkReader::State::done);
    EXPECT_EQ(back, t);
  }
}

// Text of any other shape is left to the store's tolerant reader.
TEST(ChunkText, ReaderLeavesOtherShapesToTheStore) {
  const std::string good = encode(sample());
  std::string spaced = good;
  spaced.insert(1, " ");
  std::string floaty = good;
  floaty.replace(floaty.find("100"), 3, "1.5");
  std::string short_col = good;
  short_col.erase(short_col.find(",0]"), 2);
  const std::string cases[] = {
      spaced, floaty, short_col,         good.substr(0, good.size() - 1), good + " ", "{\"0\":[]}",
      "[]",   "",     "{\"1\":[[null]]}"};
  for (const auto& text : cases) EXPECT_EQ(decode(text), ChunkReader::State::odd) << text.substr(0, 40);
}

}  // namespace
}  // namespace zandri
