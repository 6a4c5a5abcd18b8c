// A module window over the Qt bridge: an account module opens its own window, which
// takes the frame the account remembers and the account's name as title, and keeps its
// frame when the user closes it.
#include <QPainter>
#include <QTest>

#include "graphics/CPQuartzGraphicEnv.h"

#include "modules/base/ZEBCompteModule.h"
#include "modules/base/ZEBPrintStrips.h"
#include "modules/base/ZEBWindow.h"
#include "records/prefs/ZEBWindowPosSet.h"
#include "ui/CPPlatform.h"
#include "ui/printing/CPPrintDoc.h"
#include "ui/printing/CPPrintPage.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

class NotesLikeModule : public ZEBCompteModule {
public:
    explicit NotesLikeModule(ZEBCompte& account, int* deleted) : ZEBCompteModule(account, 1002), mDeleted(deleted) {}
    ~NotesLikeModule() override { ++*mDeleted; }
    OSType GetKind() override { return 'eNot'; }
    // Opened as the account's modules are: its own window titled by the account's name.
    void Open(CPWindow* window) override
    {
        ZEBCompteModule::Open(window);
        Str255 name = {};
        GetCompte().GetName(name);
        GetWindow()->SetTitle(name);
        GetWindow()->RestorePosition();
        GetWindow()->Show();
    }

private:
    int* mDeleted;
};

QWidget* NativeOf(CPWindow* window)
{
    return static_cast<CocoaWindowController_*>(window->GetController())->window();
}

} // namespace

TEST_F(ShellTest, ModuleWindowRestoresItsFrameAndShowsTheAccountsName)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ZEBCompte* account = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), account));
    ASSERT_NE(account, nullptr);
    const Rect screen = CPGetPlatform().mainScreenVisibleFrame();
    const Rect kept{SInt16(screen.top + 30), SInt16(screen.left + 40), SInt16(screen.top + 30 + 560),
                    SInt16(screen.left + 40 + 1040)};
    account->GetWindowPositions()->SaveFrame(kZEBModuleWindowID, kept, PString("Courant"));

    int deleted = 0;
    auto* module = new NotesLikeModule(*account, &deleted);
    module->Open(nullptr);
    CPWindow* window = module->GetWindow();
    ASSERT_NE(dynamic_cast<ZEBWindow*>(window), nullptr);
    QWidget* native = NativeOf(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
    EXPECT_EQ(native->windowTitle(), "Courant");
    EXPECT_EQ(native->minimumSize(), QSize(1000, 500));
    const Rect frame = window->GetFrame();
    EXPECT_EQ(frame.left, kept.left);
    EXPECT_EQ(frame.top, kept.top);
    EXPECT_EQ(frame.right - frame.left, 1040);
    EXPECT_EQ(frame.bottom - frame.top, 560);
    EXPECT_EQ(app->CountModuleWindows(), 1u);
    QImage image = native->grab().toImage();
    image.save("/tmp/zeb_module_window.png");
    EXPECT_EQ(image.width(), 1040);

    // The user moves it and closes it: the module goes, the frame stays with the account.
    window->SetFrame(Rect{SInt16(kept.top + 10), SInt16(kept.left + 20), SInt16(kept.top + 10 + 600),
                          SInt16(kept.left + 20 + 1100)});
    ASSERT_TRUE(native->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(app->CountModuleWindows(), 0u);
    Rect saved{};
    ASSERT_TRUE(account->GetWindowPositions()->RestoreFrame(kZEBModuleWindowID, saved));
    EXPECT_EQ(saved.left, kept.left + 20);
    EXPECT_EQ(saved.right - saved.left, 1100);
    EXPECT_EQ(account->CountModules(), 0u);

    // Opened again, it comes back where it was left.
    module = new NotesLikeModule(*account, &deleted);
    module->Open(nullptr);
    EXPECT_EQ(module->GetWindow()->GetFrame().left, kept.left + 20);
    app->CloseAccount(account);   // the account deletes its module
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(app->CountModuleWindows(), 0u);
}

// The strips as printed: the header's title and date and the footer's page number, each
// centred in its strip.
TEST_F(ShellTest, PrintStripsDrawnOnAPage)
{
    services.SetNow(2024, 2, 10);
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        const Rect pageRect{0, 0, 300, 400};
        CPQuartzGraphicEnv env(&painter, pageRect);
        CPPrintFormat format;
        CPPrintDoc doc(format, 1, 5, 1, 5);
        CPPrintPage page(doc, 2, 1, 2);
        Rect header, footer;
        ZEBPrintHeaderRect(pageRect, header);
        ZEBPrintFooterRect(pageRect, footer);
        ZEBDrawPrintHeader(doc, page, env, header, PString("Courant"), PString("sub"));
        ZEBDrawPrintFooter(doc, page, env, footer);
    }
    image.save("/tmp/zeb_print_strips.png");
    // Ink inside both strips, centred, and none between them.
    auto inkColumns = [&](int top, int bottom, int& first, int& last) {
        first = image.width();
        last = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
    };
    int first = 0, last = 0;
    inkColumns(0, 21, first, last);
    ASSERT_LT(first, last);
    EXPECT_NEAR((first + last) / 2.0, 200, 4);
    EXPECT_GT(last - first, 60);
    inkColumns(280, 300, first, last);
    ASSERT_LT(first, last);
    EXPECT_NEAR((first + last) / 2.0, 200, 4);
    inkColumns(21, 280, first, last);
    EXPECT_EQ(last, -1);
}
