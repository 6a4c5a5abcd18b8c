#include "ui/printing/CPPrintPage.h"

#include "core/CPException.h"
#include "ui/CPGraphicEnv.h"
#include "ui/printing/CPPrintDoc.h"

CPPrintPage::CPPrintPage(CPPrintDoc& doc, SInt16 number, SInt16 column, SInt16 row)
    : mDoc(doc), mRect(doc.GetFormat().GetPageRect()), mNumber(number), mColumn(column), mRow(row)
{
}

CPPrintPage::~CPPrintPage()
{
    if (mBegun) {
        try {
            End();
        } catch (...) {
            // The document's end reports the failure.
        }
    }
}

void CPPrintPage::SetPosition(SInt16 number, SInt16 column, SInt16 row)
{
    mNumber = number;
    mColumn = column;
    mRow = row;
}

bool CPPrintPage::Begin()
{
    CPPrintDocPeer* peer = mDoc.GetPeer();
    if (!peer)
        throw CPException(kCPGenericError);
    mEnv = &peer->beginPage();
    mBegun = true;
    return true;
}

void CPPrintPage::End()
{
    if (!mBegun)
        return;
    mBegun = false;
    mEnv = nullptr;
    if (CPPrintDocPeer* peer = mDoc.GetPeer())
        peer->endPage();
}

bool CPPrintPage::IsColor() const
{
    return mEnv && mEnv->IsColor();
}
