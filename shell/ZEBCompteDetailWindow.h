// ZEBCompteDetailWindow: the plain detail window behind a figure of an account: a
// read-only list of the operations that pass the filter (date, label, amount, status),
// filled once when it opens. It keeps no pointer to the account, so closing the
// account leaves it as it was.
#pragma once

#include <memory>

#include <QWidget>

class QTableWidget;
class ZEBCompteOperationFilter;

class ZEBCompteDetailWindow : public QWidget {
    Q_OBJECT
public:
    explicit ZEBCompteDetailWindow(const ZEBCompteOperationFilter& filter, QWidget* parent = nullptr);
    ~ZEBCompteDetailWindow() override;

    QTableWidget* GetTable() const { return mTable; }
    // Opens a window over each filter the operations list hands over, and over every
    // operation for the account's "Détail…"; Uninstall puts the defaults back.
    static void Install();
    static void Uninstall();

private:
    QTableWidget* mTable = nullptr;
};
