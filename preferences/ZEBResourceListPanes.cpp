#include "preferences/ZEBResourceListPanes.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteAffectationsSet.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "account/sets/ZEBCompteChequiersSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "account/sets/ZEBCompteTargetsSet.h"
#include "core/CPDate.h"
#include "core/text/CPNumberText.h"
#include "storage/CPResourceSet.h"
#include "core/files/CPFileSpec.h"
#include "group/ZEBUserColorsSet.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPreferences.h"
#include "preferences/ZEBRecordDetailFilter.h"
#include "records/Chequier.h"
#include "records/CompteTarget.h"
#include "records/Mode.h"
#include "records/prefs/ZEBCompteTresorPrefs.h"
#include "core/CPException.h"
#include "ui/CPGraphicEnv.h"

// --- Column tables ---------------------------------------------------------------------------

void ZEBApplyPaneColumns(const std::vector<ZEBPaneColumn>& table, SInt16 column, CPDataViewerColumnInfo& info)
{
    if (column == kCPUserOrderColumn) {
        info.alwaysVisible = true;
        info.visibleByDefault = true;
        return;
    }
    for (const ZEBPaneColumn& entry : table)
        if (entry.id == column) {
            info.visibleByDefault = entry.shown;
            if (entry.width != ZEBPaneColumn::kTypeDefault)
                info.width = entry.width;
            if (entry.alignment != ZEBPaneColumn::kTypeDefault)
                info.alignment = entry.alignment;
            if (entry.minWidth != ZEBPaneColumn::kTypeDefault)
                info.minWidth = entry.minWidth;
            if (entry.maxWidth != ZEBPaneColumn::kTypeDefault)
                info.maxWidth = entry.maxWidth;
            return;
        }
    info.visibleByDefault = false;
}

namespace {
constexpr SInt16 kLeft = 0, kRight = 1, kCentre = 2, kDefault = ZEBPaneColumn::kTypeDefault;

std::vector<ZEBPaneColumn> ModesColumns()
{
    return {{1, 250, kDefault},        {2, 120, kLeft},         {3, 120, kLeft, false},
            {4, 120, kLeft, false},    {5, 120, kLeft},         {8, 120, kLeft},
            {11, 200, kLeft, false},   {12, 100, kRight, false}, {15, 100, kCentre, false},
            {16, 110, kLeft}};   // the swatch and the colour's name
}

PString Text(const char* utf8) { return PString::FromUTF8(utf8); }
PString Number(SInt32 value) { return PString::FromUTF8(std::to_string(value).c_str()); }
} // namespace

void ZEBPaneUserViewer::GetRecordName(ResID id, StringPtr outName)
{
    outName[0] = 0;
    if (mNames)
        mNames->GetName(id, outName);
}

// --- Texts of coded fields -------------------------------------------------------------------

namespace ZEBPaneTexts {

SInt32 ReadInteger(const PString& text)
{
    const std::string s = text.ToUTF8();
    char* end = nullptr;
    const long value = std::strtol(s.c_str(), &end, 10);
    return end == s.c_str() ? 0 : SInt32(value);
}

PString ModelAmount(const PString& text, SInt32 side, SInt16 decimals, bool thousands)
{
    // Digits with one decimal mark (either), blanks between the groups, a sign first.
    std::string number;
    bool digit = false, mark = false;
    const std::string s = text.ToUTF8();
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= '0' && c <= '9') {
            number += char(c);
            digit = true;
        } else if ((c == ',' || c == '.') && !mark) {
            number += '.';
            mark = true;
        } else if ((c == '-' || c == '+') && number.empty()) {
            number += char(c);
        } else if (c == ' ') {
            continue;
        } else if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) {
            ++i;   // no-break space
        } else {
            return text;
        }
    }
    if (!digit)
        return text;
    double value = std::strtod(number.c_str(), nullptr);
    if (side == 0)
        value = -value;
    return CPNumberToString(decimals, thousands, value);
}

PString ModeType(SInt32 value)
{
    static const char* const kNames[] = {"Chèque", "Carte de crédit", "Carte magasin", "Virement", "Remise"};
    if (value <= 0)
        return PString();
    return value <= 5 ? Text(kNames[value - 1]) : Number(value);
}

