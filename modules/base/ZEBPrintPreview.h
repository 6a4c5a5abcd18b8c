// ZEBPrintPreview: the application's print preview, the framework's over a printable of
// a document (an account or the group), titled "<title> {Aperçu}", in a module window
// of its own (id 1015, its frame kept in the document's window positions) or in a page's
// window. It lives as a dependant of the document: closing the document deletes it and
// its window.
#pragma once

#include "core/CPLifeControler.h"
#include "ui/printing/CPPrintPreview.h"

class ZEBWindowPosSet;

class ZEBPrintPreview : public CPPrintPreview, public CPLifeDependant {
public:
    ZEBPrintPreview(void* data, CPLifeControler* document, CPPrintable& printable, const CPPrintFormat& format,
                    ConstStr255Param title, ZEBWindowPosSet* positions);
    ~ZEBPrintPreview() override;

    // A preview in a window of its own, opened (deleted again when the opening fails);
    // the window is not shown yet.
    static ZEBPrintPreview* OpenInOwnWindow(void* data, CPLifeControler* document, CPPrintable& printable,
                                            const CPPrintFormat& format, ConstStr255Param title,
                                            ZEBWindowPosSet* positions);

    // Without a window, one of its own at its kept place.
    void Open(CPWindow* window, CPPane* container, bool flag) override;
    CPPane* GetContainer() const { return mContainer; }

    // The document commands are disabled while the preview is in front; 100 is the
    // container's for module id 1015.
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

private:
    ZEBWindowPosSet* mPositions;
    CPPane* mContainer = nullptr;
};
