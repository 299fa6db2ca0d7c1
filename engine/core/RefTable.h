#pragma once
// What a Ref checks instead of a weak pointer's atomic count: every object and component holds a
// slot of its scene's table, whose generation moves on when the C++ object goes, so a Ref to
// freed memory, or to whatever took its address since, never matches again.
//
// The table is owned, without atomics, by the scene, every slot and every Ref that reads it,
// and freed by the last of them: Refs and components may outlive the scene that made them.
// A scene and everything in it belong to one thread, as the scene itself does.
#include <cassert>
#include <cstdint>
#include <vector>

namespace engine {

class RefTable {
 public:
  // A table with one owner, the caller.
  static RefTable* make() { return new RefTable; }
  RefTable(const RefTable&) = delete;
  RefTable& operator=(const RefTable&) = delete;

  void retain() { ++owners_; }
  // Out of line: inlined into a caller that drops two Refs, the optimiser cannot tell that the
  // first release leaves the table alive for the second and warns of a use after free.
  void release();

  uint32_t acquire() {
    if (free_.empty()) {
      generations_.push_back(1);
      return uint32_t(generations_.size() - 1);
    }
    const uint32_t index = free_.back();
    free_.pop_back();
    return index;
  }
  // The slot's holder is gone: Refs to it stop matching and the slot is reused.
  void free(uint32_t index) {
    assert(index < generations_.size());
    uint32_t& generation = generations_[index];
    if (++generation == 0) generation = 1;  // 0 is what an empty Ref holds
    free_.push_back(index);
  }
  // Slots are never removed, so an index handed out once stays in range.
  uint32_t generation(uint32_t index) const {
    assert(index < generations_.size());
    return generations_[index];
  }

 private:
  RefTable() = default;
  ~RefTable() = default;

  std::vector<uint32_t> generations_;
  std::vector<uint32_t> free_;
  uint32_t owners_ = 1;
};

// An object's or component's slot, held for its whole C++ life from the moment the scene takes
// it in.
class RefSlot {
 public:
  RefSlot() = default;
  RefSlot(const RefSlot&) = delete;
  RefSlot& operator=(const RefSlot&) = delete;
  ~RefSlot() {
    if (!table_) return;
    table_->free(index_);
    table_->release();
  }

  void assign(RefTable& table) {
    if (table_) return;
    table.retain();
    table_ = &table;
    index_ = table.acquire();
  }
  RefTable* table() const { return table_; }
  uint32_t index() const { return index_; }

 private:
  RefTable* table_ = nullptr;
  uint32_t index_ = 0;
};

}  // namespace engine
