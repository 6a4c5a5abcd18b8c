// zeb_strconv SOURCE.cpp...: moves the string literals of each source into a string list.
#include <cstdio>

#include "core/CPException.h"
#include "tools/StringLiteralConverter.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage : %s SOURCE%s...\n", argv[0], kSourceFileExtension);
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        try {
            ConvertStringLiteralFile(argv[i]);
        } catch (const CPException& e) {
            std::fprintf(stderr, "%s : %s (%d)\n", argv[i], e.GetMessage().ToUTF8().c_str(), e.GetCode());
            status = 1;
        }
    }
    return status;
}
