// CPQtPDFDocument: a PDF document over QPdfDocument, its pages rendered to images of the
// size asked. Opening fails (none) for a missing, damaged, encrypted or non-PDF file.
#pragma once

#include <memory>
#include <string>

#include <QImage>
#include <QSize>

#include "ui/CPPDFDocument.h"

class QPdfDocument;

class CPQtPDFDocument : public CPPDFDocument {
public:
    static std::unique_ptr<CPQtPDFDocument> Open(const std::string& path);
    ~CPQtPDFDocument() override;

    SInt32 GetPageCount() const override;
    // Page index (from 0) at that size; a null image outside the document.
    QImage Render(int index, const QSize& size) const;

private:
    CPQtPDFDocument();
    std::unique_ptr<QPdfDocument> mDocument;
};