PString DebitCredit(SInt32 value)
{
    static const char* const kNames[] = {"Immédiat", "Relatif", "Différé"};
    if (value <= 0)
        return PString();
    return value <= 3 ? Text(kNames[value - 1]) : Number(value);
}

PString PeriodUnit(SInt32 value)
{
    static const char* const kNames[] = {"Jour", "Semaine", "Mois", "Trimestre", "An"};
    return value >= 3 && value <= 7 ? Text(kNames[value - 3]) : Number(value);
}

PString Side(SInt32 value)
{
    return value == 0 ? Text("Dépense") : value == 1 ? Text("Recette") : PString();
}

namespace {
PString Month(SInt32 value, SInt32 previous)
{
    if (value == previous)
        return Text("Mois précédent");
    if (value == previous + 1)
        return Text("Mois courant");
    if (value == previous + 2)
        return Text("Mois suivant");
    if (value >= 1 && value <= 12)
        return CPGetMonthName(SInt16(value));
    return Number(value);
}
} // namespace

PString OperationMonth(SInt32 value) { return Month(value, -3); }
PString BankLabelMonth(SInt32 value) { return Month(value, -2); }

} // namespace ZEBPaneTexts

using namespace ZEBPaneTexts;

// --- List views ------------------------------------------------------------------------------

ZEBPaneListView::ZEBPaneListView(ZEBUserPreferences* group, CPDataViewer* viewer, CPWindow* window,
                                 CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                                 SInt32 height, UInt32 autoresize)
    : CPDataViewerListView(viewer, window, container, id, left, top, width, height, autoresize), mGroup(group)
{
    SetFocusRing(false);
    SetAlternatingRows(group && group->GetAlternatingRows());
}

ZEBCompteModesListView::ZEBCompteModesListView(ZEBUserPreferences* group, ZEBCompte* account, CPDataViewer* viewer,
                                               CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                                               SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : ZEBPaneListView(group, viewer, window, container, id, left, top, width, height, autoresize), mAccount(account)
{
}

void ZEBCompteModesListView::GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text)
{
    CPDataViewerListView::GetCellText(line, id, text);
    switch (id) {
    case 2: text = ModeType(ReadInteger(text)); break;
    case 5:
    case 8: text = DebitCredit(ReadInteger(text)); break;
    case 15: {
        // The structure writes a flag as "Oui" or "Non", which read as no number: a set
        // flag is its "Oui" (or a number other than 0), anything else shows empty.
        const bool set = text == Text("Oui") || ReadInteger(text) != 0;
        text = set ? Text("Oui") : PString();
        break;
    }
    case 16: {
        // Colour 0 is no colour: the cell stays empty, as it has no swatch.
        const SInt32 colorId = ReadInteger(text);
        CPRGBColor color{};
        Str255 name = {};
        if (colorId <= 0)
            text = PString();
        else if (GetGroup() && GetGroup()->GetColor(ResID(colorId), color, name))
            text = PString(name);
        break;
    }
    default: break;
    }
}

bool ZEBCompteModesListView::SwatchRect(const Rect& cell, SInt32 colorId, Rect& out, CPRGBColor& color) const
{
    if (!GetGroup() || colorId <= 0 || !GetGroup()->GetColor(ResID(colorId), color))
        return false;
    out = CPMakeRect(cell.top + 1, cell.left + 2, cell.bottom - 3, cell.left + 27);
    return true;
}

void ZEBCompteModesListView::DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID id, const Rect& r,
                                      CPListHeaderStyle style, bool selected)
{
    if (id == 16) {
        PString value;
        CPDataViewerListView::GetCellText(line, id, value);
        Rect swatch;
        CPRGBColor color{};
        if (SwatchRect(r, ReadInteger(value), swatch, color)) {
            env.RGBForeColor(RGBColor{color.red, color.green, color.blue});
            env.PaintRect(swatch);
            env.RGBForeColor(env.GetDefaultForeColor());
            Rect text = r;
            text.left += 27;
            CPDataViewerListView::DrawCell(env, line, id, text, style, selected);
            return;
        }
    }
    CPDataViewerListView::DrawCell(env, line, id, r, style, selected);
}

