// The service program. Until the host lands it only tells what it is.
#include <cstdio>

int main() {
    std::puts("Impaginex Orvex");
    return 0;
}
