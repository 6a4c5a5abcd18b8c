// The property list readers (XML and binary): what they read is written as XML and read
// back to the same text, and written as binary and read back to the same tree; the
// usual XML form read directly (whole or one element at a time) as the tree reads it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/formats/CPPlistObject.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    std::string error;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CPPlistRef root = CPPlistFromBytes(bytes, &error);
    if (!bytes.starts_with("bplist")) {
        // The usual form read without the XML tree gives what the tree gives.
        std::string treeError;
        CPPlistRef tree = CPPlistFromXMLTree(bytes, &treeError);
        if (bool(tree) != bool(root) || (tree && CPPlistToXML(*tree) != CPPlistToXML(*root)) || treeError != error) {
            std::fprintf(stderr, "direct and tree readings differ (%s / %s)\n", error.c_str(), treeError.c_str());
            std::abort();
        }
        std::vector<size_t> places;
        if (root && CPPlistFindArrayElements(bytes, "events", places)) {
            CPPlistRef events = root->Get("events");
            if (!events || events->Kind() != CPPlistKind::Array || events->Count() != places.size()) {
                std::fprintf(stderr, "array read by places differs\n");
                std::abort();
            }
            for (size_t i = 0; i < places.size(); ++i) {
                CPPlistRef element = CPPlistElementAt(bytes, places[i]);
                if (!element || CPPlistToXML(*element) != CPPlistToXML(*events->At(i))) {
                    std::fprintf(stderr, "element %zu read at its place differs\n", i);
                    std::abort();
                }
            }
        }
    }
    // A tree holding a character XML cannot hold is refused by the file writers.
    if (!root || !CPPlistHoldsInXML(*root))
        return 0;
    const std::string written = CPPlistToXML(*root);
    CPPlistRef again = CPPlistFromXML(written, &error);
    if (!again || CPPlistToXML(*again) != written) {
        std::fprintf(stderr, "property list does not read back (%s):\n%s\n", error.c_str(), written.c_str());
        std::abort();
    }
    CPPlistRef binary = CPPlistFromBinary(CPPlistToBinary(*again), &error);
    if (!binary || CPPlistToXML(*binary) != written) {
        std::fprintf(stderr, "binary property list does not read back (%s):\n%s\n", error.c_str(), written.c_str());
        std::abort();
    }
    return 0;
}