void ZEBPaneListView::ShowModelAmount(SInt32 line, CPListHeaderColumnID sideColumn, PString& text)
{
    if (!mGroup)
        return;
    PString side;
    CPDataViewerListView::GetCellText(line, sideColumn, side);
    text = ZEBPaneTexts::ModelAmount(text, ReadInteger(side), mGroup->GetDecimals(), mGroup->GetThousandsSeparator());
}

void ZEBCompteOpAutosListView::GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text)
{
    CPDataViewerListView::GetCellText(line, id, text);
    if (id == 19)
        ShowModelAmount(line, 18, text);
    else if (id == 5 || id == 13)
        text = ZEBPaneTexts::PeriodUnit(ReadInteger(text));
    else if (id == 18)
        text = Side(ReadInteger(text));
    else if (id == 25)
        text = OperationMonth(ReadInteger(text));
}

void ZEBCompteOpPredsListView::GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text)
{
    CPDataViewerListView::GetCellText(line, id, text);
    if (id == 5)
        ShowModelAmount(line, 3, text);
    else if (id == 3)
        text = Side(ReadInteger(text));
    else if (id == 14)
        text = OperationMonth(ReadInteger(text));
}

void ZEBCompteSousOpPredsListView::GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text)
{
    CPDataViewerListView::GetCellText(line, id, text);
    if (id == 5)
        ShowModelAmount(line, 3, text);
    else if (id == 3)
        text = Side(ReadInteger(text));
    else if (id == 9)
        text = OperationMonth(ReadInteger(text));
}

void ZEBCompteLibellesBancairesListView::GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text)
{
    CPDataViewerListView::GetCellText(line, id, text);
    if (id == 4)
        text = BankLabelMonth(ReadInteger(text));
}

void ZEBUserColorsListView::GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text)
{
    CPDataViewerListView::GetCellText(line, id, text);
    if (id == 2)
        text = PString();
}

Rect ZEBUserColorsListView::SwatchRect(const Rect& cell)
{
    const SInt16 left = SInt16((SInt32(cell.left) + cell.right - 25) / 2);
    return CPMakeRect(cell.top + 2, left, cell.bottom - 2, left + 25);
}

void ZEBUserColorsListView::DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID id, const Rect& r,
                                     CPListHeaderStyle style, bool selected)
{
    if (id != 2) {
        CPDataViewerListView::DrawCell(env, line, id, r, style, selected);
        return;
    }
    CPDataViewer* viewer = GetViewer();
    ZEBUserColorsSet* colors = GetGroup() ? GetGroup()->GetColors() : nullptr;
    if (!viewer || !colors || line < 0)
        return;
    const ResID colorId = ResID(viewer->IdAtRow(viewer->GetRowItem(UInt32(line + 1))));
    CPRGBColor color{};
    if (!GetGroup()->GetColor(colorId, color))
        return;
    env.RGBForeColor(RGBColor{color.red, color.green, color.blue});
    env.PaintRect(SwatchRect(r));
    env.RGBForeColor(env.GetDefaultForeColor());
}

// --- Account panes ---------------------------------------------------------------------------

ZEBCompteModesListe::ZEBCompteModesListe(ZEBCompte* account)
    : ZEBResourceListPane_T(account, account->GetModes(), kIds, ModesColumns(), account->GetModes(),
                            account->GetChequiers(), account->GetTargets()),
      mAccount(account)
{
}

void ZEBCompteModesListe::ShowDetail(UInt32 row)
{
    ZEBOpenRecordDetail(*mAccount, ZEBRecordKind::Mode, RecordIdAtRow(row));
}

ZEBCompteChequiersListe::ZEBCompteChequiersListe(ZEBCompte* account)
    : ZEBResourceListPane_T(account, account->GetChequiers(), kIds,
                            {{1, 250, kDefault}, {2, 100, kLeft}, {3, 100, kLeft}, {4, 100, kLeft}, {5, 100, kDefault}},
                            account->GetChequiers()),
      mAccount(account)
{
}

