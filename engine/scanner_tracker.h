// The run tracker that follows one line cell by cell; shared by the scanner and the
// per-line evaluation cache, which must emit exactly the same records.
#pragma once
#include "engine/scanner.h"

namespace Engine {

struct Tracker {
  bool is_counting = false;
  int belongs_to = 0;
  bool lasting = false;
  int is_jump = 0;  // the line's gap flag: once set, never cleared for the rest of the line
  int my_man = 0;
  int my_man_space = 0;

  // Each step emits at most one record; returns true and fills `out` when it does.
  bool emit(RunRecord& out) const {
    if (my_man == 1) return false;
    out = RunRecord{my_man < 5 ? my_man : 5, my_man_space, is_jump, belongs_to};
    return true;
  }

  bool stone(int k, RunRecord& out) {
    if (lasting && belongs_to == k) {  // the run continues across its gap
      is_counting = true;
      lasting = false;
      is_jump = 1;
      ++my_man;
      --my_man_space;
      return false;
    }
    if (is_counting && belongs_to == k) {
      ++my_man;
      return false;
    }
    if (is_counting) {  // an opposing stone ends the run
      lasting = false;
      const bool e = emit(out);
      my_man = 1;
      my_man_space = 0;
      belongs_to = k;
      return e;
    }
    if (lasting && belongs_to != k) {  // one empty cell, then an opposing stone
      const bool e = emit(out);
      lasting = false;
      my_man = 1;
      is_counting = true;
      my_man_space = 1;
      belongs_to = k;
      return e;
    }
    my_man = 1;  // a run starts; my_man_space keeps what the cells before gave it
    is_counting = true;
    belongs_to = k;
    return false;
  }

  bool empty(RunRecord& out) {
    if (is_counting) {
      is_counting = false;
      ++my_man_space;
      if (is_jump == 1) {
        const bool e = emit(out);
        my_man_space = 1;
        return e;
      }
      lasting = true;
      return false;
    }
    if (lasting) {
      const bool e = emit(out);
      lasting = false;
      my_man_space = 1;
      my_man = 0;
      return e;
    }
    my_man_space = 1;
    lasting = false;
    return false;
  }

  bool flush(RunRecord& out) const {
    if (is_counting || lasting) return emit(out);
    return false;
  }
};

}  // namespace Engine
