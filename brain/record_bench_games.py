#!/usr/bin/env python3
"""Records the bench suite: two pbrain-gobang processes play each other from fixed openings.

The bench replays the opponent's side of these games against the engine and searches the
engine's side every time, so the opponent's moves only have to be recorded once, here.

    brain/record_bench_games.py build-dir/pbrain-gobang > games.txt

prints one entry per game, "order side | opening | opponent moves" as a C++ string literal
(split over lines), ready to paste into brain/bench_games.cpp. side is the engine's colour; the opening lists stones in play order
as x,y,code from the engine's point of view (1 the engine's, 2 the opponent's) and leaves the
engine to move; the opponent's moves follow as x,y. A game ends at five or when the board
has no empty cell left for a further pair of moves.
"""
import random
import subprocess
import sys

DIRS = [(1, 0), (0, 1), (1, 1), (1, -1)]

# (order, engine side, opening in play order as offsets (dx, dy) from the centre, black first).
# Every game has an opening of its own, some by an edge or a corner, so that no two games
# repeat each other on another size or with the sides swapped.
SUITE = [
    (15, "black", [(0, 0), (1, 1)]),
    (15, "white", [(0, 0), (0, 1), (2, 0)]),
    (15, "black", [(0, 0), (1, 0), (2, 1)]),
    (15, "white", [(0, 0), (1, 1), (-1, 2)]),
    (15, "black", [(-5, -5), (-4, -4), (-5, -3)]),
    (15, "white", [(6, 0), (5, 1), (6, 2)]),
    (19, "black", [(0, 0), (-1, 1), (1, 2), (1, 0)]),
    (19, "white", [(0, 0), (2, 1), (1, -1), (0, 2)]),
    (19, "black", [(3, -2)]),
    (19, "white", []),
    (19, "black", [(-8, -7), (-7, -6)]),
    (19, "white", [(8, 0), (7, 1)]),
    (20, "black", []),
    (20, "white", [(0, 0), (1, 0)]),
    (20, "black", [(0, 0), (1, 2)]),
    (20, "white", [(2, 2), (3, 3), (1, 3)]),
    (20, "black", [(-9, 9), (-8, 8), (-8, 9)]),
    (20, "white", [(9, -9), (8, -8)]),
]


def scattered_openings(seed, per_kind=5):
    """More openings: a few stones near a random anchor anywhere on the board, fixed by seed."""
    rng = random.Random(seed)
    games = []
    for order in (15, 19, 20):
        c = order // 2
        for side in ("black", "white"):
            for _ in range(per_kind):
                ax, ay = rng.randrange(order), rng.randrange(order)
                stones, n = [], rng.randint(1, 4)
                while len(stones) < n:
                    x = min(order - 1, max(0, ax + rng.randint(-2, 2)))
                    y = min(order - 1, max(0, ay + rng.randint(-2, 2)))
                    if (x - c, y - c) not in stones:
                        stones.append((x - c, y - c))
                games.append((order, side, stones))
    return games


SUITE += scattered_openings(20261215)


class Brain:
    def __init__(self, path):
        self.p = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def send(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def answer(self, line):
        self.send(line)
        while True:
            out = self.p.stdout.readline()
            if not out:
                sys.exit("brain ended early")
            out = out.strip()
            if not out.startswith("MESSAGE "):
                return out

    def move(self, line):
        out = self.answer(line)
        x, y = out.split(",")
        return int(x), int(y)

    def board(self, stones):
        self.send("BOARD")
        for x, y, code in stones:
            self.send(f"{x},{y},{code}")
        return self.move("DONE")

    def close(self):
        self.send("END")
        self.p.wait()


def five(board, order, x, y):
    code = board[(x, y)]
    for dx, dy in DIRS:
        n = 1
        for s in (1, -1):
            cx, cy = x + s * dx, y + s * dy
            while 0 <= cx < order and 0 <= cy < order and board.get((cx, cy)) == code:
                n += 1
                cx, cy = cx + s * dx, cy + s * dy
        if n >= 5:
            return True
    return False


def record(path, order, side, offsets):
    c = order // 2
    opening = [(c + dx, c + dy) for dx, dy in offsets]
    engine_colour = 0 if side == "black" else 1  # black moves at even indices
    engine, opponent = Brain(path), Brain(path)
    engine.answer(f"START {order}")
    opponent.answer(f"START {order}")
    board = {}
    stones = []  # (x, y, code for the engine)
    for i, (x, y) in enumerate(opening):
        code = 1 if i % 2 == engine_colour else 2
        board[(x, y)] = code
        stones.append((x, y, code))
    swap = {1: 2, 2: 1}
    if len(stones) % 2 != engine_colour:
        # The opponent moves first after the opening; its move joins the opening.
        x, y = opponent.board([(x, y, swap[k]) for x, y, k in stones])
        board[(x, y)] = 2
        stones.append((x, y, 2))
        opponent_has_board = True
    else:
        opponent_has_board = False
    opening_for_engine = list(stones)
    moves = []
    x, y = engine.board(stones)
    board[(x, y)] = 1
    stones.append((x, y, 1))
    if not opponent_has_board:
        ox, oy = opponent.board([(x, y, swap[k]) for x, y, k in stones])
    else:
        ox, oy = opponent.move(f"TURN {x},{y}")
    result = "unfinished"
    while True:
        if five(board, order, x, y):
            result = "engine five"
            break
        if len(board) + 2 > order * order:
            result = "board full"
            break
        board[(ox, oy)] = 2
        moves.append((ox, oy))
        if five(board, order, ox, oy):
            result = "opponent five"
            break
        x, y = engine.move(f"TURN {ox},{oy}")
        board[(x, y)] = 1
        if five(board, order, x, y):
            result = "engine five"
            break
        ox, oy = opponent.move(f"TURN {x},{y}")
    engine.close()
    opponent.close()
    text_opening = " ".join(f"{x},{y},{k}" for x, y, k in opening_for_engine)
    text_moves = " ".join(f"{x},{y}" for x, y in moves)
    print(f"# {order} {side}: {result}, {len(board)} stones", file=sys.stderr)
    return f"{order} {side} | {text_opening} | {text_moves}"


def literal(text, indent=4, width=100):
    """text as adjacent C++ string literals, no line wider than width, ending in a comma."""
    lines, current = [], ""
    for word in text.split(" "):
        piece = word if not current else " " + word
        if indent + 1 + len(current) + len(piece) + 2 > width:
            lines.append(current + " ")
            current = word
        else:
            current += piece
    lines.append(current)
    out = [" " * indent + '"' + l + '"' for l in lines]
    return "\n".join(out) + ","


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: record_bench_games.py PBRAIN")
    for order, side, offsets in SUITE:
        print(literal(record(sys.argv[1], order, side, offsets)), flush=True)


if __name__ == "__main__":
    main()
