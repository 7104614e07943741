/*
 * Takes the smaller of the processor's lane count and a process-wide limit that scoped objects
 * replace.
 */
#include "propagation/point_lanes.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<int> laneLimit{4};

int processorLanes() {
#if defined(__x86_64__)
    static const int lanes = __builtin_cpu_supports("avx2") ? 4 : 2;
    return lanes;
#else
    return 2;
#endif
}

}  // namespace

int laneCount() { return std::min(processorLanes(), laneLimit.load(std::memory_order_relaxed)); }

TLaneLimit::TLaneLimit(int most) : before_(laneLimit.exchange(most)) {}

// Nested limits must end in reverse order, as each restores the value it replaced.
TLaneLimit::~TLaneLimit() { laneLimit.store(before_); }
