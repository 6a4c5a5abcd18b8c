// The XML reader, strict and tolerant: whatever a reading accepts, the writer writes
// well-formed XML, which reads back in the strict mode.
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string_view>

#include "core/CPMemory.h"
#include "core/formats/CPXMLDocument.h"
#include "core/formats/CPXMLItem.h"
#include "fuzz/FuzzSupport.h"

namespace {

void Visit(const CPXMLTree& tree, int depth)
{
    if (depth > 8)
        return;
    const UInt32 n = tree.ChildCount();
    for (UInt32 i = 1; i <= n && i <= 64; ++i) {
        PString name, text;
        tree.ChildTextAt(i, name, text);
        SInt32 value = 0;
        tree.ChildIntAt(i, name, value);
        if (Handle h = tree.ChildHandleAt(i, name, true))
            DisposeHandle(h);
        std::unique_ptr<CPXMLNode> node;
        if (tree.ChildAt(i, node) && node) {
            for (UInt32 a = 1; a <= node->AttributeCount() && a <= 16; ++a) {
                PString an, av;
                node->AttributeAt(a, an, av);
                node->AttributeNamed(an, av);
            }
            Visit(*node, depth + 1);
        }
        tree.CountChildrenNamed(name);
    }
}

void Check(std::string_view bytes, bool tidy)
{
    CPXMLParseResult parsed = CPXMLParse(bytes, tidy);
    if (!parsed.document)
        return;
    const std::string written = CPXMLSerialize(*parsed.document);
    CPXMLParseResult again = CPXMLParse(written, false);
    if (!again.document) {
        std::fprintf(stderr, "ill-formed output (%s):\n%s\n", again.error.c_str(), written.c_str());
        std::abort();
    }
    CPXMLDocument document(bytes, tidy);
    Visit(document, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes, false);
    Check(bytes, true);
    return 0;
}
