#include "cocoa/CocoaServices.h"

#include <netdb.h>
#include <sys/socket.h>
#include <syslog.h>

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>
#include <QTreeView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QNetworkInformation>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QVBoxLayout>

#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaKeyMap.h"
#include "cocoa/CocoaModalStack.h"
#include "cocoa/CocoaNetworkWait.h"
#include "cocoa/dialogs/CocoaOpenFileDelegate.h"
#include "cocoa/CocoaRevealFile.h"
#include "cocoa/CocoaSoundPlayer.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/controls/CocoaTextFieldController.h"
#include "core/text/CPMacRoman.h"
#include "core/CPPasswordScrambler.h"
#include "core/files/CPFilePanels.h"
#include "core/files/CPFileSpec.h"
#include "dialogs/CPChooseItemDialog.h"
#include "dialogs/CPDialogListItem.h"
#include "dialogs/CPEditListHeaderColumnsDialog.h"
#include "dialogs/CPColumnChoosersEntry.h"
#include "dialogs/CPChooseResourceSetDialog.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPProgressBarDialogItem.h"

namespace {

constexpr SInt32 kProgressDialog = 906;
constexpr SInt16 kProgressMessageItem = 1;
constexpr SInt16 kProgressBarItem = 2;

QMessageBox::Icon IconOf(CPAlertKind kind)
{
    return kind == CPAlertKind::Note ? QMessageBox::Information : QMessageBox::Warning;
}

QString ButtonText(SInt16 index)
{
    return CocoaToQString(PString(257, index));
}

// Runs a shown window's own loop on the modal stack until it finishes.
template <class Window>
int RunOnModalStack(Window& window)
{
    QEventLoop loop;
    QObject::connect(&window, &QDialog::finished, &loop, [&loop](int code) { loop.exit(code); });
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    window.raise();
    window.activateWindow();
    return CocoaModalStack::Run(loop, false);
}

// A message box with the buttons in order; the first on Return, the last on Escape.
int RunMessageBox(CPAlertKind kind, const PString& message, const std::vector<QString>& buttons,
                  bool escapeIsDefault = false)
{
    QMessageBox box(IconOf(kind), QString::fromUtf8("ZEB Money"), CocoaMessageText(message), QMessageBox::NoButton,
                    QApplication::activeWindow());
    std::vector<QPushButton*> made;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto role = buttons.size() > 1 && i + 1 == buttons.size() ? QMessageBox::RejectRole
                          : i == 0                                      ? QMessageBox::AcceptRole
                                                                        : QMessageBox::DestructiveRole;
        made.push_back(box.addButton(CocoaControlText(buttons[i]), role));
    }
    box.setDefaultButton(escapeIsDefault ? made.back() : made.front());
    box.setEscapeButton(made.back());
    RunOnModalStack(box);
    QAbstractButton* clicked = box.clickedButton();
    for (size_t i = 0; i < made.size(); ++i)
        if (clicked == made[i])
            return int(i) + 1;
    return int(made.size());   // closed otherwise: the escape answer
}

void WipeQString(QString& text)
{
    text.fill(QChar(u' '));
    text.clear();
}

// The panel's filters: the documents' own first (groups, accounts, texts...), then every
// file; none when no type has a filter of its own.
QStringList NameFilters(const std::vector<OSType>& types)
{
    static const struct {
        OSType type;
        const char* filter;
    } kFilters[] = {
        {'USR3', "Groupes de comptes (*.zebgroupe)"},
        {'CPT3', "Comptes (*.zebcompte)"},
        {'TEXT', "Fichiers texte (*.txt)"},
        {'PDF ', "Documents PDF (*.pdf)"},
        {'XMDF', "Fichiers XMD (*.xmd)"},
        {'QIF ', "Fichiers QIF (*.qif)"},
        {'OFX ', "Fichiers OFX (*.ofx *.qfx)"},
        {'CSV ', "Fichiers CSV (*.csv)"},
    };
    QStringList filters;
    for (OSType type : types)
        for (const auto& known : kFilters)
            if (known.type == type && !filters.contains(QString::fromUtf8(known.filter)))
                filters << QString::fromUtf8(known.filter);
    if (filters.isEmpty())
        return filters;
    if (filters.size() > 1) {
        // One filter for all of them first.
        QStringList patterns;
        for (const QString& f : filters)
            patterns << f.section(u'(', 1).chopped(1);
        filters.prepend(QStringLiteral("Documents (%1)").arg(patterns.join(u' ')));
    }
    filters << QStringLiteral("Tous les fichiers (*)");
    return filters;
}

