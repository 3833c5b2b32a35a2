#pragma once

#include <cstddef>

/** Counts the heap allocations (and their bytes) the current thread makes while a scope is open. A test
    executable that compiles AllocationCounter.cpp replaces the global operator new for the whole process, and with
    glibc the malloc family too, so allocations inside JUCE and in a plug-in loaded from its own library are seen as
    well: the library's calls bind to the executable's definitions. Under a sanitizer, whose allocator serves the
    process, its allocation hook counts instead. */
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

    /** Of the allocations, the ones called directly from the watched code (see watchCode). */
    std::size_t countFromWatchedCode() const noexcept;

    /** Code addresses [begin, end), e.g. a loaded plug-in's, whose allocations are also counted apart. Any thread,
        before the scopes that read them open. */
    static void watchCode (const void* begin, const void* end) noexcept;

    /** Whether allocations are told apart by their caller: not under a sanitizer, whose hook runs deep inside its
        own allocator. */
    static bool canTellCallers() noexcept;

private:
    std::size_t countAtStart;
    std::size_t bytesAtStart;
    std::size_t watchedCountAtStart;
};
