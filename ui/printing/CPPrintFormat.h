// CPPrintFormat: the page format of a printable, a thin handle on the platform's print
// information (paper, orientation, margins, printer, page range). Copies share the same
// information, so a window and its module keep one page setup. Rectangles are in points
// (1/72 inch), in the paper's coordinates (origin at its top left, v downwards).
#pragma once

#include <memory>
#include <string>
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

// The page format as this system stores it: the paper (the platform's size id, its
// width and height upright, in points), the orientation and the four margins in points
// (as the oriented paper has them).
struct CPPageFormatRecord {
    SInt16 paperID = 0;
    UInt16 width = 0, height = 0;
    bool landscape = false;
    UInt16 left = 0, top = 0, right = 0, bottom = 0;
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
    // The same under a title (UTF-8): the job's name and the title of its output file
    // (beginDocument, the title dropped, in the base).
    virtual std::unique_ptr<CPPrintDocPeer> beginTitledDocument(const std::string& title);
    // The page format now / set from a record already checked; false when the platform
    // cannot (both in the base).
    virtual bool getPageFormat(CPPageFormatRecord& record);
    virtual bool setPageFormat(const CPPageFormatRecord& record);

    // The user chose these settings (a page layout panel confirmed, or a page setup of
    // theirs kept in a document restored): a printable's own side gives way to theirs.
    bool IsChosenByUser() const { return mChosenByUser; }
    void SetChosenByUser(bool chosen) { mChosenByUser = chosen; }

private:
    bool mChosenByUser = false;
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
    // The flattened form kept in documents: a small versioned block of the page format
    // ("ZPF", version 1, then the record's fields big-endian; empty when the platform
    // cannot give its format). Restoring a block that is empty, of another kind or
    // version, of a wrong length, with sizes or margins outside 0 to 14,400 points (sizes
    // from 1) or margins leaving no printable area keeps the current settings (false).
    std::vector<char> GetFlattened() const;
    bool SetFlattened(const std::vector<char>& block);
    // The block of a record / the record of a block, checked as above.
    static std::vector<char> Flatten(const CPPageFormatRecord& record);
    static bool Unflatten(const std::vector<char>& block, CPPageFormatRecord& record);

private:
    mutable std::shared_ptr<CPPrintInfo> mInfo;
};
