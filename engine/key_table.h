// Tables probed by 64-bit position key, and the zero-filled memory they and the line caches
// start from.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "board/keys.h"

namespace Engine {

// `n` elements of all-zero bytes. calloc hands out pages that cost nothing until written, so a
// large cache whose zero entry means "empty" is free until it is used.
template <class T>
class ZeroedArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "zero bytes must make a valid element");

 public:
  explicit ZeroedArray(size_t n) : data_(static_cast<T*>(std::calloc(n ? n : 1, sizeof(T)))) {
    if (!data_) throw std::bad_alloc();
  }
  T& operator[](size_t i) const { return data_[i]; }
  T* get() const { return data_.get(); }

 private:
  struct Free {
    void operator()(T* p) const { std::free(p); }
  };
  std::unique_ptr<T[], Free> data_;
};

// How a key table makes room. A growing table doubles when more than half full and keeps every
// entry. A fixed one never moves: a key looks at most WINDOW slots from its home, and a store
// into a full window replaces the entry there that the caller values least.
enum class Room { grows, fixed };

// Key -> value by open addressing with linear probing. Every slot carries the stamp of the table
// when it was written, and only slots of the current stamp are live, so emptying the table is
// one increment and the memory starts as zero pages. Entries leave only all at once (clear,
// reset) or by erase_if, which closes the gaps behind them, so a roll-back to an earlier state
// is an erase_if of what was stored since.
template <class Value, Room ROOM = Room::grows>
class KeyTable {
  static_assert(std::is_trivially_copyable_v<Value>, "slots start as zero bytes");

 public:
  struct Slot {
    Board::Key key;
    uint32_t stamp;  // the table's stamp when written; any other: empty
    Value value;
  };
  static constexpr int WINDOW = 4;

  // `slots`, a power of two no smaller than WINDOW, is the starting capacity, and reset()'s.
  explicit KeyTable(size_t slots) : initial_(slots), slots_(slots) {
    if (slots < size_t{WINDOW} || (slots & (slots - 1)))
      throw std::invalid_argument("a key table's capacity is a power of two of at least 4");
    set_capacity(slots);
  }

  // The slot that holds `key`, else the one a store of it takes: an empty slot, or in a fixed
  // table whose window is full, the live entry of least `worth(value)` (the first of equals).
  // Valid until the next fill() or erase_if().
  template <class Worth>
  Slot& probe(Board::Key key, Worth worth) {
    size_t i = home(key);
    if constexpr (ROOM == Room::grows) {
      (void)worth;
      for (;; i = (i + 1) & mask_) {
        Slot& s = slots_[i];
        if (s.stamp != stamp_ || s.key == key) return s;
      }
    } else {
      Slot* least = nullptr;
      for (int k = 0; k < WINDOW; ++k, i = (i + 1) & mask_) {
        Slot& s = slots_[i];
        if (s.stamp != stamp_ || s.key == key) return s;
        if (!least || worth(s.value) < worth(least->value)) least = &s;
      }
      return *least;
    }
  }
  Slot& probe(Board::Key key) {
    return probe(key, [](const Value&) { return 0; });
  }
  // True when the slot probe(key) gave holds `key`.
  bool holds(const Slot& s, Board::Key key) const {
    return s.stamp == stamp_ && (ROOM == Room::grows || s.key == key);
  }
  // Writes `key` and `value` into the slot probe(key) gave. A growing table may grow then, which
  // moves every slot.
  void fill(Slot& s, Board::Key key, const Value& value) {
    const bool was_live = s.stamp == stamp_;
    s = Slot{key, stamp_, value};
    if (was_live) return;
    ++size_;
    if (ROOM == Room::grows && 2 * size_ > mask_ + 1) grow();
  }

  // The value stored under `key`, or nullptr.
  const Value* find(Board::Key key) const {
    size_t i = home(key);
    for (int k = 0; ROOM == Room::grows || k < WINDOW; ++k, i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.stamp != stamp_) return nullptr;
      if (s.key == key) return &s.value;
    }
    return nullptr;
  }
  // Stores `value` under `key`, replacing what the key held.
  void store(Board::Key key, const Value& value) { fill(probe(key), key, value); }

  // Forgets every entry; the capacity stays.
  void clear() {
    size_ = 0;
    if (++stamp_ == 0) {  // after 2^32 clears the oldest stamps would come back to life
      std::fill(slots_.get(), slots_.get() + mask_ + 1, Slot{});
      stamp_ = 1;
    }
  }
  // Forgets every entry and goes back to the starting capacity on fresh zero pages, so that
  // the memory a grown or used table touched is given back.
  void reset() {
    if (stamp_ == 1 && size_ == 0 && mask_ + 1 == initial_) return;  // never written
    slots_ = ZeroedArray<Slot>(initial_);
    set_capacity(initial_);
    stamp_ = 1;
    size_ = 0;
  }

  // Removes every entry for which drop(key, value) is true, moving those after it in its probe
  // run back into the gap, so that every other key is found as before.
  template <class Drop>
  void erase_if(Drop drop) {
    for (size_t i = 0; i <= mask_;) {
      Slot& s = slots_[i];
      if (s.stamp == stamp_ && drop(s.key, static_cast<const Value&>(s.value))) {
        close_gap(i);
        --size_;
        continue;  // an entry may have moved into slot i
      }
      ++i;
    }
  }

  // Calls f(key, value) for every entry, in slot order.
  template <class F>
  void for_each(F f) const {
    for (size_t i = 0; i <= mask_; ++i)
      if (slots_[i].stamp == stamp_) f(slots_[i].key, slots_[i].value);
  }

  size_t size() const { return size_; }
  size_t capacity() const { return mask_ + 1; }

 private:
  size_t home(Board::Key key) const {
    return size_t((uint64_t(key) * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void set_capacity(size_t slots) {
    mask_ = slots - 1;
    shift_ = 64;
    for (size_t n = slots; n > 1; n >>= 1) --shift_;
  }
  // Empties slot `gap` and moves back each later entry of its run whose home allows it.
  // A stamp of 0 is never live.
  void close_gap(size_t gap) {
    slots_[gap].stamp = 0;
    for (size_t j = (gap + 1) & mask_; slots_[j].stamp == stamp_; j = (j + 1) & mask_) {
      if (((j - home(slots_[j].key)) & mask_) >= ((j - gap) & mask_)) {
        slots_[gap] = slots_[j];
        slots_[j].stamp = 0;
        gap = j;
      }
    }
  }
  // Out of line, so that a store's common path keeps its caller's registers.
  __attribute__((noinline)) void grow() {
    const size_t old_size = mask_ + 1;
    ZeroedArray<Slot> old = std::move(slots_);
    slots_ = ZeroedArray<Slot>(old_size * 2);
    set_capacity(old_size * 2);
    for (size_t k = 0; k < old_size; ++k) {
      const Slot& s = old[k];
      if (s.stamp != stamp_) continue;
      size_t i = home(s.key);
      while (slots_[i].stamp == stamp_) i = (i + 1) & mask_;
      slots_[i] = s;
    }
  }

  size_t initial_;
  ZeroedArray<Slot> slots_;
  size_t mask_ = 0;
  int shift_ = 64;
  size_t size_ = 0;
  uint32_t stamp_ = 1;
};

}  // namespace Engine
