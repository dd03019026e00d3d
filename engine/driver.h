// The move driver: the engine's entry point for one reply.
#pragma once
#include <functional>
#include <string_view>
#include <utility>

namespace Engine {

inline constexpr int DEPTH = 7;  // exclusive bound: iterations at depths 0, 2, 4 and 6
inline constexpr int64_t ROOT_WINDOW = 999999999999999;

// Where the diagnostic lines go (one call per line, without the line feed). By default they
// are written to standard output and flushed.
void set_diagnostic_sink(std::function<void(std::string_view)> sink);

// The player's stone at (gx, gy) is on the grid with its neighbourhood in the frontier; takes it
// in, chooses the reply and returns it as (x, y), already out of the frontier and in the
// position key. The caller places the stone. Never call it without an empty cell left.
std::pair<int, int> make_move(int gx, int gy);

// Chooses the reply to the player's stone at (lx, ly) as (x, y).
std::pair<int, int> go(int lx, int ly);

}  // namespace Engine
