#pragma once

#include <cstddef>

/** Counts heap allocations made by the current thread while a scope is open. A test executable that includes
    AllocationCounter.cpp replaces the global operator new and malloc family for the whole process (glibc), so
    allocations inside JUCE and the plug-in's own code are seen too. */
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;

    /** Allocations this thread made since the scope opened. */
    std::size_t count() const noexcept;

private:
    std::size_t countAtStart;
};
