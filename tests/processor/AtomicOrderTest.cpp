/*
 * Checks that AtomicOrder holds a whole permutation of 0 to N-1 whether it is written whole, entry
 * by entry, or from another thread while it is read.
 */
#include "processor/AtomicOrder.h"

#include <gtest/gtest.h>

#include <thread>

TEST (AtomicOrder, OnlyWholePermutationsAreStored)
{
    AtomicOrder<5> order ({ 3, 2, 4, 0, 1 });
    EXPECT_EQ (order.load(), (std::array<int, 5> { 3, 2, 4, 0, 1 }));
    EXPECT_EQ (order[2].load(), 4);

    // For five entries: a 3 twice with no 4, a 5 past the end, and a -1.
    for (const auto& bad : { std::array<int, 5> { 0, 1, 2, 3, 3 }, std::array<int, 5> { 0, 1, 2, 3, 5 },
                             std::array<int, 5> { -1, 1, 2, 3, 4 } })
        EXPECT_FALSE (order.store (bad));
    EXPECT_EQ (order.load(), (std::array<int, 5> { 3, 2, 4, 0, 1 }));

    EXPECT_TRUE (order.store ({ 4, 3, 2, 1, 0 }));
    EXPECT_EQ (order.load(), (std::array<int, 5> { 4, 3, 2, 1, 0 }));
}

TEST (AtomicOrder, EntryWritesKeepAPermutationAndEndAtTheTarget)
{
    AtomicOrder<6> order ({ 0, 2, 3, 5, 1, 4 });
    const std::array<int, 6> target { 5, 4, 3, 2, 1, 0 };
    for (size_t i = 0; i < target.size(); ++i)
    {
        // Setting entry 0 to 5 alone would leave two 5s and no 0, so another entry has to change
        // with it, yet none already set may be lost.
        order[i] = target[i];
        EXPECT_TRUE (AtomicOrder<6>::isPermutation (order.load()));
    }
    EXPECT_EQ (order.load(), target);

    order[0] = 9; // out of range: ignored
    EXPECT_EQ (order.load(), target);
}

TEST (AtomicOrder, AReaderNeverSeesHalfAnOrder)
{
    AtomicOrder<5> order ({ 0, 1, 2, 3, 4 });
    std::atomic<bool> done { false };
    std::thread writer ([&] {
        for (int i = 0; i < 20000; ++i)
        {
            order.store (i % 2 == 0 ? std::array<int, 5> { 4, 3, 2, 1, 0 } : std::array<int, 5> { 1, 0, 3, 2, 4 });
            order[(size_t) (i % 5)] = (i * 3) % 5;
        }
        done = true;
    });

    int bad = 0;
    while (! done)
        bad += AtomicOrder<5>::isPermutation (order.load()) ? 0 : 1;
    // The thread uses order and done by reference, so it has to end before they do.
    writer.join();
    EXPECT_EQ (bad, 0);
}