void ZEBCompteChequiersListe::ShowDetail(UInt32 row)
{
    ZEBOpenRecordDetail(*mAccount, ZEBRecordKind::Chequier, RecordIdAtRow(row));
}

ZEBCompteOpAutosListe::ZEBCompteOpAutosListe(ZEBCompte* account)
    : ZEBResourceListPane_T(account, account->GetOpAutos(), kIds,
                            {{1, 250, kDefault}, {2, 100, kLeft}, {16, 100, kRight}, {19, kDefault, kRight},
                             {21, 100, kLeft}, {23, 100, kLeft}, {24, 100, kLeft}, {25, 100, kLeft}},
                            account->GetOpAutos(), account->GetAutosSsOps(), account->GetSsOpPreds(),
                            account->GetCategories(), account->GetAffectations(), account->GetModes(),
                            account->GetTargets()),
      mAccount(account)
{
}

void ZEBCompteOpAutosListe::ShowDetail(UInt32 row)
{
    ZEBOpenRecordDetail(*mAccount, ZEBRecordKind::Automatique, RecordIdAtRow(row));
}

ZEBCompteOpPredsListe::ZEBCompteOpPredsListe(ZEBCompte* account)
    : ZEBResourceListPane_T(account, account->GetOpPreds(), kIds,
                            {{1, 250, kDefault}, {5, 100, kRight}, {10, 100, kLeft}, {12, 100, kLeft},
                             {13, 100, kLeft}, {14, 100, kLeft}},
                            account->GetOpPreds(), account->GetPredSsOps(), account->GetSsOpPreds(),
                            account->GetCategories(), account->GetAffectations(), account->GetModes(),
                            account->GetTargets())
{
}

ZEBCompteSousOpPredsListe::ZEBCompteSousOpPredsListe(ZEBCompte* account)
    : ZEBResourceListPane_T(account, account->GetSsOpPreds(), kIds,
                            {{1, 250, kDefault}, {5, 100, kRight}, {7, 100, kLeft}, {8, 100, kLeft}, {9, 100, kLeft}},
                            account->GetSsOpPreds(), account->GetCategories(), account->GetAffectations())
{
}

ZEBCompteDestinationsListe::ZEBCompteDestinationsListe(ZEBCompte* account)
    : ZEBResourceListPane_T(account, account->GetTargets(), kIds, {{1, 500, kDefault}}, account->GetTargets()),
      mAccount(account)
{
}

UInt16 ZEBCompteDestinationsListe::ColumnCount()
{
    return UInt16(CPDataViewerResourceProvider::ColumnCount() + 1);
}

SInt16 ZEBCompteDestinationsListe::ColumnIdAt(UInt16 index)
{
    if (index == ColumnCount())
        return kPathColumn;
    return CPDataViewerResourceProvider::ColumnIdAt(index);
}

bool ZEBCompteDestinationsListe::GetColumnField(SInt16 column, SInt16& field)
{
    if (column == kPathColumn)
        return false;
    return CPDataViewerResourceProvider::GetColumnField(column, field);
}

void ZEBCompteDestinationsListe::GetColumnName(SInt16 column, StringPtr out)
{
    if (column == kPathColumn) {
        PString(Text("Chemin d'accès")).CopyTo(out);
        return;
    }
    CPDataViewerResourceProvider::GetColumnName(column, out);
}

bool ZEBCompteDestinationsListe::GetColumnInfo(SInt16 column, CPDataViewerColumnInfo& info)
{
    if (column != kPathColumn)
        return ZEBResourceListPane_T::GetColumnInfo(column, info);
    info = CPDataViewerColumnInfo{};
    info.alwaysVisible = false;
    info.visibleByDefault = true;
    info.width = 2024;
    info.minWidth = 200;
    info.maxWidth = 4048;
    info.title = Text("Chemin d'accès");
    info.alignment = kLeft;
    return true;
}

