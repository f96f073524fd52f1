#include "platform/engine.h"

#include <cstdio>

int main() {
    eng::Engine engine;
    engine.advanceFrames(60);
    std::printf("axleball %s: headless demo ran %llu frames\n", AXLE_VERSION,
                static_cast<unsigned long long>(engine.time().frameCount()));
    return 0;
}
