// ZEBShellServices: the services as far as the shell needs them on Qt so far: alerts and
// questions in message boxes, the beep, key modifiers and the log on standard error.
// Everything else keeps the headless answers.
#pragma once

#include "core/CPServices.h"

class ZEBShellServices : public CPHeadlessServices {
public:
    void Alert(CPAlertKind kind, const PString& message) override;
    bool Ask(CPAlertKind kind, const PString& message, const PString& okText, const PString& cancelText) override;
    void Beep() override;
    UInt32 KeyModifiers() override;
    void Log(const std::string& line) override;
};