// A panel's title: the prompt without the colon that ends it in a message.
QString PanelTitle(ConstStr255Param prompt)
{
    QString title = CocoaToQString(prompt).trimmed();
    while (title.endsWith(u':'))
        title = title.chopped(1).trimmed();
    return title;
}

// The folder a panel opens in: the start's folder (the one holding it when it is a
// file), or, when it is missing, the nearest folder above it that exists. Qt would
// otherwise show the folder the program was started from.
QString StartDirectory(const std::string& start)
{
    QFileInfo info(QString::fromStdString(start));
    if (info.exists() && !info.isDir())
        return info.absolutePath();
    QString path = QDir::cleanPath(info.absoluteFilePath());
    while (!QFileInfo(path).isDir() && path != QStringLiteral("/"))
        path = QFileInfo(path).absolutePath();
    return path;
}

// Qt's French where it reads wrong or is missing: asked before Qt's own translations. The
// web view's context menu has no French translation installed, and the file panels name a
// folder in English.
class QtWording : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        (void)disambiguation;
        (void)n;
        struct Wording {
            const char* context;
            const char* source;
            const char* french;
        };
        static const Wording kWordings[] = {
            // The replace question: its first sentence ends with a full stop.
            {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
             "Le fichier %1 existe d\u00E9j\u00E0.\nVoulez-vous le remplacer\u00A0?"},
            {"QAbstractFileIconProvider", "Folder", "Dossier"},
            {"QAbstractFileIconProvider", "Drive", "Lecteur"},
            {"QAbstractFileIconProvider", "File", "Fichier"},
            {"QAbstractFileIconProvider", "Shortcut", "Raccourci"},
            {"RenderViewContextMenuQt", "Back", "Pr\u00E9c\u00E9dent"},
            {"RenderViewContextMenuQt", "Forward", "Suivant"},
            {"RenderViewContextMenuQt", "Reload", "Actualiser"},
            {"RenderViewContextMenuQt", "Stop", "Arr\u00EAter"},
            {"RenderViewContextMenuQt", "Cut", "Couper"},
            {"RenderViewContextMenuQt", "Copy", "Copier"},
            {"RenderViewContextMenuQt", "Paste", "Coller"},
            {"RenderViewContextMenuQt", "Undo", "Annuler"},
            {"RenderViewContextMenuQt", "Redo", "R\u00E9tablir"},
            {"RenderViewContextMenuQt", "Select all", "Tout s\u00E9lectionner"},
            {"RenderViewContextMenuQt", "Paste and match style", "Coller sans la mise en forme"},
            {"RenderViewContextMenuQt", "Open link in new window", "Ouvrir le lien dans une nouvelle fen\u00EAtre"},
            {"RenderViewContextMenuQt", "Open link in new tab", "Ouvrir le lien dans un nouvel onglet"},
            {"RenderViewContextMenuQt", "Copy link address", "Copier l\u2019adresse du lien"},
            {"RenderViewContextMenuQt", "Save link", "Enregistrer le lien"},
            {"RenderViewContextMenuQt", "Copy image", "Copier l\u2019image"},
            {"RenderViewContextMenuQt", "Copy image address", "Copier l\u2019adresse de l\u2019image"},
            {"RenderViewContextMenuQt", "Save image", "Enregistrer l\u2019image"},
            {"RenderViewContextMenuQt", "Copy media address", "Copier l\u2019adresse du m\u00E9dia"},
            {"RenderViewContextMenuQt", "Show controls", "Afficher les commandes"},
            {"RenderViewContextMenuQt", "Loop", "Lire en boucle"},
            {"RenderViewContextMenuQt", "Save media", "Enregistrer le m\u00E9dia"},
            {"RenderViewContextMenuQt", "Inspect", "Inspecter"},
            {"RenderViewContextMenuQt", "Exit full screen", "Quitter le plein \u00E9cran"},
            {"RenderViewContextMenuQt", "Save page", "Enregistrer la page"},
            {"RenderViewContextMenuQt", "View page source", "Afficher le code source"},
        };
        if (!context || !source)
            return QString();
        for (const Wording& wording : kWordings)
            if (qstrcmp(context, wording.context) == 0 && qstrcmp(source, wording.source) == 0)
                return QString::fromUtf8(wording.french);
        return QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace

