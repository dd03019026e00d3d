// The key table against a map: random stores, finds, roll-backs and clears over keys that pile
// up on a few home slots, with the growing table crossing several grows; and the fixed table's
// window, which must never lose a key it was not forced to.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/key_table.h"

namespace {

using Engine::KeyTable;
using Engine::Room;

// Keys whose home in a table of 2^bits slots is `home`: the table's multiplier is odd, so its
// inverse turns a chosen product back into the key.
Board::Key key_at_home(uint64_t home, int bits, uint64_t low) {
  const uint64_t m = 0x9E3779B97F4A7C15ull;
  uint64_t inverse = m;
  for (int i = 0; i < 5; ++i) inverse *= 2 - m * inverse;
  const uint64_t product = home << (64 - bits) | (low & ((uint64_t{1} << (64 - bits)) - 1));
  return Board::Key(product * inverse);
}

// A pool of keys: 0, runs that share a home (their probe runs overlap and wrap past the last
// slot), and plain random ones.
std::vector<Board::Key> key_pool(std::mt19937_64& rng, int bits) {
  std::vector<Board::Key> pool{0};
  const uint64_t last = (uint64_t{1} << bits) - 1;
  for (uint64_t home : {uint64_t{0}, uint64_t{1}, last - 1, last})
    for (int i = 0; i < 6; ++i) pool.push_back(key_at_home(home, bits, rng()));
  for (int i = 0; i < 200; ++i) pool.push_back(Board::Key(rng()));
  return pool;
}

TEST(KeyTable, GrowingTableAgreesWithAMap) {
  std::mt19937_64 rng(7);
  for (int run = 0; run < 40; ++run) {
    KeyTable<uint32_t> table(8);
    std::map<Board::Key, uint32_t> expected;
    const std::vector<Board::Key> pool = key_pool(rng, 3);
    for (int step = 0; step < 600; ++step) {
      const Board::Key key = pool[rng() % pool.size()];
      const int op = int(rng() % 100);
      if (op < 55) {
        const uint32_t value = uint32_t(rng());
        table.store(key, value);
        expected[key] = value;
      } else if (op < 60) {
        // A roll-back: the entries above a value go, as the shortlist cache's undo drops the
        // results stored after a mark.
        const uint32_t above = uint32_t(rng());
        table.erase_if([&](Board::Key, uint32_t v) { return v > above; });
        std::erase_if(expected, [&](const auto& kv) { return kv.second > above; });
      } else if (op == 60) {
        table.clear();
        expected.clear();
      } else if (op == 61) {
        table.reset();
        expected.clear();
        ASSERT_EQ(table.capacity(), 8u);
      }
      ASSERT_EQ(table.size(), expected.size()) << "run " << run << " step " << step;
      ASSERT_LE(2 * table.size(), table.capacity());
      for (const Board::Key k : pool) {
        const uint32_t* found = table.find(k);
        const auto it = expected.find(k);
        ASSERT_EQ(found != nullptr, it != expected.end()) << "run " << run << " step " << step;
        if (found) {
          ASSERT_EQ(*found, it->second);
        }
      }
    }
    std::map<Board::Key, uint32_t> listed;
    table.for_each([&](Board::Key k, uint32_t v) { listed[k] = v; });
    EXPECT_EQ(listed, expected);
  }
}

// probe() gives the key's own slot or the one its store takes; fill() there is a store.
TEST(KeyTable, ProbeThenFillIsAStore) {
  KeyTable<int64_t> table(4);
  for (Board::Key key = 0; key < 100; ++key) {
    auto& slot = table.probe(key);
    ASSERT_FALSE(table.holds(slot, key));
    table.fill(slot, key, key * 10);
  }
  auto& again = table.probe(42);
  ASSERT_TRUE(table.holds(again, 42));
  table.fill(again, 42, -1);
  EXPECT_EQ(*table.find(42), -1);
  EXPECT_EQ(table.size(), 100u);
  EXPECT_EQ(table.capacity(), 256u);
}

TEST(KeyTable, FixedTableKeepsItsSizeAndReplacesTheLeastWorthInAFullWindow) {
  using Fixed = KeyTable<int, Room::fixed>;
  Fixed table(8);
  const auto worth = [](int v) { return v; };
  // Five keys with one home: the window holds four of them.
  std::vector<Board::Key> keys;
  for (int i = 0; i < 5; ++i) keys.push_back(key_at_home(6, 3, uint64_t(i) * 977));
  const int values[] = {30, 10, 20, 40};
  for (int i = 0; i < 4; ++i) {
    auto& slot = table.probe(keys[i], worth);
    ASSERT_FALSE(table.holds(slot, keys[i]));
    table.fill(slot, keys[i], values[i]);
  }
  auto& fifth = table.probe(keys[4], worth);
  ASSERT_FALSE(table.holds(fifth, keys[4]));
  table.fill(fifth, keys[4], 25);
  EXPECT_EQ(table.find(keys[1]), nullptr);  // worth 10, the least
  for (int i : {0, 2, 3}) ASSERT_NE(table.find(keys[i]), nullptr) << i;
  EXPECT_EQ(*table.find(keys[4]), 25);
  EXPECT_EQ(table.capacity(), 8u);
  EXPECT_EQ(table.size(), 4u);
  // A roll-back in a fixed table keeps the rest of the window findable.
  table.erase_if([&](Board::Key k, int) { return k == keys[0]; });
  EXPECT_EQ(table.find(keys[0]), nullptr);
  for (int i : {2, 3, 4}) ASSERT_NE(table.find(keys[i]), nullptr) << i;
  table.clear();
  for (const Board::Key k : keys) EXPECT_EQ(table.find(k), nullptr);
  EXPECT_EQ(table.size(), 0u);
}

TEST(KeyTable, CapacityMustBeAPowerOfTwoOfAtLeastFour) {
  for (size_t slots : {0, 2, 6, 12, 1000})
    EXPECT_THROW(KeyTable<int>{slots}, std::invalid_argument);
  for (size_t slots : {4, 8, 1024}) EXPECT_NO_THROW(KeyTable<int>{slots});
}

}  // namespace
