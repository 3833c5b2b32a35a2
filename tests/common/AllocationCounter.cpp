// Replaces the process's allocation functions with counting ones that forward to glibc's own.
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);
}

namespace
{
thread_local std::size_t allocations = 0;
thread_local int openScopes = 0;

void countOne() noexcept
{
    if (openScopes > 0)
        ++allocations;
}
} // namespace

ScopedAllocationCounter::ScopedAllocationCounter()
    : countAtStart (allocations)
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

extern "C"
{
    void* malloc (size_t size)
    {
        countOne();
        return __libc_malloc (size);
    }

    void* calloc (size_t n, size_t size)
    {
        countOne();
        return __libc_calloc (n, size);
    }

    void* realloc (void* p, size_t size)
    {
        countOne();
        return __libc_realloc (p, size);
    }

    void free (void* p)
    {
        __libc_free (p);
    }

    int posix_memalign (void** result, size_t alignment, size_t size)
    {
        countOne();
        *result = __libc_memalign (alignment, size);
        return *result != nullptr ? 0 : 12; // ENOMEM
    }

    void* aligned_alloc (size_t alignment, size_t size)
    {
        countOne();
        return __libc_memalign (alignment, size);
    }
}

void* operator new (std::size_t size)
{
    countOne();
    if (auto* p = __libc_malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new[] (std::size_t size)
{
    return operator new (size);
}

void* operator new (std::size_t size, std::align_val_t alignment)
{
    countOne();
    if (auto* p = __libc_memalign ((size_t) alignment, size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return operator new (size, alignment);
}

void operator delete (void* p) noexcept
{
    __libc_free (p);
}

void operator delete[] (void* p) noexcept
{
    __libc_free (p);
}

void operator delete (void* p, std::size_t) noexcept
{
    __libc_free (p);
}

void operator delete[] (void* p, std::size_t) noexcept
{
    __libc_free (p);
}

void operator delete (void* p, std::align_val_t) noexcept
{
    __libc_free (p);
}

void operator delete[] (void* p, std::align_val_t) noexcept
{
    __libc_free (p);
}

void operator delete (void* p, std::size_t, std::align_val_t) noexcept
{
    __libc_free (p);
}

void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept
{
    __libc_free (p);
}
