// quillo3d: the game executable.
#include <cstdio>

int main(int /*argc*/, char** /*argv*/) {
    std::puts("quillo3d");
    return 0;
}
