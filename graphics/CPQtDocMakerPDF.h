// The document maker's PDF services over Qt: the page count and page 1's box of a PDF
// file by QPdfDocument, and the PDF a document is written to by the print information's
// PDF output, written beside the target and renamed over it once complete.
#pragma once

void CPInstallQtDocMakerPDF();
