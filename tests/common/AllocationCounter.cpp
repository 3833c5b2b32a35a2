// Replaces the process's allocation functions with counting ones. With glibc they forward to glibc's own
// functions and the malloc family is counted too; elsewhere operator new is counted over the C runtime's aligned
// allocation. Under a sanitizer, whose allocator must serve the process, the allocator's hook counts instead.
#include "AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(_WIN32)
#include <malloc.h>
#endif

namespace
{
// Per-thread running totals, never reset; each scope reads them as differences from the values it
// saw on opening, so scopes can nest and an inner scope's allocations also show in the outer one's
// count.
thread_local std::size_t allocations = 0;
thread_local std::size_t allocatedBytes = 0;
thread_local std::size_t watchedAllocations = 0;
// Scopes open on this thread; allocations are counted only while this is above zero.
thread_local int openScopes = 0;
// Shared by all threads and set through watchCode; both start at 0, an empty range no caller
// address falls into, so countFromWatchedCode stays 0 until a range is given.
std::atomic<std::uintptr_t> watchedBegin{ 0 };
std::atomic<std::uintptr_t> watchedEnd{ 0 };

// The entry points below call this before they allocate, so an allocation that then fails is still
// counted.
void countOne (std::size_t bytes, const void* caller) noexcept
{
    if (openScopes == 0)
        return;

    ++allocations;
    allocatedBytes += bytes;
    // Relaxed loads are enough because the range is set before the scopes that read it open.
    const auto address = reinterpret_cast<std::uintptr_t> (caller);
    if (address >= watchedBegin.load (std::memory_order_relaxed) &&
        address < watchedEnd.load (std::memory_order_relaxed))
        ++watchedAllocations;
}
} // namespace

// Snapshots the totals first; counting for this thread starts only with the increment below.
ScopedAllocationCounter::ScopedAllocationCounter()
    : countAtStart (allocations)
    , bytesAtStart (allocatedBytes)
    , watchedCountAtStart (watchedAllocations)
{
    ++openScopes;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    --openScopes;
}

std::size_t ScopedAllocationCounter::count() const noexcept
{
    return allocations - countAtStart;
}

std::size_t ScopedAllocationCounter::bytes() const noexcept
{
    return allocatedBytes - bytesAtStart;
}

std::size_t ScopedAllocationCounter::countFromWatchedCode() const noexcept
{
    return watchedAllocations - watchedCountAtStart;
}

// The range is process-wide and applies to scopes on every thread.
void ScopedAllocationCounter::watchCode (const void* begin, const void* end) noexcept
{
    watchedBegin = reinterpret_cast<std::uintptr_t> (begin);
    watchedEnd = reinterpret_cast<std::uintptr_t> (end);
}

#if HALVANE_SANITIZED

#include <sanitizer/allocator_interface.h>

// The hook passes no caller to countOne, so allocations here are not attributed to watched code.
bool ScopedAllocationCounter::canTellCallers() noexcept
{
    return false;
}

namespace
{
void onMalloc (const volatile void*, std::size_t bytes) noexcept
{
    countOne (bytes, nullptr);
}

// Releases are never counted, so the free hook has nothing to do.
void onFree (const volatile void*) noexcept {}

// Installed before main, so that every allocation of the tests passes the hook.
[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (onMalloc, onFree);
} // namespace

#else

bool ScopedAllocationCounter::canTellCallers() noexcept
{
    return true;
}

// Each entry point names its own caller (the code that asked, not another replacement function), so that the
// allocations of a watched library are told apart.
#define HALVANE_CALLER __builtin_return_address (0)

#if defined(__GLIBC__)

extern "C"
{
    // glibc's internal entry points allocate without passing back through the replacements below,
    // so forwarding to them cannot recurse.
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);

    void* malloc (size_t size)
    {
        countOne (size, HALVANE_CALLER);
        return __libc_malloc (size);
    }

    void* calloc (size_t n, size_t size)
    {
        countOne (n * size, HALVANE_CALLER);
        return __libc_calloc (n, size);
    }

    void* realloc (void* p, size_t size)
    {
        // Each realloc counts as one allocation of its new size, whether the block grows, shrinks
        // or moves.
        countOne (size, HALVANE_CALLER);
        return __libc_realloc (p, size);
    }

