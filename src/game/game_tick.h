// The block tick list: cells whose blocks take timed steps. Nothing adds entries to it, so it stays
// empty; its operations exist because block removal and fire call them.
#pragma once

#include <algorithm>
#include <vector>

namespace zandri {

class GameTick {
 public:
  struct Entry {
    int col = 0, row = 0, layer = 0;
  };

  void init_tick() { list_.clear(); }
  // Removes every entry of the cell and layer.
  void remove_block(int col, int row, int layer) {
    std::erase_if(list_, [&](const Entry& e) { return e.col == col && e.row == row && e.layer == layer; });
  }
  // Prunes a long list: for each position from 111 to its length, the first nine entries go.
  void random_tick() {
    const size_t n = list_.size();
    for (size_t i = 111; i <= n; ++i) {
      const size_t k = std::min<size_t>(9, list_.size());
      list_.erase(list_.begin(), list_.begin() + static_cast<long>(k));
    }
  }
  const std::vector<Entry>& list() const { return list_; }

 private:
  std::vector<Entry> list_;
};

}  // namespace zandri
