#pragma once
// Where a thread's heap allocations come from: while tracing is on for a thread, each of its
// allocations counted by alloc_counter.h records its call stack (into memory set aside, so
// tracing allocates nothing itself); report() prints the stacks seen most, with function names
// and source lines from addr2line. For finding what a frame allocates, not for figures.

#include "bench/alloc_counter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <execinfo.h>

namespace bench::trace {

constexpr int kDepth = 20;
constexpr int kMaxStacks = 200000;

struct Stack {
    std::array<void*, kDepth> frames{};
    int depth = 0;
};

inline Stack gStacks[kMaxStacks];
inline std::atomic<int> gStackCount{0};
inline thread_local bool tOn = false;
inline thread_local bool tInside = false;

inline void record() {
    if (!tOn || tInside) return;
    tInside = true;
    const int n = gStackCount.fetch_add(1, std::memory_order_relaxed);
    if (n < kMaxStacks) gStacks[n].depth = backtrace(gStacks[n].frames.data(), kDepth);
    tInside = false;
}

/// Starts or stops recording this thread's allocations.
inline void enable(bool on) {
    if (on) { // the unwinder loads itself on its first use, which allocates
        void* warm[2];
        tInside = true;
        backtrace(warm, 2);
        tInside = false;
    }
    gOnAllocation = record;
    tOn = on;
}

inline std::string describe(void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname) return "?";
    const auto offset = reinterpret_cast<char*>(address) - static_cast<char*>(info.dli_fbase) - 1;
    char command[512];
    std::snprintf(command, sizeof command, "addr2line -f -C -s -e '%s' 0x%lx 2>/dev/null",
                  info.dli_fname, static_cast<long>(offset));
    std::string out;
    if (std::FILE* p = popen(command, "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, p)) {
            std::string s(line);
            if (!s.empty() && s.back() == '\n') s.pop_back();
            out += out.empty() ? s : " @ " + s;
        }
        pclose(p);
    }
    return out.empty() ? info.dli_fname : out;
}

/// Whether the address is in this program rather than a library.
inline bool ours(void* address) {
    Dl_info info{}, self{};
    static int anchor;
    return dladdr(address, &info) && dladdr(&anchor, &self) && info.dli_fbase == self.dli_fbase;
}

/// Prints the places in this program the recorded allocations come from, most first: each
/// stack is told by its innermost frames in the program (and the library function below them).
inline void report(int top = 30, int frames = 4) {
    const int n = std::min(gStackCount.load(), kMaxStacks);
    std::map<void*, bool> own;
    std::map<std::vector<void*>, int> counts;
    for (int i = 0; i < n; ++i) {
        const Stack& s = gStacks[i];
        std::vector<void*> key;
        int start = 3;
        while (start < s.depth) {
            auto [it, added] = own.try_emplace(s.frames[static_cast<size_t>(start)], false);
            if (added) it->second = ours(it->first);
            if (it->second) break;
            ++start;
        }
        if (start > 3) key.push_back(s.frames[static_cast<size_t>(start - 1)]);
        for (int k = start; k < std::min(s.depth, start + frames); ++k)
            key.push_back(s.frames[static_cast<size_t>(k)]);
        counts[key]++;
    }
    std::vector<std::pair<int, std::vector<void*>>> sorted;
    for (auto& [stack, count] : counts) sorted.push_back({count, stack});
    std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::printf("# %d allocations traced, from %zu places\n", n, sorted.size());
    for (int i = 0; i < std::min<int>(top, static_cast<int>(sorted.size())); ++i) {
        std::printf("# --- %d allocations\n", sorted[static_cast<size_t>(i)].first);
        for (void* a : sorted[static_cast<size_t>(i)].second)
            std::printf("#     %s\n", describe(a).c_str());
    }
}

} // namespace bench::trace
