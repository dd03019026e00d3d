// Level against level without a window: two engines of the given levels play each other from
// varied openings, colours alternating, and the score is printed.
#pragma once
#include <vector>

#include "board/keys.h"
#include "engine/game.h"

namespace Brain {

enum class Colour { black, white };

// One opening: stones in play order, black first, as board cells.
using Opening = std::vector<Board::Cell>;

// The `count` openings of the match on an order x order board: two to four stones, black first,
// spread over the five by five cells around the centre. The same every run.
std::vector<Opening> level_match_openings(int order, int count);

struct MatchGame {
  Engine::Winner winner;  // engine: the black engine won; player: the white one; both: a draw
  Engine::Ending ending;
  int stones;  // on the board at the end, the opening included
};

// One game from `opening` between an engine of level `black_level` playing black and one of
// `white_level` playing white, until a five or a full board.
MatchGame play_level_game(const Board::KeySet& keys, int order, const Opening& opening,
                          int black_level, int white_level);

// Plays `games` games of level `a` against level `b` (each opening twice, with the colours
// swapped) and prints one line per game and the score. Returns the process exit status.
int run_level_match(const Board::KeySet& keys, int a, int b, int games, int order);

}  // namespace Brain
