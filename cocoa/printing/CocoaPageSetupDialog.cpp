#include "cocoa/printing/CocoaPageSetupDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "cocoa/CocoaStrings.h"
#include "graphics/CPQtPrintInfo.h"
#include "ui/printing/CPPageSetupDialog.h"
#include "ui/printing/CPPrintFormat.h"

namespace {

struct PaperChoice {
    const char* name;
    QPageSize::PageSizeId id;
};

const PaperChoice kPapers[] = {
    {"A4", QPageSize::A4},
    {"A5", QPageSize::A5},
    {"A3", QPageSize::A3},
    {"Lettre US", QPageSize::Letter},
    {"Légal US", QPageSize::Legal},
};

QDoubleSpinBox* MarginBox(double value, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(0, 100);
    box->setDecimals(1);
    box->setLocale(QLocale(QLocale::French, QLocale::France));
    box->setSuffix(QString::fromUtf8(" mm"));
    box->setValue(value);
    return box;
}

// The dialog's appended items as check boxes in a column of parent, their states
// following the items while dialog runs.
std::vector<QCheckBox*> AppendedBoxes(CPPrintDialog& setup, QWidget* parent, QDialog& dialog)
{
    auto& items = setup.GetAddedItems();
    auto* column = new QVBoxLayout(parent);
    std::vector<QCheckBox*> boxes;
    for (size_t i = 0; i < items.size(); ++i) {
        auto* box = new QCheckBox(CocoaControlText(items[i].title.Data()), parent);
        box->setObjectName(QString("item%1").arg(i + 1));
        box->setChecked(items[i].value);
        column->addWidget(box);
        boxes.push_back(box);
    }
    column->addStretch();
    // The boxes' states follow the items (one may wait for another).
    auto refresh = [&setup, &items, boxes] {
        for (size_t i = 0; i < boxes.size(); ++i)
            items[i].value = boxes[i]->isChecked();
        for (size_t i = 0; i < boxes.size(); ++i)
            boxes[i]->setEnabled(setup.IsItemActive(SInt16(i + 1)));
    };
    for (QCheckBox* box : boxes)
        QObject::connect(box, &QCheckBox::toggled, &dialog, refresh);
    refresh();
    setup.SetAppendedItems(items.empty() ? 0 : 1, SInt16(items.size()));
    return boxes;
}

// Confirmed: the items take the boxes' values; else they keep those they had.
bool Conclude(CPPrintDialog& setup, const std::vector<bool>& before, const std::vector<QCheckBox*>& boxes,
              bool accepted)
{
    auto& items = setup.GetAddedItems();
    for (size_t i = 0; i < items.size(); ++i)
        items[i].value = accepted ? boxes[i]->isChecked() : bool(before[i]);
    return accepted;
}

std::vector<bool> ValuesOf(CPPrintDialog& setup)
{
    std::vector<bool> values;
    for (const CPPageSetupItem& item : setup.GetAddedItems())
        values.push_back(item.value);
    return values;
}

} // namespace

bool CocoaRunPrintJobDialog(CPPrintJobDialog& job, CPWindow*)
{
    auto* info = dynamic_cast<CPQtPrintInfo*>(&job.GetFormat().GetPrintInfo());
    if (!info)
        return false;
    QPrintDialog dialog(&info->GetPrinter());
    dialog.setObjectName("PrintJob");
    dialog.setMinMax(1, std::max(1, info->GetPrinter().toPage()));
    std::vector<QCheckBox*> boxes;
    const std::vector<bool> before = ValuesOf(job);
    if (!job.GetAddedItems().empty()) {
        auto* options = new QWidget();
        options->setObjectName("options");
        options->setWindowTitle(QString::fromUtf8("Options"));
        boxes = AppendedBoxes(job, options, dialog);
        dialog.setOptionTabs({options});
    }
    return Conclude(job, before, boxes, CPQtPrintInfo::RunDialog(dialog) == QDialog::Accepted);
}

bool CocoaRunPageSetupDialog(CPPageSetupDialog& setup, CPWindow*)
{
    auto* info = dynamic_cast<CPQtPrintInfo*>(&setup.GetFormat().GetPrintInfo());
    QPageLayout layout = info ? info->GetPageLayout()
                              : QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                            QPageLayout::Millimeter);
    layout.setUnits(QPageLayout::Millimeter);

    QDialog dialog;
    dialog.setObjectName("PageSetup");
    dialog.setWindowTitle(QString::fromUtf8("Mise en page"));
    auto* outer = new QVBoxLayout(&dialog);

    auto* page = new QGroupBox(QString::fromUtf8("Page"), &dialog);
    auto* form = new QFormLayout(page);
    auto* paper = new QComboBox(page);
    paper->setObjectName("paper");
    for (const PaperChoice& choice : kPapers)
        paper->addItem(QString::fromUtf8(choice.name), int(choice.id));
    const int current = paper->findData(int(layout.pageSize().id()));
    if (current >= 0) {
        paper->setCurrentIndex(current);
    } else {
        paper->addItem(layout.pageSize().name(), int(layout.pageSize().id()));
        paper->setCurrentIndex(paper->count() - 1);
    }
    form->addRow(QString::fromUtf8("Format du papier :"), paper);
    auto* orientation = new QWidget(page);
    auto* orientationRow = new QHBoxLayout(orientation);
    orientationRow->setContentsMargins(0, 0, 0, 0);
    auto* portrait = new QRadioButton(QString::fromUtf8("Portrait"), orientation);
    auto* landscape = new QRadioButton(QString::fromUtf8("Paysage"), orientation);
    portrait->setObjectName("portrait");
    landscape->setObjectName("landscape");
    (layout.orientation() == QPageLayout::Landscape ? landscape : portrait)->setChecked(true);
    orientationRow->addWidget(portrait);
    orientationRow->addWidget(landscape);
    orientationRow->addStretch();
    form->addRow(QString::fromUtf8("Orientation :"), orientation);
    const QMarginsF margins = layout.margins();
    auto* top = MarginBox(margins.top(), page);
    auto* bottom = MarginBox(margins.bottom(), page);
    auto* left = MarginBox(margins.left(), page);
    auto* right = MarginBox(margins.right(), page);
    top->setObjectName("top");
    form->addRow(QString::fromUtf8("Marge du haut :"), top);
    form->addRow(QString::fromUtf8("Marge du bas :"), bottom);
    form->addRow(QString::fromUtf8("Marge de gauche :"), left);
    form->addRow(QString::fromUtf8("Marge de droite :"), right);
    outer->addWidget(page);

    std::vector<QCheckBox*> boxes;
    auto& items = setup.GetAddedItems();
    if (!items.empty()) {
        auto* options = new QGroupBox(QString::fromUtf8("Options d'impression"), &dialog);
        boxes = AppendedBoxes(setup, options, dialog);
        outer->addWidget(options);
    }

    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QString::fromUtf8("Annuler"), QDialogButtonBox::RejectRole)->setObjectName("cancel");
    QPushButton* ok = buttons->addButton(QString::fromUtf8("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("ok");
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    outer->addWidget(buttons);

    // The items keep their values unless the dialog is confirmed.
    const std::vector<bool> before = ValuesOf(setup);
    if (!Conclude(setup, before, boxes, CPQtPrintInfo::RunDialog(dialog) == QDialog::Accepted))
        return false;
    if (info) {
        QPageLayout chosen(QPageSize(QPageSize::PageSizeId(paper->currentData().toInt())),
                           landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(left->value(), top->value(), right->value(), bottom->value()),
                           QPageLayout::Millimeter);
        info->SetPageLayout(chosen);
    }
    return true;
}