CocoaServices::CocoaServices()
{
    openlog("zebmoney", LOG_PID, LOG_USER);
    // Qt's own texts (the file dialogs, their replace question) in French.
    auto translator = std::make_unique<QTranslator>();
    if (QCoreApplication::instance() &&
        translator->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get()))
        mQtTranslator = std::move(translator);
    if (QCoreApplication::instance()) {
        mQtWording = std::make_unique<QtWording>();
        QCoreApplication::installTranslator(mQtWording.get());
    }
    mRecordChooser = std::make_unique<CPChooseRecordDialogs>();
    mColumnsEditor = std::make_unique<CPEditListHeaderColumnsEntry>();
    mColumnChoosers = std::make_unique<CPColumnChoosersEntry>();
}

CocoaServices::~CocoaServices()
{
    mSoundPlayer.reset();
    mColumnChoosers.reset();
    mColumnsEditor.reset();
    mRecordChooser.reset();
    mProgress.clear();
    if (mCursorOverridden)
        QApplication::restoreOverrideCursor();
    if (mQtWording)
        QCoreApplication::removeTranslator(mQtWording.get());
    if (mQtTranslator)
        QCoreApplication::removeTranslator(mQtTranslator.get());
    closelog();
}

void CocoaServices::Alert(CPAlertKind kind, const PString& message)
{
    RunMessageBox(kind, message, {ButtonText(3)});
}

bool CocoaServices::Ask(CPAlertKind kind, const PString& message, const PString& okText, const PString& cancelText)
{
    return RunMessageBox(kind, message, {CocoaToQString(okText), CocoaToQString(cancelText)}) == 1;
}

bool CocoaServices::AskDefaultCancel(CPAlertKind kind, const PString& message, const PString& okText,
                                     const PString& cancelText)
{
    return RunMessageBox(kind, message, {CocoaToQString(okText), CocoaToQString(cancelText)}, true) == 1;
}

int CocoaServices::Ask3(CPAlertKind kind, const PString& message, const PString& button1, const PString& button2,
                        const PString& button3)
{
    return RunMessageBox(kind, message,
                         {CocoaToQString(button1), CocoaToQString(button2), CocoaToQString(button3)});
}

bool CocoaServices::AskText(const PString& message, PString& text, bool secret)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(QString::fromUtf8("ZEB Money"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(CocoaMessageText(message));
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("prompt"));
    auto* validator = new CocoaMacRomanValidator(field);
    validator->maxLength = 255;
    field->setValidator(validator);
    if (secret) {
        field->setEchoMode(QLineEdit::Password);
        field->setFixedSize(200, 24);
    } else {
        field->setText(CocoaToQString(text));
        field->selectAll();
        field->setFixedSize(400, 22);
    }
    layout->addWidget(field);
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(ButtonText(3), QDialogButtonBox::AcceptRole);
    buttons->addButton(ButtonText(4), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    field->setFocus();
    const bool accepted = RunOnModalStack(dialog) == QDialog::Accepted;
    QString typed = field->text();
    field->clear();
    if (accepted) {
        PString answer = CocoaToPString(typed);
        text = answer;   // clipped to the caller's capacity
        if (secret)
            CPWipeSecret(answer.Data(), 256);
    }
    if (secret)
        WipeQString(typed);
    return accepted;
}

bool CocoaServices::RunFileDialog(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // Sizes and dates in French, whatever the system's locale.
    if (!dialog.proxyModel())
        (new CocoaOpenFileDelegate)->installOn(dialog);
    // The detail columns as wide as their titles ("Dernière modification") and contents.
    if (auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView")); tree && tree->model()) {
        QHeaderView* header = tree->header();
        for (int i = 0; i < header->count(); ++i) {
            const QString title = tree->model()->headerData(i, Qt::Horizontal).toString();
            const int needed = header->fontMetrics().horizontalAdvance(title) + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin) + 16;
            if (header->sectionSize(i) < needed)
                header->resizeSection(i, needed);
            if (i > 0)
                header->setSectionResizeMode(i, QHeaderView::ResizeToContents);
        }
    }
    return RunOnModalStack(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
}

bool CocoaServices::ChooseOpenFile(const CPFilePanelRequest& request, std::string& path)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("openPanel"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (request.chooseFolders) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else
        dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::Accept, PanelTitle(request.prompt));
    if (!request.startFolder.empty())
        dialog.setDirectory(StartDirectory(request.startFolder));
    if (!request.chooseFolders)
        if (const QStringList filters = NameFilters(request.types); !filters.isEmpty())
            dialog.setNameFilters(filters);
    // Typed files only when listed; folders and files of no known type always.
    CocoaOpenFileDelegate* delegate = nullptr;
    if (!request.types.empty() && !request.chooseFolders) {
        delegate = new CocoaOpenFileDelegate(request.types);
        delegate->installOn(dialog);
    }
    for (;;) {
        if (!RunFileDialog(dialog))
            return false;
        const QString chosen = dialog.selectedFiles().front();
        if (!delegate || delegate->shouldEnableURL(chosen)) {
            path = chosen.toStdString();
            return true;
        }
        Beep();   // a name typed for a greyed file
    }
}

