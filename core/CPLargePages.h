// Large buffers backed by the system's large pages where it offers them: a buffer of
// several megabytes written once through is then set up in a few steps rather than one
// step per 4 KiB page.
#pragma once

#include <cstddef>
#include <cstdint>

#include <sys/mman.h>

// The whole large pages inside [data, data + size) are asked for as large pages; nothing
// changes where the system has none or the range holds none.
inline void CPPreferLargePages(const void* data, size_t size)
{
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t kLarge = uintptr_t(2) << 20;
    const uintptr_t start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t from = (start + kLarge - 1) & ~(kLarge - 1);
    const uintptr_t to = (start + size) & ~(kLarge - 1);
    if (to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}
