// ZEBMessageBar: the main window's message strip above the display area: a text on
// the left and a button on the right that sends its command to its target.
#pragma once

#include <memory>

#include "core/CPCommandHandler.h"
#include "ui/views/CPView.h"

class CPButton;
class CPCommandHandler;

class ZEBMessageBar : public CPView {
public:
    ZEBMessageBar(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 height, const PString& text,
                  const PString& button, CPCommandHandler* target, CPCommand command);
    ~ZEBMessageBar() override;

    const PString& GetText() const { return mText; }
    CPButton* GetButton() const { return mButton.get(); }
    void Draw(CPGraphicEnv& env, const Rect& area) override;

private:
    PString mText;
    std::unique_ptr<CPButton> mButton;
};
