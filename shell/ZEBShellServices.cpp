#include "shell/ZEBShellServices.h"

#include <cstdio>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "cocoa/CocoaKeyMap.h"
#include "cocoa/CocoaStrings.h"

namespace {
QMessageBox::Icon IconOf(CPAlertKind kind)
{
    switch (kind) {
    case CPAlertKind::Stop: return QMessageBox::Critical;
    case CPAlertKind::Note: return QMessageBox::Information;
    default: return QMessageBox::Warning;
    }
}
} // namespace

void ZEBShellServices::Alert(CPAlertKind kind, const PString& message)
{
    QMessageBox box(IconOf(kind), QString::fromUtf8("ZEB Money"), CocoaToQString(message), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.addButton(CocoaToQString(CPGetIndString(257, 3)), QMessageBox::AcceptRole);
    box.exec();
}

bool ZEBShellServices::Ask(CPAlertKind kind, const PString& message, const PString& okText, const PString& cancelText)
{
    QMessageBox box(IconOf(kind), QString::fromUtf8("ZEB Money"), CocoaToQString(message), QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* ok = box.addButton(CocoaToQString(okText), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(CocoaToQString(cancelText), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == ok;
}

void ZEBShellServices::Beep()
{
    QApplication::beep();
}

UInt32 ZEBShellServices::KeyModifiers()
{
    return CocoaClassicModifiers(QGuiApplication::queryKeyboardModifiers());
}

void ZEBShellServices::Log(const std::string& line)
{
    std::fprintf(stderr, "zebmoney: %s\n", line.c_str());
}
