#include "engine/root_threats.h"

#include <algorithm>

namespace Engine {

namespace {

// What the opponent's threats do after the engine's stone (if any) on `board`, the opponent to
// move: a win found, none proved, or a search out of nodes before either.
enum class Verdict { loses, holds, unknown };

Verdict opponent_wins(ThreatBoard& board, int depth, uint64_t vcf, uint64_t vct,
                      const ThreatBudget& budget, ThreatSearch& search) {
  if (search.vcf(board, Board::PLAYER_STONE, budget.vcf_depth, vcf)) return Verdict::loses;
  const bool vcf_unknown = search.exhausted();
  if (search.vct(board, Board::PLAYER_STONE, depth, vct, budget.three_reach)) return Verdict::loses;
  return vcf_unknown || search.exhausted() ? Verdict::unknown : Verdict::holds;
}

}  // namespace

RootThreats root_threats(const Position& position, const std::vector<Board::Cell>& candidates,
                         const ThreatBudget& budget, ThreatSearch& search) {
  RootThreats out;
  ThreatBoard board(position);
  if (const auto win = search.vcf(board, Board::ENGINE_STONE, budget.vcf_depth, budget.own_vcf)) {
    out.win = win;
    return out;
  }
  const uint64_t before = search.nodes();
  const bool threatened = opponent_wins(board, budget.vct_depth, budget.their_vcf, budget.their_vct,
                                        budget, search) == Verdict::loses;
  const uint64_t effort = 2 * (search.nodes() - before);
  // The opponent's proof, taken before the engine's own search replaces it.
  const std::vector<Board::Cell> proof = threatened ? search.proof() : std::vector<Board::Cell>{};
  // Continuous threats of the engine's own come first: each is answered before the opponent
  // gets a move of its own, and its fours are answers the search has weighed.
  if (const auto win = search.vct(board, Board::ENGINE_STONE, budget.vct_depth, budget.own_vct,
                                  budget.three_reach)) {
    out.win = win;
    return out;
  }
  // A stone of the engine never helps the opponent, so when the opponent has no win even if the
  // engine passed, every move is safe.
  if (!threatened) return out;
  out.threatened = true;
  // Besides the search's own moves, the cells of the win's proof and the engine's fours are
  // weighed. Each is given at least the work the first search needed, so that a win found
  // there is found again where the move does not stop it.
  Board::Cell fours[ThreatBoard::MAX_CELLS];
  const int n = board.four_cells(Board::ENGINE_STONE, fours);
  std::vector<Board::Cell> moves;
  auto add = [&](Board::Cell cell) {
    if (board.at(cell) != Board::EMPTY) return;
    for (const Board::Cell& m : moves)
      if (m == cell) return;
    moves.push_back(cell);
  };
  for (const Board::Cell& cell : candidates) add(cell);
  for (const Board::Cell& cell : proof) add(cell);
  for (int i = 0; i < n; ++i) add(fours[i]);
  const uint64_t vcf = std::max(budget.move_vcf, effort), vct = std::max(budget.move_vct, effort);
  // A move whose check ran out of nodes is only kept when none was proved to hold.
  std::vector<Board::Cell> unknown;
  for (const Board::Cell& m : moves) {
    // The first few that hold, in the search's order, are choice enough.
    if (int(out.safe.size()) == budget.safe_moves) break;
    board.place(m, Board::ENGINE_STONE);
    const Verdict v = opponent_wins(board, budget.vct_depth, std::min(vcf, budget.move_cap),
                                    std::min(vct, budget.move_cap), budget, search);
    if (v == Verdict::holds)
      out.safe.push_back(m);
    else if (v == Verdict::unknown && int(unknown.size()) < budget.safe_moves)
      unknown.push_back(m);
    board.remove(m, Board::ENGINE_STONE);
  }
  if (out.safe.empty()) out.safe = unknown;
  return out;
}

}  // namespace Engine
