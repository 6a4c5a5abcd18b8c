#include "ui/CPPDFDocument.h"

#include "ui/CPPlatform.h"

CPPDFDocument::~CPPDFDocument() = default;

std::unique_ptr<CPPDFDocument> CPOpenPDFDocument(const std::string& path)
{
    return CPGetPlatform().openPDFDocument(path);
}
