// A page: parsed, searched in every scope, every item's runs read, and the dumps written.
#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"
#include "fuzz/FuzzSupport.h"
#include "web/CPHtmlWebData.h"
#include "web/CPHtmlWebPage.h"
#include "web/CPHtmlWebSession.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    CPHtmlWebPage page(CPNewHandleFromBytes(data, UInt32(size)));
    page.SetContent(nullptr, PString("http://127.0.0.1/a/b/page.html"), page.GetHTML());
    page.Parse();
    const SInt32 count = page.GetItemCount();
    for (UInt8 kind : {kCPHtmlForm, kCPHtmlRow, kCPHtmlData, kCPHtmlLink, kCPHtmlInput, kCPHtmlOption}) {
        for (SInt16 scope = 0; scope <= 4; ++scope) {
            page.SetCurrentIndex(scope - 1);
            page.FindItem(kind, 2, scope);
            page.ResetCurrentIndex();
            page.FindMatchingItem(kind, SInt16(scope % 4 + 1), PString("a"), scope & 1, scope);
        }
    }
    for (SInt32 i = 1; i <= count && i <= 2000; ++i) {
        CPHtmlWebData cell(&page, i, i % 3 == 0 ? i + 2 : 0);
        cell.Parse();
        PString text;
        for (SInt32 run = 0; run <= cell.GetRunCount() && run <= 50; ++run) {
            cell.GetRunText(run, text, run & 1);
            Handle h = cell.GetRunTextHandle(run, !(run & 1));
            CPDisposeHandle(&h);
        }
        cell.SetCurrentRun(1);
        cell.FindRun(kCPHtmlRunBold, 1, SInt16(i % 4));
        CPHandleStream runs;
        cell.WriteRuns(runs);
        const UInt8 kind = page.GetItems()[size_t(i) - 1].kind;
        if (kind == kCPHtmlForm || kind == kCPHtmlLink || kind == kCPHtmlFrame) {
            CPHtmlWebSession session(page, i);
            PString out;
            session.GetAbsoluteURL(out);
            session.GetQueryText(out);
        }
    }
    CPHandleStream items, properties, text;
    page.WriteItems(items);
    page.WriteProperties(properties);
    page.WriteText(text);
    return 0;
}
