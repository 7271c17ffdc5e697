// weidefehde-sim: the headless driver.
#include <cstdio>

int main() {
    std::puts("weidefehde-sim");
    return 0;
}
