// The run tracker that follows one line cell by cell; shared by the scanner and the
// per-line evaluation cache, which must emit exactly the same records.
#pragma once
#include "engine/scanner.h"

namespace Engine {

struct Tracker {
  bool counting = false;
  int colour = 0;
  bool gap_open = false;
  int gapped = 0;  // the line's gap flag: once set, never cleared for the rest of the line
  int stones = 0;
  int open_ends = 0;

  // Each step emits at most one record; returns true and fills `out` when it does.
  bool emit(RunRecord& out) const {
    if (stones == 1) return false;
    out = RunRecord{stones < 5 ? stones : 5, open_ends, gapped, colour};
    return true;
  }

  bool stone(int k, RunRecord& out) {
    if (gap_open && colour == k) {  // the run continues across its gap
      counting = true;
      gap_open = false;
      gapped = 1;
      ++stones;
      --open_ends;
      return false;
    }
    if (counting && colour == k) {
      ++stones;
      return false;
    }
    if (counting) {  // an opposing stone ends the run
      gap_open = false;
      const bool e = emit(out);
      stones = 1;
      open_ends = 0;
      colour = k;
      return e;
    }
    if (gap_open && colour != k) {  // one empty cell, then an opposing stone
      const bool e = emit(out);
      gap_open = false;
      stones = 1;
      counting = true;
      open_ends = 1;
      colour = k;
      return e;
    }
    stones = 1;  // a run starts; open_ends keeps what the cells before gave it
    counting = true;
    colour = k;
    return false;
  }

  bool empty(RunRecord& out) {
    if (counting) {
      counting = false;
      ++open_ends;
      if (gapped == 1) {
        const bool e = emit(out);
        open_ends = 1;
        return e;
      }
      gap_open = true;
      return false;
    }
    if (gap_open) {
      const bool e = emit(out);
      gap_open = false;
      open_ends = 1;
      stones = 0;
      return e;
    }
    open_ends = 1;
    gap_open = false;
    return false;
  }

  bool flush(RunRecord& out) const {
    if (counting || gap_open) return emit(out);
    return false;
  }
};

}  // namespace Engine
