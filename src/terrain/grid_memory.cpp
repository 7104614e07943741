/*
 * Hands out and releases grid blocks, choosing the allocation call by size and throwing
 * std::bad_alloc on failure.
 */
#include "terrain/grid_memory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

}  // namespace

void* allocateGridMemory(std::size_t bytes) {
    if (bytes < kHugePageBytes) {
        void* block = std::malloc(bytes);
        if (block == nullptr) throw std::bad_alloc();
        return block;
    }
    // The size is made a multiple of the alignment for aligned_alloc: 3 MiB becomes 4 MiB.
    const std::size_t rounded = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    void* block = std::aligned_alloc(kHugePageBytes, rounded);
    if (block == nullptr) throw std::bad_alloc();
    // Only advice: without huge pages the block works as any other.
    ::madvise(block, rounded, MADV_HUGEPAGE);
    return block;
}

// free takes blocks of both kinds, so no size is needed.
void freeGridMemory(void* block) noexcept { std::free(block); }
