#pragma once
// Counts every heap allocation of the program: operator new and every malloc, calloc and
// realloc, SDL's and Box2D's own included; in all and by the thread that makes them. Include it in
// exactly one file of a benchmark program; it replaces the allocation functions of the whole
// program.

#include <cstdlib>
#include <new>

#include "bench/alloc_count.h"

extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* p, std::size_t size);

extern "C" void* malloc(std::size_t size) noexcept {
    bench::count();
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
    bench::count();
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) noexcept {
    bench::count();
    return __libc_realloc(p, size);
}

// operator new goes through malloc above, so it is counted there once.
void* operator new(std::size_t size) {
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
// Out of line, or GCC sees free() meet what it takes for operator new's memory and warns.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
