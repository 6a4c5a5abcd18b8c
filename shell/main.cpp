#include <cstdio>

int main()
{
    // The bookkeeping core is built and tested; the window is not there yet.
    std::printf("%s\n", "ZEB Money : la fenêtre principale n'existe pas encore dans cette version ; "
                        "seuls le noyau et ses tests sont construits.");
    return 0;
}
