// A statement's PDF for the shell's tests, written through the program's PDF output.
#pragma once

#include <memory>
#include <string>

#include <QString>
#include <gtest/gtest.h>

#include "core/text/PString.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "ui/CPGraphicEnv.h"
#include "ui/printing/CPPrintFormat.h"

// Two pages, each saying its number.
inline void WriteStatementPdf(const std::string& path)
{
    auto info = PdfPrintInfo(QString::fromStdString(path), 400, 500);
    std::unique_ptr<CPPrintDocPeer> doc = info->beginDocument();
    ASSERT_NE(doc, nullptr);
    for (const char* text : {"Relevé 12 page 1", "Relevé 12 page 2"}) {
        CPGraphicEnv& env = doc->beginPage();
        env.SetFont(0, 18, 0, 1);
        env.DrawStringAt(60, 80, PString::FromUTF8(text));
        doc->endPage();
    }
    doc->endDocument(false);
}
