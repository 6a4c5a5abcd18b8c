// The pages made here until their subsystems bring their own: the home page (the
// recent groups, or the last group offered, and the new and open commands) and the
// page that shows the name of a document.
#pragma once

#include <memory>
#include <vector>

#include "shell/ZEBMainWindowDisplay.h"

class CPButton;
class CPMessageView;
class CPStaticText;

class ZEBMainWindowHomeDisplay : public ZEBMainWindowDisplay {
public:
    explicit ZEBMainWindowHomeDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowHomeDisplay() override;

    // The buttons of the recent groups, in list order.
    const std::vector<std::unique_ptr<CPButton>>& GetRecentButtons() const { return mRecent; }
    CPButton* GetLastGroupButton() const { return mLastGroup.get(); }

private:
    std::unique_ptr<CPMessageView> mBanner;
    std::unique_ptr<CPStaticText> mTitle;
    std::unique_ptr<CPStaticText> mHeading;
    std::unique_ptr<CPStaticText> mNone;
    std::vector<std::unique_ptr<CPButton>> mRecent;
    std::unique_ptr<CPButton> mLastGroup;
    std::unique_ptr<CPButton> mNewGroup;
    std::unique_ptr<CPButton> mOpenGroup;
};

class ZEBMainWindowDocumentDisplay : public ZEBMainWindowDisplay {
public:
    explicit ZEBMainWindowDocumentDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowDocumentDisplay() override;

    void GetTitle(PString& title) override { title = mName; }
    void* GetDocument() override { return mDocument; }
    const PString& GetName() const { return mName; }

    // The name shown for a document of a kind.
    static PString NameOf(OSType kind, void* document);

private:
    void* mDocument;
    PString mName;
    std::unique_ptr<CPMessageView> mView;
};
