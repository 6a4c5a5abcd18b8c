// CPPrintHandler: prints one printable with one format. Print asks the printable for its
// grid of pages on the format's page rectangle, lets the user choose printer and range
// in the print panel (or takes the settings as they are), then opens each page of the
// range on the platform and has the printable draw it. Code 128 (the user cancelled)
// ends the job quietly; any other failure abandons the document (a partial file is
// removed) and is passed on, for the command's alert.
#pragma once

#include "ui/printing/CPPrintDoc.h"
#include "ui/printing/CPPrintPage.h"
#include "ui/printing/CPPrintable.h"

constexpr SInt16 kCPPrintCancelled = 128;
// The most pages a document may have.
constexpr SInt32 kCPMaxPrintPages = 32767;

class CPWindowOwner;

// Refuses a document of more than kCPMaxPrintPages pages: "Impossible d'imprimer un
// document de plus de 32767 pages !".
[[noreturn]] void CPThrowPageTotalTooLarge();

class CPPrintHandler {
public:
    // The shared settings turned to the side the printable chooses for one job (printed,
    // previewed or saved), put back as they were when it ends, whatever its end; settings
    // the user chose keep their side.
    class JobOrientation {
    public:
        JobOrientation(CPPrintable& printable, CPPrintInfo& info);
        ~JobOrientation();
        JobOrientation(const JobOrientation&) = delete;
        JobOrientation& operator=(const JobOrientation&) = delete;

    private:
        CPPrintInfo& mInfo;
        CPPageFormatRecord mKept;
        bool mTurned = false;
    };

    CPPrintHandler(CPPrintable& printable, CPPrintFormat& format);
    virtual ~CPPrintHandler();

    CPPrintable& GetPrintable() const { return mPrintable; }
    CPPrintFormat& GetPrintFormat() const { return mFormat; }
    virtual bool IsValid() const;
    virtual bool RunPrintPanel();
    // Shows the preview CreatePrintPreview makes (false without one or when the format is
    // not valid).
    virtual bool ShowPrintPreview();
    // The preview of printable on format, in its window not shown yet; none in the base.
    virtual CPWindowOwner* CreatePrintPreview(CPPrintable& printable, const CPPrintFormat& format);
    // The page loop. A grid of more than kCPMaxPrintPages pages is refused before any
    // panel; without the panel the settings are taken as they are.
    virtual void Print(bool withPanel);
    // Before the panel: whether the settings may be used (true); after the job, whatever
    // its end: the session is over (nothing).
    virtual bool ValidateSession();
    virtual void SessionReleased();
    // The copies of the print settings (at least 1).
    SInt16 GetCopies() const;
    void SetCopies(SInt16 copies);

    // The steps of the loop, for derived handlers.
    virtual bool BeginDocument(CPPrintDoc& doc);
    virtual void EndDocument(CPPrintDoc& doc, bool cancelled);
    virtual bool BeginPage(CPPrintPage& page);
    virtual void EndPage(CPPrintPage& page);
    virtual void PrintPage(CPPrintDoc& doc, CPPrintPage& page, const Rect& rect);
    // Draws page into env without the platform (a preview's page, an image).
    void RenderPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect);

    // The (column, row) of page number in a grid of across x down pages.
    static void PagePosition(SInt16 number, SInt16 across, SInt16 down, bool acrossFirst, SInt16& column,
                             SInt16& row);

private:
    CPPrintable& mPrintable;
    CPPrintFormat& mFormat;
};
