#pragma once

// Counters of heap allocations, mutex locks and file opens, made by this process while counting is
// switched on. The bench binary interposes the C library's functions to fill them.
namespace AllocationHooks
{
struct Counts
{
    long allocations = 0, locks = 0, fileOpens = 0;
};

void startCounting();
Counts stopCounting();
} // namespace AllocationHooks
