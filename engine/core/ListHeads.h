#pragma once
// A map from an address (an object's, a component's) to the first entry of a list linked through
// its owner's entries: the tween runner's slots that move an object or guard on a target, the
// scheduler's routines of a host. Open addressing on the address, linear probing, half full at
// most. It allocates only when it grows, so starting and ending tweens and routines allocates
// nothing once a session has warmed up (a node-based map would allocate for every first one).
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class ListHeads {
 public:
  // The key's head, or null when it has none.
  int32_t* find(const void* key) {
    if (table_.empty()) return nullptr;
    for (size_t i = home(key);; i = next(i)) {
      if (table_[i].key == key) return &table_[i].head;
      if (!table_[i].key) return nullptr;
    }
  }
  // The key's head, made -1 when it had none.
  int32_t& at(const void* key) {
    if ((count_ + 1) * 2 > table_.size()) grow();
    size_t i = home(key);
    for (; table_[i].key; i = next(i))
      if (table_[i].key == key) return table_[i].head;
    table_[i] = {key, -1};
    ++count_;
    return table_[i].head;
  }
  void erase(const void* key) {
    if (table_.empty()) return;
    size_t hole = home(key);
    while (table_[hole].key != key) {
      if (!table_[hole].key) return;
      hole = next(hole);
    }
    // Backward shift: each entry after the hole that may sit nearer its home moves up, so a
    // look-up never meets a gap before its key.
    for (size_t i = next(hole); table_[i].key; i = next(i)) {
      const size_t want = home(table_[i].key);
      const bool between = hole <= i ? (hole < want && want <= i) : (hole < want || want <= i);
      if (between) continue;
      table_[hole] = table_[i];
      hole = i;
    }
    table_[hole] = {};
    --count_;
  }
  size_t size() const { return count_; }

 private:
  struct Entry {
    const void* key = nullptr;
    int32_t head = -1;
  };
  size_t home(const void* key) const {
    return size_t((uint64_t(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull) >>
                  (64 - bits_));
  }
  size_t next(size_t i) const { return (i + 1) & (table_.size() - 1); }
  void grow() {
    const size_t size = table_.empty() ? 16 : table_.size() * 2;
    std::vector<Entry> old = std::exchange(table_, std::vector<Entry>(size));
    bits_ = 0;
    while ((size_t(1) << bits_) < table_.size()) ++bits_;
    count_ = 0;
    for (const Entry& e : old)
      if (e.key) at(e.key) = e.head;
  }

  std::vector<Entry> table_;
  size_t count_ = 0;
  int bits_ = 0;
};

}  // namespace engine
