#pragma once

#include <cstddef>

/** Counts the heap allocations (and their bytes) the current thread makes while a scope is open. A test
    executable that compiles AllocationCounter.cpp replaces the global operator new for the whole process, and with
    glibc the malloc family too, so allocations inside JUCE and the plug-in's own code are seen as well. */
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;

    /** Allocations this thread made since the scope opened. */
    std::size_t count() const noexcept;

    /** Bytes this thread asked for since the scope opened. */
    std::size_t bytes() const noexcept;

private:
    std::size_t countAtStart;
    std::size_t bytesAtStart;
};
