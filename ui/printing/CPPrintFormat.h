// CPPrintFormat: the page format of a printable, a thin handle on the platform's print
// information (paper, orientation, margins, printer, page range). Copies share the same
// information, so a window and its module keep one page setup. Rectangles are in points
// (1/72 inch), in the paper's coordinates (origin at its top left, v downwards).
#pragma once

#include <memory>
#include <vector>

#include "ui/CPGeometry.h"

class CPGraphicEnv;
class CPWindow;

// One document being printed on the platform. Destroying it before endDocument abandons
// it (a partial output file is removed).
class CPPrintDocPeer {
public:
    virtual ~CPPrintDocPeer();
    // Starts the next page; the environment draws on it in paper coordinates (points)
    // until endPage. Throws CPException on a platform error.
    virtual CPGraphicEnv& beginPage() = 0;
    virtual void endPage() = 0;
    // Finishes the document (cancelled: abandoned); throws CPException when the output
    // could not be written whole.
    virtual void endDocument(bool cancelled) = 0;
};

// The platform's print information (QPrinter on Qt, a recording one in tests).
class CPPrintInfo {
public:
    virtual ~CPPrintInfo();
    // The paper and the printable area inside it; false when the platform cannot tell.
    virtual bool getPaperRect(Rect& paper) = 0;
    virtual bool getPageRect(Rect& page) = 0;
    virtual bool isLandscape() = 0;
    // The page layout panel and the print panel, application-modal; true on OK.
    virtual bool runPageLayout() = 0;
    virtual bool runPrintPanel() = 0;
    // The print settings' range (last -1: to the end) and copies.
    virtual void setPageRange(SInt16 first, SInt16 last) = 0;
    virtual SInt16 firstPage() = 0;
    virtual SInt16 lastPage() = 0;
    virtual void setCopies(SInt16 copies) = 0;
    virtual SInt16 copies() = 0;
    // Starts a document on the current settings; throws CPException on failure.
    virtual std::unique_ptr<CPPrintDocPeer> beginDocument() = 0;
};

class CPPrintFormat {
public:
    // On the application's shared print information (the platform's, asked at first use).
    CPPrintFormat();
    explicit CPPrintFormat(std::shared_ptr<CPPrintInfo> info);
    CPPrintFormat(const CPPrintFormat&) = default;
    CPPrintFormat& operator=(const CPPrintFormat&) = default;
    virtual ~CPPrintFormat();

    CPPrintInfo& GetPrintInfo() const;
    std::shared_ptr<CPPrintInfo> GetSharedPrintInfo() const;
    virtual bool IsValid() const { return true; }
    // The platform's page layout panel; false when cancelled (nothing changes).
    virtual bool RunPageLayout(CPWindow* window);
    // (0, 0, height, width) of the paper; (0, 0, 400, 600) when unknown.
    Rect GetPaperSize() const;
    // The printable area in paper coordinates; (20, 20, 380, 580) when unknown.
    Rect GetPageRect() const;
    bool IsLandscape() const;
    // The flattened form kept in documents: empty, and restoring keeps the settings.
    std::vector<char> GetFlattened() const { return {}; }
    void SetFlattened(const std::vector<char>&) {}

private:
    mutable std::shared_ptr<CPPrintInfo> mInfo;
};
