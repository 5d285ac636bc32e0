// Chunk files as text, a layer at a time, so that writing or reading a chunk file can be spread over
// several frames. The text is the chunk file's JSON exactly as the chunk store writes it (an object
// from layer number to 32 columns of 128 ids, no spaces, keys in text order); the reader takes only
// text of that shape and leaves anything else (damaged files, other spacing) to the store's tolerant
// reader.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "save/save_chunk.h"

namespace zandri {

class ChunkWriter {
 public:
  explicit ChunkWriter(ChunkTable chunk);
  // Encodes the next layer; true once the whole text is made.
  bool step();
  bool done() const { return next_ > order_.size(); }
  const std::string& text() const { return text_; }

 private:
  ChunkTable chunk_;
  std::vector<int> order_;  // layer numbers in the order of their keys as text
  size_t next_ = 0;
  std::string text_;
};

class ChunkReader {
 public:
  enum class State { more, done, odd };
  explicit ChunkReader(std::string text) : text_(std::move(text)) {}
  // Decodes the next layer: `more` while layers remain, `done` at the end, `odd` when the text is not
  // of the usual shape (the store then reads the file).
  State step();
  // The chunk, once done.
  ChunkTable take() { return std::move(chunk_); }

 private:
  bool expect(char c);
  bool number(int& out);

  std::string text_;
  size_t pos_ = 0;
  State state_ = State::more;
  ChunkTable chunk_;
};

}  // namespace zandri
