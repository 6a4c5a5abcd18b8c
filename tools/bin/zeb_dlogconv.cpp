// zeb_dlogconv RESOURCES [OUTPUT]: writes the dialog descriptions of the 'DLOG', 'DITL'
// and 'CNTL' resources of a resource file as a C++ fragment (OUTPUT, by default the
// resource file's name followed by ".cpp"). The items are listed on the standard error.
#include <cstdio>
#include <string>

#include "core/CPException.h"
#include "tools/DialogResourceConverter.h"

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage : %s RESSOURCES [SORTIE%s]\n", argv[0], kDialogFragmentExtension);
        return 2;
    }
    const std::string output = argc == 3 ? argv[2] : std::string(argv[1]) + kDialogFragmentExtension;
    try {
        ConvertDialogResourceFile(argv[1], output);
    } catch (const CPException& e) {
        std::fprintf(stderr, "%s : %s (%d)\n", argv[1], e.GetMessage().ToUTF8().c_str(), e.GetCode());
        return 1;
    }
    return 0;
}
