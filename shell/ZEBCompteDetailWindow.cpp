#include "shell/ZEBCompteDetailWindow.h"

#include <vector>

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteCommands.h"
#include "cocoa/CocoaStrings.h"
#include "core/CPDate.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "modules/list/ZEBCompteListDetailFilter.h"

namespace {

QString Text(const PString& s) { return QString::fromStdString(s.ToUTF8()); }

QString StatusName(OpStatus status)
{
    switch (status) {
    case 0: return QStringLiteral("Prévu");
    case 1: return QStringLiteral("Engagé");
    case 2: return QStringLiteral("Pointé");
    default: return QString();
    }
}

}  // namespace

ZEBCompteDetailWindow::ZEBCompteDetailWindow(const ZEBCompteOperationFilter& filter, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    ZEBCompte& account = filter.GetAccount();
    Str255 name = {};
    account.GetName(name);
    setWindowTitle(Text(PString(name)) + QStringLiteral(" - Détail"));
    mTable = new QTableWidget(this);
    // The running total, when the filter asks for it, after the amount.
    const bool cumul = filter.GetShowRunningTotal();
    QStringList titles{QStringLiteral("Date"), QStringLiteral("Libellé"), QStringLiteral("Montant")};
    if (cumul)
        titles << QStringLiteral("Cumul");
    titles << QStringLiteral("État");
    mTable->setColumnCount(int(titles.size()));
    mTable->setHorizontalHeaderLabels(titles);
    mTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTable->verticalHeader()->hide();
    mTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    const SInt16 decimals = group ? group->GetDecimals() : 2;
    const bool thousands = group ? group->GetThousandsSeparator() : true;
    std::vector<UInt32> ids;
    filter.Collect(ids);
    mTable->setRowCount(int(ids.size()));
    int row = 0;
    double total = 0;
    for (UInt32 id : ids) {
        Operation op;
        account.GetOperation(id, op);
        auto figure = [&](double value) {
            auto* item = new QTableWidgetItem(Text(CPNumberToString(decimals, thousands, value)));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return item;
        };
        total += op.montant;
        int column = 0;
        mTable->setItem(row, column++, new QTableWidgetItem(Text(CPDateToString(op.date))));
        mTable->setItem(row, column++, new QTableWidgetItem(Text(PString(op.libelle))));
        mTable->setItem(row, column++, figure(op.montant));
        if (cumul)
            mTable->setItem(row, column++, figure(total));
        mTable->setItem(row, column, new QTableWidgetItem(StatusName(op.status)));
        ++row;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mTable);
    resize(560, 360);
}

ZEBCompteDetailWindow::~ZEBCompteDetailWindow() = default;

namespace {
// "Détail…" of the account's menu: the detail of every operation of the account.
class DetailHooks : public ZEBCompteCommandHooks {
public:
    void NewDetail(ZEBCompte& account) override
    {
        const ZEBCompteOperationFilter every(account, 0x07);   // planned, committed, reconciled
        (new ZEBCompteDetailWindow(every))->show();
    }
};
} // namespace

void ZEBCompteDetailWindow::Install()
{
    ZEBSetCompteDetailMaker([](std::unique_ptr<ZEBCompteOperationFilter> filter) {
        auto* window = new ZEBCompteDetailWindow(*filter);
        window->show();
    });
    static DetailHooks hooks;
    ZEBSetCompteCommandHooks(&hooks);
}

void ZEBCompteDetailWindow::Uninstall()
{
    ZEBSetCompteDetailMaker(nullptr);
    ZEBSetCompteCommandHooks(nullptr);
}
