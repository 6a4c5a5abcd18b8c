#include "graphics/CPQtPDFDocument.h"

#include <QFileInfo>
#include <QPdfDocument>

CPQtPDFDocument::CPQtPDFDocument() : mDocument(std::make_unique<QPdfDocument>()) {}

CPQtPDFDocument::~CPQtPDFDocument() = default;

std::unique_ptr<CPQtPDFDocument> CPQtPDFDocument::Open(const std::string& path)
{
    const QString file = QString::fromStdString(path);
    const QFileInfo info(file);
    if (path.empty() || !info.isFile() || !info.isReadable())
        return nullptr;
    std::unique_ptr<CPQtPDFDocument> document(new CPQtPDFDocument());
    // A password-protected file answers an error here, like a damaged one.
    if (document->mDocument->load(file) != QPdfDocument::Error::None || document->mDocument->pageCount() <= 0)
        return nullptr;
    return document;
}

SInt32 CPQtPDFDocument::GetPageCount() const { return mDocument->pageCount(); }

QImage CPQtPDFDocument::Render(int index, const QSize& size) const
{
    if (index < 0 || index >= mDocument->pageCount() || size.isEmpty())
        return QImage();
    return mDocument->render(index, size);
}