bool CocoaServices::ChooseSaveFile(const CPFilePanelRequest& request, std::string& path, bool& replacing)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("savePanel"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.prompt.IsEmpty())
        dialog.setWindowTitle(PanelTitle(request.prompt));
    if (!request.startFolder.empty())
        dialog.setDirectory(StartDirectory(request.startFolder));
    if (const QStringList filters = NameFilters(request.types); !filters.isEmpty())
        dialog.setNameFilters(filters);
    // A name typed without an extension gets the kind's before Qt asks about replacing.
    if (!request.extension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.extension));
    dialog.selectFile(CocoaToQString(request.defaultName));
    // The replace question is ours: an open document's file is refused by the caller
    // before anything is asked, and only another existing file is offered for replacing.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    for (;;) {
        if (!RunFileDialog(dialog))
            return false;
        const QString chosen = dialog.selectedFiles().front();
        replacing = QFileInfo::exists(chosen);
        path = chosen.toStdString();
        CPFileSpec spec;
        if (!replacing || (StringToFileSpec(path, spec) && CPIsOpenDocumentFile(spec)))
            return true;
        const QString question = QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                                     .arg(QFileInfo(chosen).fileName());
        if (Ask(CPAlertKind::Warning, CocoaToPString(question), PString::FromUTF8("Oui"), PString::FromUTF8("Non")))
            return true;
    }
}

bool CocoaServices::OpenInDesktop(CPDesktopAction action, const std::string& path)
{
    const QString target = QString::fromStdString(path);
    if (action == CPDesktopAction::Reveal)
        return CocoaRevealFile(target);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(target));
}

struct CocoaServices::ProgressWindow {
    explicit ProgressWindow(int value)
        : dialog(kProgressDialog, nullptr, -1, -1), bar(dialog, kProgressBarItem, value)
    {
    }
    CPDialog dialog;
    CPProgressBarDialogItem bar;   // goes before the dialog
};

CPDialog* CocoaServices::ProgressDialog() const
{
    return mProgress.empty() || !mProgress.back() ? nullptr : &mProgress.back()->dialog;
}

void CocoaServices::ProgressBegin(const PString& text, int value)
{
    // A window that cannot be made leaves the operation going on without one.
    std::unique_ptr<ProgressWindow> window;
    CocoaGuard("ProgressBegin", [&] {
        window = std::make_unique<ProgressWindow>(value);
        window->dialog.SetStaticText(kProgressMessageItem, text);
        window->dialog.MoveTo(-1);
    });
    mProgress.push_back(std::move(window));
}

void CocoaServices::ProgressShow()
{
    if (CPDialog* dialog = ProgressDialog()) {
        dialog->Show();
        RepaintProgress();
    }
}

void CocoaServices::RepaintProgress()
{
    CPDialog* dialog = ProgressDialog();
    auto* controller = dialog ? dynamic_cast<CocoaDialogController*>(dialog->GetController()) : nullptr;
    if (QWidget* window = controller ? controller->dialogView() : nullptr; window && window->isVisible())
        window->repaint();
}

void CocoaServices::ProgressSet(int value)
{
    if (ProgressDialog()) {
        mProgress.back()->bar.SetValue(value);
        RepaintProgress();
    }
}

void CocoaServices::ProgressText(const PString& text)
{
    if (CPDialog* dialog = ProgressDialog()) {
        dialog->SetStaticText(kProgressMessageItem, text);
        RepaintProgress();
    }
}

void CocoaServices::ProgressEnd()
{
    if (!mProgress.empty())
        mProgress.pop_back();
}

void CocoaServices::Beep()
{
    QApplication::beep();
}

