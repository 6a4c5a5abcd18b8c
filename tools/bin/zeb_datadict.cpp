// zeb_datadict [FILE]: writes the data dictionary to FILE (replaced), or to the standard
// output without one.
#include <cstdio>
#include <string>

#include "core/CPException.h"
#include "core/files/CPFileSpec.h"
#include "tools/DataDictionary.h"

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::fprintf(stderr, "usage : %s [FICHIER]\n", argv[0]);
        return 2;
    }
    try {
        if (argc == 2) {
            CPFileSpec file;
            if (!StringToFileSpec(argv[1], file)) {
                std::fprintf(stderr, "%s : %s\n", argv[1], CPBadPathMessage().ToUTF8().c_str());
                return 1;
            }
            WriteStructDescription(file);
        } else {
            const std::string text = DataDictionaryText();
            std::fwrite(text.data(), 1, text.size(), stdout);
        }
    } catch (const CPException& e) {
        std::fprintf(stderr, "%s (%d)\n", e.GetMessage().ToUTF8().c_str(), e.GetCode());
        return 1;
    }
    return 0;
}
