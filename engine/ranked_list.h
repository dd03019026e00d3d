// The ranked list of a shortlist build: the greatest numbers offered, up to eleven, greatest
// first. A number packs a cell's ranking key above its frontier index reversed, so the greater
// number ranks first and equal keys keep frontier order; numbers are distinct, above 0 and
// below 2^31. The list only stores and places; its builder counts what it holds and keeps the
// floor, in locals the stores cannot alias.
#pragma once
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

inline constexpr int RANKED_CAP = 11;

// Insertion walking down from the end: the plain version, and the one for targets without SSE2.
struct PlainRanked {
  uint32_t slot[RANKED_CAP + 1] = {UINT32_MAX};  // a sentinel above every number, then the list
  uint32_t* numbers() { return slot + 1; }
  // Places a number that belongs in a list holding `held` (a full list drops its last).
  void place(int held, uint32_t number) {
    uint32_t* const ranked = numbers();
    int j = held < RANKED_CAP ? held : RANKED_CAP - 1;
    for (; ranked[j - 1] < number; --j) ranked[j] = ranked[j - 1];
    ranked[j] = number;
  }
};

// Puts the first eleven numbers in order, greatest first, by a fixed network of compare-and-swap
// steps (Batcher's odd-even merge sort cut to eleven): a list filled in arrival order is sorted
// once when it is full, instead of placing each of its first numbers. Lanes past the numbers
// held must be 0, which sorts last.
inline void sort_first_eleven(uint32_t* v) {
  static_assert(RANKED_CAP == 11);
  auto order = [v](int a, int b) {
    const uint32_t x = v[a], y = v[b];
    v[a] = x > y ? x : y;
    v[b] = x > y ? y : x;
  };
  order(0, 1);
  order(2, 3);
  order(0, 2);
  order(1, 3);
  order(1, 2);
  order(4, 5);
  order(6, 7);
  order(4, 6);
  order(5, 7);
  order(5, 6);
  order(0, 4);
  order(2, 6);
  order(2, 4);
  order(1, 5);
  order(3, 7);
  order(3, 5);
  order(1, 2);
  order(3, 4);
  order(5, 6);
  order(8, 9);
  order(8, 10);
  order(9, 10);
  order(0, 8);
  order(4, 8);
  order(2, 10);
  order(6, 10);
  order(2, 4);
  order(6, 8);
  order(1, 9);
  order(5, 9);
  order(3, 5);
  order(7, 9);
  order(1, 2);
  order(3, 4);
  order(5, 6);
  order(7, 8);
  order(9, 10);
}

#if defined(__SSE2__)
// Twelve lanes compared at once: the place is the count of greater numbers, and the lanes from
// there move up one in three overlapping copies. Empty lanes hold 0, below every number; lane 11
// takes what a full list drops, which is below every number it still takes. Numbers stay below
// 2^31, so the signed compare serves.
struct LaneRanked {
  alignas(16) uint32_t slot[24];  // twelve compared, room for the copies past them
  // Six stores, where a zero initialiser becomes a string instruction of twelve steps.
  LaneRanked() {
    const __m128i zero = _mm_setzero_si128();
    __m128i* const lanes = reinterpret_cast<__m128i*>(slot);
    _mm_store_si128(lanes, zero);
    _mm_store_si128(lanes + 1, zero);
    _mm_store_si128(lanes + 2, zero);
    _mm_store_si128(lanes + 3, zero);
    _mm_store_si128(lanes + 4, zero);
    _mm_store_si128(lanes + 5, zero);
  }
  uint32_t* numbers() { return slot; }
  void place(int, uint32_t number) {
    const __m128i x = _mm_set1_epi32(int(number));
    const __m128i* v = reinterpret_cast<const __m128i*>(slot);
    const int greater =
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(_mm_load_si128(v), x))) |
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(_mm_load_si128(v + 1), x))) << 4 |
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(_mm_load_si128(v + 2), x))) << 8;
    const int j = __builtin_ctz(~greater);
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slot + j));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slot + j + 4));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slot + j + 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(slot + j + 1), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(slot + j + 5), b);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(slot + j + 9), c);
    slot[j] = number;
  }
};
using RankedList = LaneRanked;
#else
using RankedList = PlainRanked;
#endif

}  // namespace Engine