void ZEBCompteDestinationsListe::GetCellText(UInt32 row, SInt16 column, StringPtr out)
{
    if (column != kPathColumn) {
        CPDataViewerResourceProvider::GetCellText(row, column, out);
        return;
    }
    PString text("?");
    ZEBCompteTargetsSet* targets = mAccount->GetTargets();
    if (targets) {
        const ResID id = targets->IdAt(SInt16(row), true);
        CompteTarget target;
        Str255 name = {};
        CPFileSpec file{};
        // Located without asking, never opened.
        if (id != 0 && CPFalseOnFailure([&] {
                targets->ReadRecord(id, target);
                return true;
            })) {
            targets->GetName(id, name);
            if (CPFalseOnFailure([&] { return mAccount->ResolveTransferTarget(target, name, file, false); }))
                text = PString(StringWithFileSpec(file).c_str());
        }
    }
    text.CopyTo(out);
}

ZEBCompteLibelleBancaireListe::ZEBCompteLibelleBancaireListe(ZEBCompte* account)
    : ZEBResourceListPane_T(account, account->GetLibelles(), kIds,
                            {{1, 250, kDefault}, {2, 400, kLeft}, {3, 120, kLeft}, {4, 120, kLeft}, {5, 120, kLeft},
                             {6, 120, kLeft}},
                            account->GetLibelles(), account->GetCategories(), account->GetAffectations(),
                            account->GetModes())
{
}

ZEBCompteSelectionsListe::ZEBCompteSelectionsListe(ZEBCompte* account)
    : ZEBResourceListPane_T(account, account->GetSelections(), kIds, {{1, 250, kDefault}}, account->GetSelections(),
                            account->GetCategories(), account->GetAffectations(), account->GetModes())
{
}

ZEBCompteDicoListe::ZEBCompteDicoListe(ZEBCompte* account)
    : ZEBResourceListPane_T(account, account->GetDico(), kIds, {{1, 250, kDefault}}, account->GetDico())
{
}

ZEBCompteTitresListe::ZEBCompteTitresListe(ZEBCompte* account)
    : ZEBResourceListPane_T(account, account->GetTitres(), kIds,
                            {{1, 250, kDefault}, {2, 250, kDefault}, {7, 250, kRight}, {8, 250, kRight}},
                            account->GetTitres(), false),
      mAccount(account)
{
}

bool ZEBCompteTitresListe::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (command == kZEBUpdateSecurityQuotesCommand) {
        enabled = true;
        marked = false;
        return true;
    }
    return ZEBPaneCompteViewer::GetCommandState(command, enabled, marked);
}

bool ZEBCompteTitresListe::RunCommand(CPCommand command)
{
    if (command == kZEBUpdateSecurityQuotesCommand) {
        mAccount->UpdateAllSecurityQuotes();
        return true;
    }
    return ZEBPaneCompteViewer::RunCommand(command);
}

ZEBCompteCategoriesListe::ZEBCompteCategoriesListe(ZEBCompte* account)
    : ZEBResourceListPane_T(account, account->GetCategories(), kIds, {{1, 250, kDefault}}, account->GetCategories())
{
}

ZEBCompteAffectationsListe::ZEBCompteAffectationsListe(ZEBCompte* account)
    : ZEBResourceListPane_T(account, account->GetAffectations(), kIds, {{1, 250, kDefault}},
                            account->GetAffectations())
{
}

// --- Group panes -----------------------------------------------------------------------------

ZEBUserDevisesListe::ZEBUserDevisesListe(ZEBUserPreferences* group)
    : ZEBResourceListPane_T(group, group->GetDevises(), kIds,
                            {{1, kDefault, kDefault}, {2, kDefault, kDefault}, {3, kDefault, kDefault},
                             {4, 200, kLeft}, {5, 40, kLeft, true, 20, 200}},
                            group->GetDevises())
{
}

ZEBUserColorsListe::ZEBUserColorsListe(ZEBUserPreferences* group)
    : ZEBResourceListPane_T(group, group->GetColors(), kIds, {{1, kDefault, kLeft}, {2, 40, kCentre}},
                            group->GetColors())
{
    SetDragOut(false);
}

bool ZEBUserColorsListe::GetColumnInfo(SInt16 column, CPDataViewerColumnInfo& info)
{
    if (column != 1 && column != 2)
        return false;
    if (!ZEBResourceListPane_T::GetColumnInfo(column, info))
        return false;
    if (column == 2)
        info.title = Text("Couleur");
    return true;
}
