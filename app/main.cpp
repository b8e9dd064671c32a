#include <cstdio>

int main() {
    std::puts("Winter Sandbox: the engine is built; the game window comes with the next update.");
    return 0;
}
