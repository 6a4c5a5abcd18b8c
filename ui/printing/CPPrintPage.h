// CPPrintPage: one page of a CPPrintDoc, its number and its place (column, row from 1)
// in the grid of pages, the page rectangle and, while it is open, its drawing
// environment: the platform's page after Begin, or one given for rendering elsewhere.
#pragma once

#include "ui/CPGeometry.h"

class CPGraphicEnv;
class CPPrintDoc;

class CPPrintPage {
public:
    // The rectangle is the format's page rectangle.
    CPPrintPage(CPPrintDoc& doc, SInt16 number, SInt16 column, SInt16 row);
    virtual ~CPPrintPage();   // ends a page begun and not ended
    CPPrintPage(const CPPrintPage&) = delete;
    CPPrintPage& operator=(const CPPrintPage&) = delete;

    CPPrintDoc& GetDocument() const { return mDoc; }
    void SetPageRect(const Rect& r) { mRect = r; }
    const Rect& GetPageRect() const { return mRect; }
    SInt16 GetWidth() const { return SInt16(mRect.right - mRect.left); }
    SInt16 GetHeight() const { return SInt16(mRect.bottom - mRect.top); }
    void SetPosition(SInt16 number, SInt16 column, SInt16 row);
    SInt16 GetNumber() const { return mNumber; }
    SInt16 GetColumn() const { return mColumn; }
    SInt16 GetRow() const { return mRow; }
    // Opens the page on the begun document; throws CPException on a platform error.
    virtual bool Begin();
    virtual void End();
    // Renders into env instead of the platform (not owned; none detaches).
    void SetGraphicEnv(CPGraphicEnv* env) { mEnv = env; }
    CPGraphicEnv* GetGraphicEnv() const { return mEnv; }
    bool IsColor() const;

private:
    CPPrintDoc& mDoc;
    Rect mRect;
    SInt16 mNumber, mColumn, mRow;
    CPGraphicEnv* mEnv = nullptr;
    bool mBegun = false;
};
