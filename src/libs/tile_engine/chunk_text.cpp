/*
 * Turns a table of chunk layers into compact JSON text and back, one layer per step() call. Both
 * classes keep their place between calls, the writer as an index into its sorted layers and the
 * reader as an offset into its text. The caller repeats step() until the writer returns true or
 * the reader leaves `more`.
 */
#include "libs/tile_engine/chunk_text.h"

#include <algorithm>
#include <charconv>

namespace zandri {

ChunkWriter::ChunkWriter(ChunkTable chunk) : chunk_(std::move(chunk)) {
  for (const auto& [layer, _] : chunk_) order_.push_back(layer);
  // Text order differs from number order: layers 1, 2 and 10 are written as 1, 10, 2.
  std::sort(order_.begin(), order_.end(), [](int a, int b) { return std::to_string(a) < std::to_string(b); });
  text_.reserve(chunk_.size() * kChunkColumns * kChunkRows * 2 + 64);
}

bool ChunkWriter::step() {
  if (done()) return true;
  // The closing brace takes a step of its own, so two layers need three calls and an empty chunk
  // one.
  if (next_ == order_.size()) {
    text_ += order_.empty() ? "{}" : "}";
    ++next_;
    return true;
  }
  text_ += next_ == 0 ? "{\"" : ",\"";
  const int layer = order_[next_++];
  text_ += std::to_string(layer);
  text_ += "\":[";
  const ChunkColumns& cols = chunk_.at(layer);
  char buf[16];
  for (size_t c = 0; c < cols.size(); ++c) {
    if (c) text_ += ',';
    text_ += '[';
    for (size_t r = 0; r < cols[c].size(); ++r) {
      if (r) text_ += ',';
      const auto res = std::to_chars(buf, buf + sizeof buf, cols[c][r]);
      text_.append(buf, res.ptr);
    }
    text_ += ']';
  }
  text_ += ']';
  return false;
}

bool ChunkReader::expect(char c) {
  if (pos_ >= text_.size() || text_[pos_] != c) return false;
  ++pos_;
  return true;
}

bool ChunkReader::number(int& out) {
  const char* begin = text_.data() + pos_;
  const char* end = text_.data() + text_.size();
  if (begin == end || !(*begin == '-' || (*begin >= '0' && *begin <= '9'))) return false;
  const auto res = std::from_chars(begin, end, out);
  // from_chars stops at the point in 1.5 and would report a good 1, so the next character is
  // checked too.
  if (res.ec != std::errc() || (res.ptr < end && (*res.ptr == '.' || *res.ptr == 'e' || *res.ptr == 'E')))
    return false;
  pos_ += static_cast<size_t>(res.ptr - begin);
  return true;
}

ChunkReader::State ChunkReader::step() {
  if (state_ != State::more) return state_;
  auto odd = [this] { return state_ = State::odd; };
  if (pos_ == 0) {
    if (!expect('{')) return odd();
    if (expect('}')) return state_ = pos_ == text_.size() ? State::done : State::odd;
  } else if (!expect(',')) {
    return odd();
  }
  // "<layer>":[[ids],...]
  int layer = 0;
  if (!expect('"') || !number(layer) || !expect('"') || !expect(':') || !expect('[')) return odd();
  // A repeated layer is refused here, since emplace would silently keep the first one.
  if (layer < 1 || layer > 99 || chunk_.count(layer)) return odd();
  ChunkColumns cols(kChunkColumns, std::vector<int>(kChunkRows, 0));
  for (int c = 0; c < kChunkColumns; ++c) {
    if ((c && !expect(',')) || !expect('[')) return odd();
    for (int r = 0; r < kChunkRows; ++r)
      if ((r && !expect(',')) || !number(cols[static_cast<size_t>(c)][static_cast<size_t>(r)])) return odd();
    if (!expect(']')) return odd();
  }
  if (!expect(']')) return odd();
  chunk_.emplace(layer, std::move(cols));
  // Text that ends without the brace returns `more`, and the next call fails on the missing comma.
  if (pos_ < text_.size() && text_[pos_] == '}') {
    ++pos_;
    return state_ = pos_ == text_.size() ? State::done : State::odd;
  }
  return State::more;
}

}  // namespace zandri
