// The bench: a fixed suite of recorded games replayed against the engine at full depth, with
// work counters and a signature of everything the engine said and played.
#pragma once
#include "board/keys.h"

namespace Brain {

// Plays the first `games` games of the suite (all of them when games < 0) with the engine at
// `level` and prints one line per game and a summary line to standard output. Returns the
// process exit status.
int run_bench(const Board::KeySet& keys, int games, int level);

// Replays the same games and asks for a hint each time the opponent is to move, timing each one;
// prints the median and the longest per board size and over all. The game's engine and the
// hint's play at `level`. Returns the exit status.
int run_hint_bench(const Board::KeySet& keys, int games, int level);

}  // namespace Brain
