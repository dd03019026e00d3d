#include "brain/bench.h"

namespace Brain {

int run_bench(int) { return 1; }

}  // namespace Brain
