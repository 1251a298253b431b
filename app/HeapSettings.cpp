#include "app/HeapSettings.h"

#include <malloc.h>

namespace
{

// Mesa's OpenGL driver allocates and frees large buffers for every draw. With glibc's defaults the top of the
// heap is given back to the system on free, so the next draw faults the same pages in again: with the software
// rasterizer on the main thread, 5,000 sprites from two textures in turn took some 45,000 page faults and more
// than twice the time per frame. Measured with bench-sprites (see the README): a trim threshold of 32 MiB still
// let most faults through (38,000 a frame), 64 MiB and above removed them (340). 128 MiB leaves room for larger
// frames; that much freed heap at most stays resident.
constexpr int kTrimThreshold = 128 * 1024 * 1024;
// Blocks below this come from the heap (and are kept by the trim threshold) rather than from mmap, which
// faults every page of every new block; 32 MiB is the largest value glibc accepts on 64-bit systems.
// Setting either threshold also stops glibc from moving them itself.
constexpr int kMmapThreshold = 32 * 1024 * 1024;

} // namespace

void KeepFreedHeapMapped()
{
    // Under a sanitizer's allocator these are ignored, which changes nothing but the speed.
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
}
