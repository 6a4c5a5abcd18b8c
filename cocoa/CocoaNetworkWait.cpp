#include "cocoa/CocoaNetworkWait.h"

#include <exception>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaModalStack.h"
#include "cocoa/CocoaStrings.h"

namespace {

std::vector<QDialog*> gWindows;

constexpr int kDone = 1;

} // namespace

QDialog* CocoaNetworkWaitWindow()
{
    return gWindows.empty() ? nullptr : gWindows.back();
}

bool CocoaRunNetworkWait(const PString& text, const std::function<bool()>& step)
{
    QDialog window(QApplication::activeWindow());
    window.setWindowTitle(QString::fromUtf8("ZEB Money"));
    window.setWindowModality(Qt::ApplicationModal);
    auto* label = new QLabel(CocoaMessageText(text), &window);
    label->setWordWrap(true);
    label->setMinimumWidth(320);
    auto* bar = new QProgressBar(&window);
    bar->setRange(0, 0);   // under way, no measure
    bar->setTextVisible(false);
    auto* cancel = new QPushButton(CocoaControlText(PString(257, 4)), &window);   // "Annuler"
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(label);
    layout->addWidget(bar);
    layout->addLayout(buttons);

    QEventLoop loop;
    // Escape, the close box and the button reject the window: the wait is cancelled.
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    QObject::connect(&window, &QDialog::rejected, &loop, [&loop] { loop.exit(0); });
    std::exception_ptr failure;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        bool done = true;
        try {
            done = step();
        } catch (...) {
            failure = std::current_exception();
        }
        if (done) {
            timer.stop();
            loop.exit(kDone);
        }
    });
    gWindows.push_back(&window);
    window.show();
    window.raise();
    timer.start();
    const int code = CocoaModalStack::Run(loop, false);
    timer.stop();
    gWindows.pop_back();
    window.hide();
    if (failure)
        std::rethrow_exception(failure);
    return code == kDone;
}
