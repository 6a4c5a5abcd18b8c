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

class CPPrintHandler {
public:
    CPPrintHandler(CPPrintable& printable, CPPrintFormat& format);
    virtual ~CPPrintHandler();

    CPPrintable& GetPrintable() const { return mPrintable; }
    CPPrintFormat& GetPrintFormat() const { return mFormat; }
    virtual bool IsValid() const;
    virtual bool RunPrintPanel();
    // Opens the print preview; none in the base (false).
    virtual bool ShowPrintPreview();
    virtual void Print(bool withPanel);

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
