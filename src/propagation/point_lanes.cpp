#include "propagation/point_lanes.h"

#include <atomic>

namespace {

std::atomic<bool> onlyTwo{false};

bool fourLanesAvailable() {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#else
    return false;
#endif
}

}  // namespace

int laneCount() { return fourLanesAvailable() && !onlyTwo.load(std::memory_order_relaxed) ? 4 : 2; }

void twoLanesOnly(bool only) { onlyTwo.store(only, std::memory_order_relaxed); }
