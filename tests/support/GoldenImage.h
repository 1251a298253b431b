#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport
{

/// An RGBA picture, rows from the top.
struct Frame
{
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

/// Reads a PNG through DevIL into `frame`; false when it cannot be read.
bool LoadPng(const std::string& path, Frame& frame);

/// The number of pixels with a colour channel more than `tolerance` apart; -1 when the sizes differ.
int CountDifferences(const Frame& a, const Frame& b, int tolerance);

// X11 and Mesa keep blocks for the life of the process once a GL window is open, some in a driver that is
// unloaded before the leak check can name them, so allocations are not checked while a GL window exists.
// The code under test has its allocations checked by the tests on the recording driver.
class UncheckedAllocations
{
  public:
    UncheckedAllocations();
    ~UncheckedAllocations();
    UncheckedAllocations(const UncheckedAllocations&) = delete;
    UncheckedAllocations& operator=(const UncheckedAllocations&) = delete;
};

} // namespace TestSupport
