/*
 * Replaces the C library's allocation, mutex lock and file open functions with ones that add to a
 * counter and then call the real function. The counters move only between startCounting and
 * stopCounting; outside that span the hooks just forward. Allocation hooks forward to glibc's own
 * entry points, while the others look up the real function with dlsym and keep the pointer. Under
 * the address sanitizer, allocations are reported by its callback instead.
 */
#include "AllocationHooks.h"

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>

#if defined(__SANITIZE_ADDRESS__)
 #define QUARNELLE_SANITIZER_OWNS_MALLOC 1
// The sanitizer runtime's own (GCC ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*) (const volatile void*, size_t), void (*) (const volatile void*));
#else
 #define QUARNELLE_SANITIZER_OWNS_MALLOC 0
extern "C" void* __libc_malloc (size_t);
extern "C" void* __libc_calloc (size_t, size_t);
extern "C" void* __libc_realloc (void*, size_t);
extern "C" void* __libc_memalign (size_t, size_t);
#endif

namespace
{
// Constant-initialised, so the hooks can read these even when they are called before main or
// during other static constructors.
std::atomic<bool> counting { false };
std::atomic<long> allocations { 0 }, locks { 0 }, fileOpens { 0 };

// Relaxed order is enough as the counters guard no other data. Calls from every thread are added,
// not only those of the thread that started counting.
void count (std::atomic<long>& counter)
{
    if (counting.load (std::memory_order_relaxed))
        counter.fetch_add (1, std::memory_order_relaxed);
}

template <typename Fn>
Fn next (const char* name)
{
    // RTLD_NEXT searches the objects after this one; an ordinary lookup could find the hook itself
    // and recurse without end.
    return reinterpret_cast<Fn> (dlsym (RTLD_NEXT, name));
}

using MutexLock = int (*) (pthread_mutex_t*);
using Open = int (*) (const char*, int, ...);
using FOpen = FILE* (*) (const char*, const char*);

// Resolved before counting starts, so that dlsym's own work is never counted or recursed into.
MutexLock realMutexLock = nullptr;
Open realOpen = nullptr, realOpen64 = nullptr;
FOpen realFOpen = nullptr, realFOpen64 = nullptr;

void resolve()
{
    // The mutex hook may have resolved its own pointer alone: test the last one resolved here.
    if (realFOpen64 != nullptr)
        return;
    realMutexLock = next<MutexLock> ("pthread_mutex_lock");
    realOpen = next<Open> ("open");
    realOpen64 = next<Open> ("open64");
    realFOpen = next<FOpen> ("fopen");
    realFOpen64 = next<FOpen> ("fopen64");
}

mode_t modeArgument (int flags, va_list args)
{
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? (mode_t) va_arg (args, int) : 0;
}
} // namespace

#if QUARNELLE_SANITIZER_OWNS_MALLOC
// The sanitizer's own malloc (and operator new) must stay in place: it tells of each allocation
// through a hook instead.
namespace
{
void onAllocation (const volatile void*, size_t) { count (allocations); }
void onFree (const volatile void*) {}
// Runs as a static initialiser, before main; startCounting tests the result, where 0 means the
// hooks were not installed.
const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (onAllocation, onFree);
} // namespace
#endif

extern "C"
{
#if ! QUARNELLE_SANITIZER_OWNS_MALLOC
// Going to __libc_malloc directly needs no dlsym, which may itself allocate and so come back here.
// free is not replaced, since the memory still comes from the C library's heap.
void* malloc (size_t n) { count (allocations); return __libc_malloc (n); }
void* calloc (size_t n, size_t size) { count (allocations); return __libc_calloc (n, size); }
void* realloc (void* p, size_t n) { count (allocations); return __libc_realloc (p, n); }
void* memalign (size_t alignment, size_t n) { count (allocations); return __libc_memalign (alignment, n); }
void* aligned_alloc (size_t alignment, size_t n) { count (allocations); return __libc_memalign (alignment, n); }

int posix_memalign (void** result, size_t alignment, size_t n)
{
    count (allocations);
    *result = __libc_memalign (alignment, n);
    // memalign tells of failure by a null pointer, posix_memalign by its return value, so one is
    // turned into the other here.
    return *result != nullptr ? 0 : 12;
}
#endif

int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    count (locks);
    // Locks can be taken long before startCounting, so the hook looks up its own pointer on first
    // use.
    if (realMutexLock == nullptr)
        realMutexLock = next<MutexLock> ("pthread_mutex_lock");
    return realMutexLock (mutex);
}

int open (const char* path, int flags, ...)
{
    va_list args;
    va_start (args, flags);
    const auto mode = modeArgument (flags, args);
    va_end (args);
    count (fileOpens);
    resolve();
    // open ignores the third argument unless the flags create a file, so a mode of 0 passed on for
    // a plain open has no effect.
    return realOpen (path, flags, mode);
}

int open64 (const char* path, int flags, ...)
{
    va_list args;
    va_start (args, flags);
    const auto mode = modeArgument (flags, args);
    va_end (args);
    count (fileOpens);
    resolve();
    return realOpen64 (path, flags, mode);
}

FILE* fopen (const char* path, const char* mode) { count (fileOpens); resolve(); return realFOpen (path, mode); }
FILE* fopen64 (const char* path, const char* mode) { count (fileOpens); resolve(); return realFOpen64 (path, mode); }
}

namespace AllocationHooks
{
// Each call zeroes the counters, so a caller that pauses counting must keep the earlier figures
// and add them itself. Counting is switched on last, after the pointers are resolved and the
// counters cleared.
void startCounting()
{
   #if QUARNELLE_SANITIZER_OWNS_MALLOC
    // Counting without the hooks would pass every allocation.
    if (hooksInstalled == 0)
        std::abort();
   #endif
    resolve();
    allocations = 0;
    locks = 0;
    fileOpens = 0;
    counting = true;
}

Counts stopCounting()
{
    // Switched off before the counters are read, so that building the result adds nothing to them.
    counting = false;
    return { allocations.load(), locks.load(), fileOpens.load() };
}
} // namespace AllocationHooks
