#include "ui/printing/CPPrintHandler.h"

#include <algorithm>
#include <exception>

#include "core/CPException.h"
#include "ui/CPPlatform.h"
#include "ui/CPWindow.h"
#include "ui/CPWindowOwner.h"

namespace {
bool IsCancel(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const CPException& e) {
        return e.GetCode() == kCPPrintCancelled;
    } catch (SInt16 code) {
        return code == kCPPrintCancelled;
    } catch (...) {
        return false;
    }
}
} // namespace

CPPrintHandler::JobOrientation::JobOrientation(CPPrintable& printable, CPPrintInfo& info) : mInfo(info)
{
    if (info.IsChosenByUser() || !info.getPageFormat(mKept))
        return;
    const CPPageFormatRecord& kept = mKept;
    auto pageOf = [&kept](UInt16 width, UInt16 height) {
        return Rect{SInt16(kept.top), SInt16(kept.left), SInt16(std::max<SInt32>(height - kept.bottom, kept.top)),
                    SInt16(std::max<SInt32>(width - kept.right, kept.left))};
    };
    const SInt16 choice = printable.ChoosePrintOrientation(pageOf(kept.width, kept.height), pageOf(kept.height, kept.width));
    if (choice != kCPPrintKeepOrientation && (choice == kCPPrintLandscape) != kept.landscape) {
        CPPageFormatRecord job = kept;
        job.landscape = choice == kCPPrintLandscape;
        mTurned = info.setPageFormat(job);
    }
}

CPPrintHandler::JobOrientation::~JobOrientation()
{
    if (mTurned)
        try {
            mInfo.setPageFormat(mKept);
        } catch (...) {
            // Nothing leaves a destructor; the settings stay as the job had them.
        }
}

CPPrintHandler::CPPrintHandler(CPPrintable& printable, CPPrintFormat& format)
    : mPrintable(printable), mFormat(format)
{
}

CPPrintHandler::~CPPrintHandler() = default;

bool CPPrintHandler::IsValid() const { return mFormat.IsValid(); }

bool CPPrintHandler::RunPrintPanel() { return mFormat.GetPrintInfo().runPrintPanel(); }

void CPThrowPageTotalTooLarge()
{
    throw CPException(1, PString::FromUTF8("Impossible d'imprimer un document de plus de 32767 pages !"));
}

bool CPPrintHandler::ShowPrintPreview()
{
    if (!IsValid())
        return false;
    CPWindowOwner* preview = CreatePrintPreview(mPrintable, mFormat);
    if (!preview)
        return false;
    if (CPWindow* window = preview->GetWindow())
        window->Show();
    return true;
}

CPWindowOwner* CPPrintHandler::CreatePrintPreview(CPPrintable&, const CPPrintFormat&) { return nullptr; }

bool CPPrintHandler::ValidateSession() { return true; }

void CPPrintHandler::SessionReleased() {}

SInt16 CPPrintHandler::GetCopies() const { return std::max<SInt16>(1, mFormat.GetPrintInfo().copies()); }

void CPPrintHandler::SetCopies(SInt16 copies) { mFormat.GetPrintInfo().setCopies(std::max<SInt16>(1, copies)); }

bool CPPrintHandler::BeginDocument(CPPrintDoc& doc)
{
    CPSetCursor(1);
    return doc.Begin();
}

void CPPrintHandler::EndDocument(CPPrintDoc& doc, bool cancelled) { doc.End(cancelled); }

bool CPPrintHandler::BeginPage(CPPrintPage& page) { return page.Begin(); }

void CPPrintHandler::EndPage(CPPrintPage& page) { page.End(); }

void CPPrintHandler::PrintPage(CPPrintDoc& doc, CPPrintPage& page, const Rect& rect)
{
    if (CPGraphicEnv* env = page.GetGraphicEnv())
        mPrintable.PrintPage(doc, page, *env, rect);
}

void CPPrintHandler::RenderPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    page.SetGraphicEnv(&env);
    try {
        mPrintable.PrintPage(doc, page, env, rect);
    } catch (...) {
        page.SetGraphicEnv(nullptr);
        throw;
    }
    page.SetGraphicEnv(nullptr);
}

void CPPrintHandler::PagePosition(SInt16 number, SInt16 across, SInt16 down, bool acrossFirst, SInt16& column,
                                  SInt16& row)
{
    across = std::max<SInt16>(across, 1);
    down = std::max<SInt16>(down, 1);
    if (acrossFirst) {
        column = SInt16((number - 1) % across + 1);
        row = SInt16((number - 1) / across + 1);
    } else {
        column = SInt16((number - 1) / down + 1);
        row = SInt16((number - 1) % down + 1);
    }
}

void CPPrintHandler::Print(bool withPanel)
{
    CPPrintInfo& info = mFormat.GetPrintInfo();
    const JobOrientation oriented(mPrintable, info);
    const Rect rect = mFormat.GetPageRect();
    SInt16 across = 1, down = 1;
    bool acrossFirst = true;
    mPrintable.GetPageCount(rect, across, down, acrossFirst);
    // Counted wide: a grid too large for the page numbers is refused, never wrapped.
    const SInt32 grid = SInt32(across) * SInt32(down);
    if (grid > kCPMaxPrintPages)
        CPThrowPageTotalTooLarge();
    const SInt16 total = SInt16(std::max<SInt32>(grid, 0));

    struct Released {
        CPPrintHandler& handler;
        ~Released() { handler.SessionReleased(); }
    } released{*this};
    info.setPageRange(1, total);
    if (!ValidateSession())
        return;
    if (withPanel) {
        if (!info.runPrintPanel())
            return;
    }
    if (total <= 0)
        return;
    SInt16 first = std::max<SInt16>(info.firstPage(), 1);
    SInt16 last = info.lastPage();
    if (last == -1)
        last = total;
    last = std::min(std::max(last, first), total);
    info.setPageRange(first, last);

    CPPrintDoc doc(mFormat, across, down, first, last);
    PString title;
    mPrintable.GetPrintTitle(title);
    doc.SetTitle(title);
    if (!BeginDocument(doc))
        return;
    bool cancelled = false;
    std::exception_ptr failure;
    for (SInt16 i = first; i <= last && !failure; ++i) {
        if (cancelled)
            continue;
        SInt16 column, row;
        PagePosition(i, across, down, acrossFirst, column, row);
        CPPrintPage page(doc, i, column, row);
        bool begun = false;
        try {
            begun = BeginPage(page);
            if (begun)
                PrintPage(doc, page, rect);
        } catch (...) {
            cancelled = true;
            if (!IsCancel(std::current_exception()))
                failure = std::current_exception();
        }
        if (begun) {
            try {
                EndPage(page);
            } catch (...) {
                cancelled = true;
                if (!failure)
                    failure = std::current_exception();
            }
        }
    }
    // A failed job is abandoned (its partial output removed) before the error goes on.
    EndDocument(doc, cancelled && failure != nullptr);
    if (failure)
        std::rethrow_exception(failure);
}