bool CocoaServices::PlaySoundFile(const std::string& path)
{
    if (!mSoundPlayer)
        mSoundPlayer = std::make_unique<CocoaSoundPlayer>();
    return mSoundPlayer->Play(path);
}

void CocoaServices::WaitSeconds(double seconds)
{
    if (!(seconds > 0))
        return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(int(std::min(seconds, 86400.0) * 1000.0));
    CocoaModalStack::Run(loop, false);
}

bool CocoaServices::OpenURL(const std::string& url)
{
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

bool CocoaServices::NetworkReachability(SInt16& state)
{
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        return false;
    switch (QNetworkInformation::instance()->reachability()) {
    case QNetworkInformation::Reachability::Online:
        state = 3;
        return true;
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Local:
        state = 2;
        return true;
    case QNetworkInformation::Reachability::Disconnected:
        state = 1;
        return true;
    default:
        return false;
    }
}

bool CocoaServices::IsHostReachable(const std::string& host)
{
    SInt16 state = 0;
    if (NetworkReachability(state) && state == 1)
        return false;
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0)
        return false;
    ::freeaddrinfo(found);
    return true;
}

void CocoaServices::KeepResponsive()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}

bool CocoaServices::RunNetworkWait(const PString& text, const std::function<bool()>& step)
{
    return CocoaRunNetworkWait(text, step);
}

void CocoaServices::UpdateBusyCursor()
{
    const bool busy = mBusyRequests > 0 || mWatchCursor;
    if (busy == mCursorOverridden)
        return;
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
    mCursorOverridden = busy;
}

void CocoaServices::SetBusyCursor(bool busy)
{
    mBusyRequests = busy ? mBusyRequests + 1 : std::max(0, mBusyRequests - 1);
    UpdateBusyCursor();
}

void CocoaServices::SetCursor(SInt16 kind)
{
    mWatchCursor = kind == 2 || (kind >= 100 && kind <= 106);
    UpdateBusyCursor();
}

UInt32 CocoaServices::KeyModifiers()
{
    return CocoaClassicModifiers(QGuiApplication::queryKeyboardModifiers());
}

void CocoaServices::Log(const std::string& line)
{
    syslog(LOG_INFO, "%s", line.c_str());
}

void CocoaServices::PasteboardPut(const std::string& type, const std::string& data)
{
    auto* mime = new QMimeData;
    if (type == kCPPasteboardTextType)
        mime->setText(QString::fromUtf8(data.data(), qsizetype(data.size())));
    else
        mime->setData(QString::fromStdString(type), QByteArray(data.data(), qsizetype(data.size())));
    QGuiApplication::clipboard()->setMimeData(mime);
}

bool CocoaServices::PasteboardHasType(const std::string& type)
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime)
        return false;
    return type == kCPPasteboardTextType ? mime->hasText() : mime->hasFormat(QString::fromStdString(type));
}

bool CocoaServices::PasteboardGet(const std::string& type, std::string& data)
{
    if (!PasteboardHasType(type))
        return false;
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    const QByteArray bytes =
        type == kCPPasteboardTextType ? mime->text().toUtf8() : mime->data(QString::fromStdString(type));
    data.assign(bytes.constData(), size_t(bytes.size()));
    return true;
}

bool CocoaServices::ChooseItem(const PString& title, const std::vector<PString>& items, int& choice)
{
    return CPChooseItemInList(title, items, choice);
}

bool CocoaServices::ChooseItems(const PString& title, const std::vector<PString>& items, std::vector<int>& chosen)
{
    CPChooseItemListDialog dialog(title, nullptr, false);
    for (const PString& item : items)
        dialog.GetTextList().AddString(item, false);
    // The list's items are its 0-based lines.
    std::vector<SInt16> lines;
    for (int item : chosen)
        lines.push_back(SInt16(item - 1));
    SInt32 position = -1;
    if (!dialog.ChooseManyInto(lines, false, false, position))
        return false;
    chosen.clear();
    for (SInt16 line : lines)
        chosen.push_back(line + 1);
    return true;
}

bool CocoaServices::IsFrontProcess()
{
    return QApplication::activeWindow() != nullptr;
}

void CocoaServices::ActivateApplication()
{
    QWidget* window = QApplication::activeWindow();
    if (!window)
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->isWindow()) {
                window = top;
                break;
            }
    if (window) {
        window->raise();
        window->activateWindow();
    }
}