    // Only forwards: releases are not counted.
    void free (void* p)
    {
        __libc_free (p);
    }

    int posix_memalign (void** result, size_t alignment, size_t size)
    {
        countOne (size, HALVANE_CALLER);
        *result = __libc_memalign (alignment, size);
        return *result != nullptr ? 0 : 12; // ENOMEM
    }

    void* aligned_alloc (size_t alignment, size_t size)
    {
        countOne (size, HALVANE_CALLER);
        return __libc_memalign (alignment, size);
    }
}

namespace
{
// operator new is counted here, so it takes memory below the counting malloc.
void* allocateUncounted (std::size_t bytes, std::size_t alignment) noexcept
{
    // Alignments up to the default new alignment are already met by malloc, so only larger ones
    // take the memalign path.
    return alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ ? __libc_malloc (bytes) : __libc_memalign (alignment, bytes);
}

void releaseUncounted (void* p) noexcept
{
    __libc_free (p);
}
} // namespace

#else

namespace
{
void* allocateUncounted (std::size_t bytes, std::size_t alignment) noexcept
{
    // std::aligned_alloc needs a size that is a multiple of the alignment: 10 bytes at alignment
    // 16 gives (10 + 15) / 16 * 16 = 16.
    const auto rounded = (bytes + alignment - 1) / alignment * alignment;
#if defined(_WIN32)
    return _aligned_malloc (rounded, alignment);
#else
    return std::aligned_alloc (alignment, rounded);
#endif
}

// Every operator delete lands here whatever size or alignment it is given; on Windows a block from
// _aligned_malloc has to go back through _aligned_free rather than free.
void releaseUncounted (void* p) noexcept
{
#if defined(_WIN32)
    _aligned_free (p);
#else
    std::free (p);
#endif
}
} // namespace

#endif

namespace
{
// Counts the size as asked, then requests at least one byte at no less than the default new
// alignment, so new of 0 bytes still asks the allocator for a real block.
void* allocateCounted (std::size_t bytes, std::size_t alignment, const void* caller) noexcept
{
    countOne (bytes, caller);
    return allocateUncounted (std::max<std::size_t> (bytes, 1),
                              std::max<std::size_t> (alignment, __STDCPP_DEFAULT_NEW_ALIGNMENT__));
}

// Used by the throwing forms of new, which turn a null block into std::bad_alloc; the nothrow
// forms call allocateCounted directly and return the null.
void* allocateOrThrow (std::size_t bytes, std::size_t alignment, const void* caller)
{
    if (auto* p = allocateCounted (bytes, alignment, caller))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size)
{
    return allocateOrThrow (size, __STDCPP_DEFAULT_NEW_ALIGNMENT__, HALVANE_CALLER);
}

void* operator new[] (std::size_t size)
{
    return allocateOrThrow (size, __STDCPP_DEFAULT_NEW_ALIGNMENT__, HALVANE_CALLER);
}

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateCounted (size, __STDCPP_DEFAULT_NEW_ALIGNMENT__, HALVANE_CALLER);
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateCounted (size, __STDCPP_DEFAULT_NEW_ALIGNMENT__, HALVANE_CALLER);
}

// The requested alignment is passed on as a number; allocateCounted raises it to at least the
// default new alignment.
void* operator new (std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow (size, (std::size_t) alignment, HALVANE_CALLER);
}

void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow (size, (std::size_t) alignment, HALVANE_CALLER);
}

void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateCounted (size, (std::size_t) alignment, HALVANE_CALLER);
}

void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateCounted (size, (std::size_t) alignment, HALVANE_CALLER);
}

void operator delete (void* p) noexcept
{
    releaseUncounted (p);
}

void operator delete[] (void* p) noexcept
{
    releaseUncounted (p);
}

void operator delete (void* p, std::size_t) noexcept
{
    releaseUncounted (p);
}

void operator delete[] (void* p, std::size_t) noexcept
{
    releaseUncounted (p);
}

void operator delete (void* p, std::align_val_t) noexcept
{
    releaseUncounted (p);
}

void operator delete[] (void* p, std::align_val_t) noexcept
{
    releaseUncounted (p);
}

void operator delete (void* p, std::size_t, std::align_val_t) noexcept
{
    releaseUncounted (p);
}

void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept
{
    releaseUncounted (p);
}

#endif
