#pragma once
// Memory for large grids. Blocks of 2 MiB and more are aligned to 2 MiB and
// offered to the kernel for transparent huge pages, so that filling a mosaic
// or a height map takes a few page faults instead of thousands; smaller blocks
// come from the ordinary heap. Thread-safe.

#include <cstddef>

void* allocateGridMemory(std::size_t bytes);
void freeGridMemory(void* block) noexcept;
