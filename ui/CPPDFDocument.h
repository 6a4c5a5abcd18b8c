// CPPDFDocument: a PDF file opened for drawing its pages (CPGraphicEnv::DrawPDFPage).
// Made by the platform (CPPlatform::openPDFDocument); a file that is missing, damaged,
// encrypted or no PDF gives none.
#pragma once

#include <memory>
#include <string>

#include "core/CPTypes.h"

class CPPDFDocument {
public:
    virtual ~CPPDFDocument();
    // The number of pages (1 and more).
    virtual SInt32 GetPageCount() const = 0;
};

// The document of the PDF file at path, none when it cannot be read.
std::unique_ptr<CPPDFDocument> CPOpenPDFDocument(const std::string& path);
