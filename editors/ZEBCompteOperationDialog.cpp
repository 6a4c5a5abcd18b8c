#include "editors/ZEBCompteOperationDialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBOperationFunctions.h"
#include "account/ZEBOperationVariables.h"
#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPDebugLog.h"
#include "core/CPEvaluateExpression.h"
#include "account/ZEBCompteAttachments.h"
#include "core/files/CPFileSpec.h"
#include "core/text/CPNumberText.h"
#include "core/CPServices.h"
#include "dialogs/CPDialogComboItem.h"
#include "dialogs/CPDialogControlItem.h"
#include "dialogs/CPDialogCustomItem.h"
#include "dialogs/CPDialogDateTextItem.h"
#include "dialogs/CPDialogPopUpItem.h"
#include "dialogs/CPDialogTextItem.h"
#include "editors/ZEBDepRecComboItem.h"
#include "editors/ZEBEntryAmounts.h"
#include "editors/ZEBEditorsSupport.h"
#include "editors/ZEBEntryChoosers.h"
#include "editors/ZEBOpLibelleTextItem.h"
#include "editors/ZEBVariablesButtonItem.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBUserPreferences.h"
#include "records/Chequier.h"
#include "records/CompteTarget.h"
#include "records/OpPredefinie.h"
#include "records/Titre.h"
#include "records/ZEBCompteDefaultValues.h"
#include "records/prefs/ZEBCompteListPrefs.h"
#include "ui/CPPlatform.h"

namespace fs = std::filesystem;

namespace {

constexpr SInt32 kOperationDialog = 1201;
constexpr SInt16 kIncomingTransferTitle = 20;   // 443/20 " [Virement depuis ^1]"
constexpr SInt16 kZeroValueList = 260, kZeroValueItem = 7;   // "Cette valeur ne peut être nulle."
enum : SInt16 {
    kOK = 1,
    kCancel = 2,
    kSousOperation = 3,
    kPrevious = 4,
    kNext = 5,
    kPieceLabel = 6,
    kPiece = 7,
    kLabelTitle = 8,
    kLabel = 9,
    kDico = 10,
    kDate = 12,
    kSide = 13,
    kSideArrow = 14,
    kAmount = 16,
    kAmountStatic = 17,
    kFictive = 18,
    kQuantity = 19,
    kVATFirst = 20,
    kSaisieHT = 26,
    kModeTitle = 27,
    kMode = 28,
    kModeArrow = 29,
    kCheque = 31,
    kVirement = 32,
    kStatus = 35,
    kStatusArrow = 36,
    kCategory = 38,
    kCategoryArrow = 39,
    kMonthTitle = 40,
    kMonth = 41,
    kMonthArrow = 42,
    kAffectation = 44,
    kAffectationArrow = 45,
    kTiersFirst = 46,
    kTiersLast = 51,
    kReconciledTitle = 53,
    kEstimatedTitle = 54,
    kValueDate = 55,
    kReleve = 57,
    kPredefined = 58,
    kPicture = 59,
    kTicketPrevious = 60,
    kTicketNext = 61,
    kTicketSound = 62,
    kTicketTrash = 63,
    kTicketBottom = 64,
    kPendingPredefined = 100,
};

constexpr double kTiny = 1e-4;

void CopyText(const PString& text, unsigned char* out, int max)
{
    PString cut = text;
    if (cut.GetLength() > max)
        cut.SetLength(UInt8(max));
    std::memcpy(out, cut.Data(), size_t(cut.GetLength()) + 1);
}

// The quantity with the group's quantity decimals, trailing zeros and separator gone.
PString QuantityText(double quantity)
{
    PString text = CPNumberToString(4, false, std::fabs(quantity));
    const unsigned char separator = CPGetDecimalSeparator();
    bool hasSeparator = false;
    for (int i = 1; i <= text.GetLength(); ++i)
        hasSeparator |= text[i] == separator;
    if (hasSeparator) {
        while (text.GetLength() > 0 && text[text.GetLength()] == '0')
            text.SetLength(UInt8(text.GetLength() - 1));
        if (text.GetLength() > 0 && text[text.GetLength()] == separator)
            text.SetLength(UInt8(text.GetLength() - 1));
    }
    return text;
}

// "^1" (and "^2") replaced once, at the first occurrence.
PString Replace(PString text, const char* mark, ConstStr255Param value)
{
    const PString pattern = PString::FromUTF8(mark);
    const SInt16 at = CPFindString(text, pattern, true);
    if (at <= 0)
        return text;
    std::string bytes(text.Bytes());
    bytes.replace(size_t(at - 1), 2, std::string(PString(value).Bytes()));
    PString out;
    CPSetPString(out, bytes.substr(0, 255));
    return out;
}

CPMonth MonthByCode(UInt16 code, CPMonth month)
{
    return ZEBCompteDefaultValues::ResolveMonth(code == 0xFFFD ? kDefaultMonthPrevious : code, month);
}

bool IsDigitText(const PString& text, int& digits)
{
    digits = 0;
    for (int i = 1; i <= text.GetLength(); ++i)
        if (text[i] >= '0' && text[i] <= '9')
            ++digits;
    return digits > 0;
}

CPDate StartOfDay(CPDate date) { return date - date % 86400; }

} // namespace

// ---------------------------------------------------------------------------------------
// Construction

ZEBCompteOperationDialog::ZEBCompteOperationDialog(ZEBCompteGroup* group, ZEBCompte& account, bool wantTickets,
                                                   SInt32* position)
    : mGroup(group), mAccount(account), mWantTickets(wantTickets), mPosition(position ? position : &mOwnPosition)
{
    mDialog = std::make_unique<CPDialog>(kOperationDialog, nullptr, kOK, kCancel);
    CPDialog& d = *mDialog;
    mPiece = std::make_unique<CPDialogTextItem>(d, kPiece, PString(), false, 12);
    mLabel = std::make_unique<ZEBOpLibelleTextItem>(*this, d, kLabel, PString(), true, 99, account);
    mDate = std::make_unique<CPDialogDateTextItem>(d, kDate, 0, true);
    mDate->SetNotEmpty(true);
    mSide = std::make_unique<ZEBDepRecComboItem>(d, kSide, kSideArrow, kZEBSideMenu, 1, mPosition);
    mAmount = std::make_unique<CPDialogTextItem>(d, kAmount, PString(), false, 255);
    mAmountStatic = std::make_unique<CPDialogStaticTextItem>(d, kAmountStatic, true);
    mFictive = std::make_unique<CPDialogCheckBox>(d, kFictive);
    mSaisieHT = std::make_unique<CPDialogCheckBox>(d, kSaisieHT);
    mMode = std::make_unique<CPResourceSetComboItem>(d, kMode, kModeArrow, 15, *account.GetModes(), 0, true, true,
                                                     true, false, mPosition);
    mCheque = std::make_unique<CPDialogTextItem>(d, kCheque, PString(), false, 7);
    mVirement = std::make_unique<CPDialogCheckBox>(d, kVirement);
    mStatus = std::make_unique<ZEBOpStatusComboItem>(d, kStatus, kStatusArrow, kZEBStatusMenu, 2, mPosition);
    mCategory = std::make_unique<CPResourceSetComboItem>(d, kCategory, kCategoryArrow, 16, *account.GetCategories(),
                                                         0, true, true, true, false, mPosition);
    mMonth = std::make_unique<CPMonthsComboItem>(d, kMonth, kMonthArrow, 14, 1, mPosition);
    mAffectation = std::make_unique<CPResourceSetComboItem>(d, kAffectation, kAffectationArrow, 70,
                                                            *account.GetAffectations(), 0, true, true, true, false,
                                                            mPosition);
    mValueDate = std::make_unique<CPDialogDateTextItem>(d, kValueDate, 0, false);
    mReleve = std::make_unique<CPDialogTextItem>(d, kReleve, PString(), false, 5);
    mPredefined = std::make_unique<CPResourceSetPopUpItem>(d, kPredefined, *account.GetOpPreds(), 20, 0, false,
                                                           false, false, false, false);
    mPicture = std::make_unique<CPDialogImageItem>(d, kPicture, PString::FromUTF8("tickets_no.png"));
    for (const auto& [index, name] : {std::pair{kTicketPrevious, "tickets_left_previous.png"},
                                      {kTicketNext, "tickets_left_next.png"},
                                      {kTicketSound, "tickets_left_audio.png"},
                                      {kTicketTrash, "tickets_left_trash.png"},
                                      {kTicketBottom, "tickets_left_bottom.png"}})
        mStrip.push_back(std::make_unique<CPDialogImageItem>(d, index, PString::FromUTF8(name)));

    d.GetSize(mWidth, mHeight);
    Rect picture{}, strip{};
    d.GetItemRect(kPicture, picture);
    d.GetItemRect(kTicketPrevious, strip);
    mPictureRect = picture;
    mCollapsedWidth = SInt16(mWidth - CPRectWidth(picture) - CPRectWidth(strip));
    mReopenWidth = mWidth;
    mReopenHeight = mHeight;
    if (mWantTickets)
        LoadTickets();
    PString title;
    d.GetTitle(title);
    UpdateTitle(&title);
}

ZEBCompteOperationDialog::~ZEBCompteOperationDialog()
{
    mStrip.clear();
    mPicture.reset();
    mPredefined.reset();
    mReleve.reset();
    mValueDate.reset();
    mAffectation.reset();
    mMonth.reset();
    mCategory.reset();
    mStatus.reset();
    mVirement.reset();
    mCheque.reset();
    mMode.reset();
    mSaisieHT.reset();
    mFictive.reset();
    mAmountStatic.reset();
    mAmount.reset();
    mSide.reset();
    mDate.reset();
    mLabel.reset();
    mPiece.reset();
    mTickets.clear();
    mDialog.reset();
}

// ---------------------------------------------------------------------------------------
// Small readers

SInt16 ZEBCompteOperationDialog::Side() { return mSide->GetSide(); }

OpStatus ZEBCompteOperationDialog::Status() { return OpStatus(std::clamp<SInt32>(mStatus->GetValue() - 1, 0, 2)); }

CPDate ZEBCompteOperationDialog::DateOfItem() { return mDate->GetDate(); }

void ZEBCompteOperationDialog::SelectAfterFill(bool selectPiece)
{
    if (selectPiece)
        mPiece->SelectText();
    else
        mLabel->SelectText();
}

// ---------------------------------------------------------------------------------------
// Dependent fields

void ZEBCompteOperationDialog::SetOperation(const Operation& op, bool fromCompletion, bool selectPiece,
                                            const PString* amountText)
{
    ZEBCompteDefaultValues defaults;
    mAccount.GetDefaultValues(defaults);
    mAbsAmount = std::fabs(op.montant);
    mTva = op.tva;
    mLastStatus = op.status;
    mLastMonth = op.mois;
    mLastMode = 0;
    mLastSide = 0;
    mChequier = 0;
    mTarget = op.virementId;

    if (op.isATitre) {
        mTitre = op.titre;
        SetQuantity(op.quantity);
        mSide->SetItemText(1, PString(375, 7));
        mSide->SetItemText(2, PString(375, 6));
        mFictive->SetStringValue(PString(375, 38));
        mDialog->ShowItem(kQuantity);
        mDialog->HideItem(kDico);
    } else {
        mSide->SetItemText(1, PString(375, 8));
        mSide->SetItemText(2, PString(375, 9));
        mFictive->SetStringValue(PString(375, 37));
        mDialog->HideItem(kQuantity);
        mDialog->ShowItem(kDico);
    }

    if (!(fromCompletion && mImported)) {
        SInt16 side;
        if (op.montant > 0)
            side = 1;
        else if (op.montant < 0)
            side = 0;
        else
            side = op.isATitre ? 1 : SInt16(defaults.debCred ? 1 : 0);
        PString amount;
        if (op.deviseOrigine == 0 ||
            !ZEBEntryFormatWithCurrency(mGroup, op.deviseOrigine, std::fabs(op.montantOrigine), amount))
            amount = ZEBEntryAmountText(mGroup, std::fabs(op.montant));
        mAmount->SetText(amount);
        mSide->SetSide(side);
        mFictive->SetValue(op.fictive != 0);
        mCheque->SetText(op.noCheque);
        mStatus->SetValue(op.status + 1);
        mValueDate->SetDate(op.datePointe);
        mReleve->SetText(op.releve);
    }
    mCategory->SetValue(op.categorie);
    mAffectation->SetValue(op.affectation);
    if (!fromCompletion) {
        mDate->SetDate(op.date);
        mMonth->SetValue(op.mois >= 1 && op.mois <= 12 ? op.mois : CPGetMonth(op.date ? op.date : CPGetCurrentDate()));
    }
    ModeChanged(op.mode, mNew && !fromCompletion);

    PString label;
    mLabel->GetText(label);
    if (!CPEqualStrings(label, op.libelle, true))
        mLabel->SetText(op.libelle);

    if (op.noCheque[0] != 0) {
        UpdateTitle();
        if (!fromCompletion)
            SelectAfterFill(selectPiece);
    } else if (fromCompletion) {
        mModeRefill = true;
        UpdateTitle();
    } else {
        // An operation stored without a number shows none: only a new one is offered
        // the cheque book's next number.
        if (mNew)
            FillChequeNumber();
        UpdateTitle();
        SelectAfterFill(selectPiece);
    }
    if (amountText && !amountText->IsEmpty())
        mAmount->SetText(*amountText);
    // The completion fills the dialog inside a key typed in the label, while the dialog
    // waits: OK and the dependent items follow what it filled at once.
    if (fromCompletion)
        RefreshStates();
}

void ZEBCompteOperationDialog::UpdateTitle(const PString* text)
{
    if (text) {
        mTitle = *text;
    } else if (mSecurities && mTitre != 0 && mAccount.GetTitres()->Exists(mTitre)) {
        Str255 name = {};
        mAccount.GetTitres()->GetName(mTitre, name);
        PString title;
        if (std::fabs(mQuantity) < kTiny)
            title = PString(375, 79);
        else if (mFictive->GetValue() && Side() == 1)
            title = PString(375, 78);
        else
            title = PString(375, Side() == 1 ? 12 : 13);
        title = Replace(Replace(title, "^1", QuantityText(mQuantity)), "^2", name);
        const PString previous = mTitle;
        mTitle = title;
        // The label the dialog proposed follows the title; one of the user's own stays.
        PString label;
        mLabel->GetText(label);
        if (label.IsEmpty() || (!previous.IsEmpty() && CPEqualStrings(label, previous, true)))
            mLabel->SetText(title);
    } else {
        mTitle = PString(443, mDuplicate ? 2 : mNew ? 1 : 3);
    }
    PString shown = mTitle;
    if (mTarget != 0 && mAccount.GetTargets()->Exists(mTarget)) {
        Str255 name = {};
        mAccount.GetTargets()->GetName(mTarget, name);
        // Money coming in comes from the other account.
        shown += Replace(PString(443, Side() == 1 ? kIncomingTransferTitle : 4), "^1", name);
    }
    mDialog->SetTitle(shown);
}

void ZEBCompteOperationDialog::UpdateValueDate(CPDate date)
{
    if (Status() == 2) {
        if (mAccount.GetAccountType() == 5)
            mValueDate->SetDate(date);
        return;
    }
    if (mImported)
        return;
    CPDate estimated = date;
    const ResID mode = ResID(mMode->GetValue());
    if (mode == 0 || !mAccount.GetModeDate(date, mode, UInt8(Side() == 1 ? 1 : 0), estimated))
        estimated = date;
    mValueDate->SetDate(estimated);
}

void ZEBCompteOperationDialog::FillChequeNumber()
{
    if (Side() != 0 || Status() == 0)
        return;
    Str255 number = {};
    if (mChequier == 0) {
        ResID book = 0;
        const ResID mode = ResID(mMode->GetValue());
        if (mode == 0 || !mAccount.GetModeNextChequeNumber(mode, book, number, 0))
            return;
        mChequier = book;
    } else {
        if (!mAccount.GetNextChequeNumber(mChequier, number))
            return;
        // The first number of the book no operation uses, looked for on a copy of the
        // book: the book itself moves only on the accept path.
        CPResourceSet* books = mAccount.GetChequiers();
        Chequier saved;
        UInt32 used = 0;
        if (books && books->SafeRead(mChequier, &saved, sizeof saved) &&
            mAccount.FindOperationByChequeNumber(number, used, mOperationId)) {
            Chequier probe = saved;
            for (int tries = 0; tries < 501 && probe.next < probe.number; ++tries) {
                ++probe.next;
                books->Write(mChequier, &probe, sizeof probe);
                if (!mAccount.GetNextChequeNumber(mChequier, number) ||
                    !mAccount.FindOperationByChequeNumber(number, used, mOperationId))
                    break;
            }
            books->Write(mChequier, &saved, sizeof saved);
        }
    }
    PString current;
    mCheque->GetText(current);
    if (mImported && !current.IsEmpty())
        return;
    mCheque->SetText(number);
}

void ZEBCompteOperationDialog::UpdateMonth(CPDate date)
{
    if (mMonthTouched || date == 0)
        return;
    ZEBCompteDefaultValues defaults;
    mAccount.GetDefaultValues(defaults);
    if (defaults.mois < 0xFFFD)
        return;
    const CPMonth month = MonthByCode(defaults.mois, CPGetMonth(date));
    mMonth->SetValue(month);
    mLastMonth = month;
}

bool ZEBCompteOperationDialog::AskQuantity()
{
    PString answer = QuantityText(mQuantity);
    for (;;) {
        if (!CPAskTextFromList(353, 7, answer))
            return false;
        double value = 0;
        if (CPStringToNumber(answer, value)) {
            SetQuantity(value);
            return true;
        }
        CPAlertFromList(351, 9);
    }
}

void ZEBCompteOperationDialog::SetQuantity(double quantity)
{
    mQuantity = std::fabs(quantity);
    SideChanged(quantity > 0 ? 1 : 0);
    Titre titre;
    if (mTitre != 0 && mAccount.GetTitres()->Exists(mTitre) &&
        mAccount.GetTitres()->SafeRead(mTitre, &titre, sizeof(titre))) {
        if (Status() != 2) {
            const double price = quantity > 0 ? double(titre.coursAchat) : double(titre.coursVente);
            mAmount->SetText(ZEBEntryAmountText(mGroup, mQuantity * price));
            mAmount->SelectText();
        }
        UpdateTitle();
    } else {
        PString title(375, quantity > 0 ? 10 : 11);
        UpdateTitle(&title);
    }
}

void ZEBCompteOperationDialog::SideChanged(SInt16 side)
{
    if (side == mLastSide)
        return;
    mSide->SetSide(side);
    PString number;
    mCheque->GetText(number);
    mLastSide = side;
    if (number.IsEmpty())
        FillChequeNumber();
    UpdateValueDate(DateOfItem());
    if (mTarget != 0 && !mSecurities)
        UpdateTitle(&mTitle);
}

void ZEBCompteOperationDialog::ModeChanged(ResID mode, bool fill)
{
    mMode->SetValue(mode);
    const OpStatus status = Status();
    const SInt16 side = Side();
    if (mode == mLastMode && status == mLastStatus && side == mLastSide && !mModeRefill)
        return;
    if (fill) {
        UpdateValueDate(DateOfItem());
        if (status != 0) {
            Str255 number = {};
            ResID book = 0;
            if (side == 0 && mode != 0 && mAccount.GetModeNextChequeNumber(mode, book, number, 0) && book != 0) {
                mChequier = book;
                FillChequeNumber();
            } else {
                mChequier = 0;
                if (!mImported)
                    mCheque->SetText(PString());
            }
        }
    }
    ResID target = 0;
    if (mode != 0 && mAccount.GetModeTransferTarget(mode, target, 0, true) && target != 0) {
        mTarget = target;
        UpdateTitle();
    }
    mLastMode = mode;
    mModeRefill = false;
}

void ZEBCompteOperationDialog::StatusChanged(OpStatus status)
{
    ZEBCompteListPrefs prefs;
    mAccount.GetListPrefs(prefs);
    if (status == mLastStatus)
        return;
    mStatus->SetValue(status + 1);
    PString number;
    mCheque->GetText(number);
    if (mLastStatus == 0 && status != 0) {
        if (number.IsEmpty())
            FillChequeNumber();
    } else if (mLastStatus != 0 && status == 0 && mChequier != 0) {
        Str255 next = {};
        if (mAccount.GetNextChequeNumber(mChequier, next) && CPEqualStrings(number, next, true))
            mCheque->SetText(PString());
    }
    if (status == 2) {
        PString releve;
        mReleve->GetText(releve);
        if (releve.IsEmpty())
            mReleve->SetText(prefs.pointageReleve);
        PString valueDate;
        mValueDate->GetText(valueDate);
        const CPDate date = DateOfItem();
        if (valueDate.IsEmpty() && date != 0) {
            mValueDate->SetDate(date);
            mValueDate->SelectText();
        }
    } else {
        PString dateText;
        mDate->GetText(dateText);
        if (dateText.IsEmpty()) {
            mDate->SetDate(StartOfDay(CPGetCurrentDate()));
            mDate->SelectText();
        }
    }
    mLastStatus = status;
}

bool ZEBCompteOperationDialog::ApplyOpPredefinie(const OpPredefinie& record, bool askAmountNow)
{
    CPDate date = record.date;
    if (record.askForDate)
        date = mImported ? DateOfItem() : StartOfDay(CPGetCurrentDate());
    PString amount(record.montant);
    if (!mImported && record.askForMontant) {
        amount = PString();
        if (askAmountNow && (!CPAskTextFromList(353, 4, amount) || amount.IsEmpty())) {
            CPBeep();
            return false;
        }
    }
    const CPMonth month = MonthByCode(record.mois, CPGetMonth(date ? date : CPGetCurrentDate()));
    const SInt16 previousSide = Side();
    if (!mImported) {
        mSide->SetSide(record.debCred ? 1 : 0);
        mAmount->SetText(amount);
        if (Status() != 2)
            mStatus->SetValue(record.status + 1);
        mLastSide = previousSide;
    }
    mDate->SetDate(date);
    mFictive->SetValue(record.fictive != 0);
    mMode->SetValue(record.mode);
    mMonth->SetValue(month);
    mCategory->SetValue(record.categorie);
    mAffectation->SetValue(record.affectation);
    mLastMode = record.mode;
    mLastStatus = record.status;
    mTva = record.tva;
    mChequier = 0;
    mTarget = 0;
    mCheque->SetText(PString());
    FillChequeNumber();
    if (!mImported)
        UpdateValueDate(date);
    PString label(record.libelle);
    ZEBDicoVariables dico(mAccount, nullptr);
    ZEBCompteVariables variables(mAccount);
    dico.SetNext(&variables);
    CPExpandVariables(label.Data(), true, &dico);
    mLabel->SetText(label);
    ResID target = record.virement;
    if (target == 0 && record.mode != 0)
        mAccount.GetModeTransferTarget(record.mode, target, 0, true);
    mTarget = target;
    UpdateTitle();
    if (record.askForDate)
        mDate->SelectText();
    else if (mImported || !record.askForMontant)
        mLabel->SelectText();
    else
        mAmount->SelectText();
    return true;
}

// ---------------------------------------------------------------------------------------
// Layout

void ZEBCompteOperationDialog::MoveBottomItems(SInt16 dv)
{
    mDialog->MoveItemRangeBy(kOK, kNext, 0, dv);
    mDialog->MoveItemBy(kPredefined, 0, dv);
}

void ZEBCompteOperationDialog::HideBlocksOnce()
{
    if (mBlocksHidden)
        return;
    mBlocksHidden = true;
    CPDialog& d = *mDialog;
    // The piece number goes; the label takes its place.
    const SInt16 labelShift = d.GetItemHDistance(kPieceLabel, kLabelTitle);
    const SInt16 fieldShift = d.GetItemHDistance(kPiece, kLabel);
    d.HideItem(kPieceLabel);
    d.HideItem(kPiece);
    d.MoveItemBy(kLabelTitle, SInt16(-labelShift), 0);
    d.MoveItemBy(kLabel, SInt16(-fieldShift), 0);
    d.ResizeItemBy(kLabel, fieldShift, 0);
    // Hides the rows first to last: the items from below up to the buttons move up by
    // height, the window, the picture and the ticket's bottom shrink by it.
    const auto hideRows = [&d](SInt16 first, SInt16 last, SInt16 below, SInt16 height) {
        d.SetItemRangeVisible(first, last, false);
        d.MoveItemRangeBy(below, kPredefined, 0, SInt16(-height));
        d.MoveItemRangeBy(kOK, kNext, 0, SInt16(-height));
        d.ResizeBy(0, SInt16(-height));
        d.ResizeItemBy(kPicture, 0, SInt16(-height));
        d.ResizeItemBy(kTicketBottom, 0, SInt16(-height));
    };
    // The Tiers/Affaire rows.
    const SInt16 tiers = d.GetItemVDistance(kMonthTitle, kTiersFirst);
    hideRows(kTiersFirst, kTiersLast, kTiersFirst, tiers);
    // The VAT rows.
    const SInt16 vat = d.GetItemVDistance(kVATFirst, kModeTitle);
    hideRows(kVATFirst, kSaisieHT, kModeTitle, vat);
    mHeight = SInt16(mHeight - tiers - vat);
    mReopenHeight = SInt16(mReopenHeight - tiers - vat);
    mPictureRect.bottom = SInt16(mPictureRect.bottom - tiers - vat);
}

// ---------------------------------------------------------------------------------------
// Receipt tickets

namespace {

// The group document of the account's group, when it has one.
ZEBUserPreferences* GroupDocument(ZEBCompteGroup* group)
{
    auto* container = dynamic_cast<ZEBGroupContainer*>(group);
    return container ? container->GetGroup() : nullptr;
}

// The tickets through the group document; an account without one, through its group's
// synchronisation folder.
void ReadTickets(ZEBCompteGroup* group, std::vector<ZEBSynchroiOSTicket>& out)
{
    if (ZEBUserPreferences* document = GroupDocument(group))
        document->GetTickets(out);
    else
        ZEBSyncReadTickets(group, out);
}

void RemoveTicket(ZEBCompteGroup* group, const ZEBSynchroiOSTicket& ticket)
{
    if (ZEBUserPreferences* document = GroupDocument(group))
        document->DeleteTicket(ticket);
    else
        ZEBSyncDeleteTicket(group, ticket);
}

} // namespace

void ZEBCompteOperationDialog::LoadTickets()
{
    mCurrentTicket = 0;
    std::vector<ZEBSynchroiOSTicket> tickets;
    ReadTickets(mGroup, tickets);
    mTickets = tickets;
    mTicketCount = UInt32(mTickets.size());
    if (mTicketCount > 0)
        mCurrentTicket = 1;
    if (mTicketCount == 0)
        mPicture->LoadImage(PString::FromUTF8("tickets_no.png"));
}

bool ZEBCompteOperationDialog::CountTickets()
{
    std::vector<ZEBSynchroiOSTicket> tickets;
    ReadTickets(mGroup, tickets);
    mTicketCount = UInt32(tickets.size());
    return mTicketCount > 0;
}

bool ZEBCompteOperationDialog::SetTicketsPanelOpen(bool open)
{
    if (open == mPanelOpen)
        return open;
    SInt16 width = 0, height = 0;
    mDialog->GetSize(width, height);
    SInt16 targetW, targetH;
    if (!open) {
        mReopenWidth = width;
        mReopenHeight = height;
        targetW = mCollapsedWidth;
        targetH = mHeight;
    } else {
        targetW = mReopenWidth;
        targetH = mReopenHeight;
    }
    mDialog->SetSize(targetW, targetH);
    mDialog->SetItemRangeVisible(kPicture, kTicketBottom, open);
    MoveBottomItems(SInt16(targetH - height));
    mPanelOpen = open;
    return open;
}

void ZEBCompteOperationDialog::GrowPanelTo(SInt16 w, SInt16 h)
{
    const Rect screen = CPGetPlatform().mainScreenFrame();
    const SInt16 limit = CPRectWidth(screen) >= 1025 || CPRectWidth(screen) == 0 ? 360 : 400;
    const SInt16 H = std::min<SInt16>(std::max<SInt16>(h, 290), limit);
    const SInt16 W = SInt16(h > 0 ? SInt32(w) * H / h : w);
    Rect current{};
    mDialog->GetItemRect(kPicture, current);
    const SInt16 dw = SInt16(W - CPRectWidth(current));
    const SInt16 dh = SInt16(H - CPRectHeight(current));
    mDialog->ResizeItemBy(kPicture, dw, dh);
    mPicture->SetImageRect(Rect{0, 0, H, W});
    mDialog->ResizeItemBy(kTicketBottom, 0, dh);
    mDialog->ResizeBy(dw, dh);
    MoveBottomItems(dh);
    mDialog->Invalidate();
    mShowing = true;
    mGrowthW = SInt16(mGrowthW + dw);
    mGrowthH = SInt16(mGrowthH + dh);
}

bool ZEBCompteOperationDialog::LoadPictureFile(const std::string& path, SInt16& w, SInt16& h)
{
    SInt16 pw = 0, ph = 0;
    CPDialogItemPeer* peer = mDialog->GetCocoaItem(kPicture);
    if (!peer || !peer->setImageFile(path, pw, ph) || pw <= 0 || ph <= 0)
        return false;
    w = pw;   // the picture's own proportions
    h = ph;
    return true;
}

void ZEBCompteOperationDialog::ShowTicket(UInt32 n, bool playSound)
{
    if (n > mTicketCount || n > mTickets.size())
        return;
    SInt16 w = CPRectWidth(mPictureRect);
    SInt16 h = CPRectHeight(mPictureRect);
    if (n > 0) {
        mTicket = mTickets[n - 1];
        if (mTicket.hasPicture)
            LoadPictureFile(mTicket.picture, w, h);   // else the bundle picture stays
        else
            mPicture->LoadImage(PString::FromUTF8(mTicket.hasSound ? "tickets_sound.png" : "tickets_no.png"));
        if (mNew) {
            if (mTicket.date != 0)
                mDate->SetDate(mTicket.date);
            if (!mTicket.libelle.IsEmpty()) {
                mLabel->SetText(mTicket.libelle);
                mLabel->SelectText();
            }
        }
    } else {
        mPicture->LoadImage(PString::FromUTF8("tickets_no.png"));
    }
    GrowPanelTo(w, h);
    mCurrentTicket = n;
    if (playSound)
        PlayTicketSound();
}

void ZEBCompteOperationDialog::ShowAttachments(const ZEBOperationAttachments& attachments)
{
    SInt16 w = CPRectWidth(mPictureRect);
    SInt16 h = CPRectHeight(mPictureRect);
    if (!attachments.hasPicture || !LoadPictureFile(StringWithFileSpec(attachments.picture), w, h))
        mPicture->LoadImage(PString::FromUTF8(attachments.hasSound ? "tickets_sound.png" : "tickets_no.png"));
    GrowPanelTo(w, h);
}

void ZEBCompteOperationDialog::HideTicket()
{
    if (mGrowthW != 0 || mGrowthH != 0) {
        mDialog->ResizeItemBy(kPicture, SInt16(-mGrowthW), SInt16(-mGrowthH));
        mPicture->SetImageRect(Rect{0, 0, SInt16(CPRectHeight(mPictureRect)), SInt16(CPRectWidth(mPictureRect))});
        mPicture->LoadImage(PString::FromUTF8("tickets_no.png"));
        mDialog->ResizeItemBy(kTicketBottom, 0, SInt16(-mGrowthH));
        mDialog->ResizeBy(SInt16(-mGrowthW), SInt16(-mGrowthH));
        MoveBottomItems(SInt16(-mGrowthH));
    }
    mShowing = false;
    mGrowthW = mGrowthH = 0;
}

void ZEBCompteOperationDialog::PlayTicketSound()
{
    std::string sound;
    if (mNew) {
        if (mCurrentTicket != 0 && mTicket.hasSound)
            sound = mTicket.sound;
    } else if (mShowing && mAttachments.hasSound) {
        sound = StringWithFileSpec(mAttachments.sound);
    }
    if (sound.empty())
        return;
    if (!CPGetServices().PlaySoundFile(sound))
        CPBeep();
}

bool ZEBCompteOperationDialog::TicketHasSound() const
{
    return mCurrentTicket != 0 && mCurrentTicket <= mTicketCount && mTicket.hasSound;
}

void ZEBCompteOperationDialog::DeleteTicket(bool showAgain, bool playSound)
{
    if (mNew) {
        if (mCurrentTicket != 0)
            RemoveTicket(mGroup, mTicket);
        std::vector<ZEBSynchroiOSTicket> tickets;
        ReadTickets(mGroup, tickets);
        mTickets = tickets;
        mTicketCount = UInt32(mTickets.size());
        if (mCurrentTicket > mTicketCount)
            mCurrentTicket = mTicketCount;
        if (showAgain) {
            HideTicket();
            ShowTicket(mCurrentTicket, playSound);
        }
    } else if (mShowing) {
        // The caller learns from the attachments' flag that they went.
        mAttachments.Clear();
        HideTicket();
        SetTicketsPanelOpen(false);
        mShowing = false;
    }
}

void ZEBCompteOperationDialog::AttachShownTicket(ZEBOperationAttachments& attachments)
{
    if (mNew)
        attachments.any = false;
    if (mNew && mShowing && mCurrentTicket != 0) {
        // The copies wait in a folder of their own, private (removed with them once the
        // operation keeps them, ZEBDeleteAttachmentTempFiles).
        const std::string place = ZEBMakeTicketCopiesFolder();
        auto copy = [&](const std::string& from, bool& present, CPFileSpec& spec) {
            present = false;
            std::error_code e;
            const fs::file_status status = fs::symlink_status(from, e);
            if (place.empty() || e || !fs::is_regular_file(status))
                return;
            const fs::path to = fs::path(place) / fs::path(from).filename();
            if (!fs::copy_file(from, to, e) || e)
                return;
            fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, e);
            present = StringToFileSpec(to.string(), spec);
        };
        copy(mTicket.plist, attachments.hasNote, attachments.note);
        copy(mTicket.picture, attachments.hasPicture, attachments.picture);
        copy(mTicket.sound, attachments.hasSound, attachments.sound);
        attachments.any = attachments.hasPicture || attachments.hasSound;
        DeleteTicket(false, false);
    } else if (!mNew) {
        attachments = mAttachments;
        attachments.any = mShowing && mAttachments.any;
    }
}

// ---------------------------------------------------------------------------------------
// Run

void ZEBCompteOperationDialog::RefreshStates()
{
    CPDialog& d = *mDialog;
    const OpStatus status = Status();
    const bool fictive = mFictive->GetValue();
    PString amount;
    mAmount->GetText(amount);
    const bool locked = fictive || (status == 2 && mAbsAmount != 0 && !mNew) ||
                        (status == 2 && mNew && mAbsAmount != 0 && mAccount.GetAccountType() != 5);
    if (locked) {
        mAmountStatic->SetText(fictive ? ZEBEntryZeroText(mGroup) : amount);
        d.ShowItem(kAmountStatic);
        d.HideItem(kAmount);
    } else {
        d.HideItem(kAmountStatic);
        d.ShowItem(kAmount);
    }
    const PString zero = ZEBEntryZeroText(mGroup);
    const bool okEnabled = fictive || mSecurities ||
                           !(amount.IsEmpty() || CPEqualStrings(amount, PString::FromUTF8("0"), true) ||
                             CPEqualStrings(amount, zero, true));
    d.EnableControl(kOK, okEnabled);
    d.EnableControl(kSousOperation, okEnabled && mSousOpsAllowed);
    d.EnableControl(kPrevious, mNavigation);
    d.EnableControl(kNext, mNavigation);
    d.SetItemVisible(kReconciledTitle, status == 2);
    d.SetItemVisible(kEstimatedTitle, status != 2);
    d.EnableControl(kFictive, status != 2);
    mVirement->SetValue(mTarget != 0);
    mValueDate->SetNotEmpty(status == 2);
    if (mTicketCount > 0) {
        // Picture items: their handler has no state of its own, the native item greys.
        ZEBEnableItems(d, kTicketPrevious, kTicketPrevious, mCurrentTicket >= 2);
        ZEBEnableItems(d, kTicketNext, kTicketNext, mCurrentTicket < mTicketCount);
        ZEBEnableItems(d, kTicketSound, kTicketSound, TicketHasSound());
    }
}

bool ZEBCompteOperationDialog::CheckChequeNumberLeft(SInt16 item)
{
    if (mImported)
        return true;
    PString number;
    mCheque->GetText(number);
    int digits = 0;
    if (!IsDigitText(number, digits) || digits < 2)
        return true;
    UInt32 other = 0;
    if (!mAccount.FindOperationByChequeNumber(number, other, mOperationId))
        return true;
    if (item == kOK)
        return CPAskYesNoFromList(443, 18);
    CPAlertFromList(443, 19);
    return true;
}

bool ZEBCompteOperationDialog::AcceptPath(SInt16 item, Operation& op, bool& keepEditing, bool& enterSousOperations,
                                          CPResID& chosenPredefined, ZEBOperationAttachments& attachments,
                                          PString& text, PString& releveAtStart)
{
    const bool viaSousOps = item == kSousOperation || item == kPredefined || item == kPendingPredefined;
    const SInt16 side = Side();
    mValueDate->SetNotEmpty(Status() == 2);
    if (!mDialog->ValidateItems())
        return false;
    Operation result = op;
    PString number;
    mCheque->GetText(number);
    CopyText(number, result.noCheque, 7);
    PString releve;
    mReleve->GetText(releve);
    CopyText(releve, result.releve, 5);
    result.date = DateOfItem();
    result.datePointe = mValueDate->GetDate();
    result.fictive = mFictive->GetValue() ? 1 : 0;
    result.mode = CPResID(mMode->GetValue());
    result.mois = CPMonth(mMonth->GetValue());
    result.categorie = CPResID(mCategory->GetValue());
    result.status = Status();
    result.virementId = mTarget;
    if (mTarget == 0)
        result.virementKey = 0;
    result.affectation = CPResID(mAffectation->GetValue());
    result.tva = mTva;

    PString amountText;
    mAmount->GetText(amountText);
    ZEBOperationFunctions functions(mAccount, result);
    double amount = 0;
    if (!result.fictive) {
        SInt16 code = 0, position = 0, length = 0;
        if (!CPEvaluateExpression(amountText, &functions, amount, code, position, length)) {
            mAmount->SelectText();
            mAmount->SetSelection(SInt16(position - 1), SInt16(position - 1 + length));
            // What is wrong, in the words of the field: the text typed, then what the
            // evaluator found and where.
            PString message = PString::FromUTF8("Montant incorrect : \u00AB ");
            message += amountText;
            message += PString::FromUTF8(" \u00BB ");
            message += CPEvaluationErrorText(amountText, code, position, length);
            CPAlert(message);
            return false;
        }
        // An amount that comes to nothing ("-0", "5-5") is a null operation only when
        // "Op. nulle" says so, as OK asks of a zero typed.
        if (!mSecurities && CPRoundToDecimals(ZEBEntryDecimals(mGroup), amount) == 0) {
            mAmount->SelectText();
            PString message = PString::FromUTF8("Montant incorrect : \u00AB ");
            message += amountText;
            message += PString::FromUTF8(" \u00BB ");
            message += PString(kZeroValueList, kZeroValueItem);
            CPAlert(message);
            return false;
        }
        if (side == 0)
            amount = -amount;
    }
    result.montant = amount;
    if (chosenPredefined != 0)
        text = amountText;
    double origin = 0;
    DeviseCode currency = 0;
    if (ZEBEntryParseAmountText(mGroup, amountText, origin, currency)) {
        result.montantOrigine = side == 0 ? -origin : origin;
        result.deviseOrigine = currency;
        if (currency == mAccount.GetCurrency())
            result.montant = result.montantOrigine;
    } else {
        result.montantOrigine = 0;
        result.deviseOrigine = 0;
    }

    // Cheque books: the number moves its book on, or restarts it on the user's word.
    if (mChequier != 0 && number.GetLength() > 0) {
        if (mAccount.IsChequeNumberOfChequier(mChequier, number))
            mAccount.UseChequeNumber(mChequier, number, false);
        else if (result.status != 0 && CPAskYesNoFromList(353, 92))
            mAccount.RestartChequier(mChequier, number);
    }

    ZEBCompteListPrefs prefs;
    mAccount.GetListPrefs(prefs);
    CPDate last = 0;
    if (prefs.controleDatePointage && result.status != 2 && mAccount.GetLastReconciledDate(last) && last != 0 &&
        Operation::EffectiveDate(result) <= last && CPAskYesNoFromList(353, 93))
        result.datePointe = last + 86400;

    if (mSecurities) {
        result.isATitre = 1;
        result.titre = mTitre;
        result.quantity = side == 0 ? -mQuantity : mQuantity;
    }
    PString label;
    mLabel->GetText(label);
    ZEBOperationVariables variables(mAccount, result);
    CPExpandVariables(label.Data(), true, &variables);
    CopyText(label, result.libelle, 99);

    const SInt16 decimals = ZEBEntryDecimals(mGroup);
    result.montant = CPRoundToDecimals(decimals, result.montant);
    result.montantOrigine = CPRoundToDecimals(decimals, result.montantOrigine);
    result.montantTva = CPRoundToDecimals(decimals, result.montantTva);

    if (result.status == 2 && releve.GetLength() > 0 && !CPEqualStringsOptions(releve, releveAtStart, false, false)) {
        CopyText(releve, prefs.pointageReleve, 5);
        mAccount.SetListPrefs(prefs);
    }
    keepEditing = viaSousOps;
    enterSousOperations = item == kSousOperation;
    if (mWantTickets && !viaSousOps)
        AttachShownTicket(attachments);
    op = result;
    return true;
}

bool ZEBCompteOperationDialog::HandlePredefined(ResID id, Operation& op, bool& finished, bool& accepted,
                                                bool& keepEditing, bool& enterSousOperations,
                                                CPResID& chosenPredefined, ZEBOperationAttachments& attachments,
                                                PString& text, PString& releveAtStart)
{
    finished = false;
    OpPredefinie record;
    if (id == 0 || !mAccount.GetOpPreds()->SafeRead(id, &record, sizeof(record)))
        return false;
    // Every predefined operation of the set owns a list id: it has sub-operations only
    // when that list holds some.
    CPIdArray sousOps;
    const bool hasSousOps = mSousOpsAllowed && record.sousOpsID != 0 &&
                            mAccount.GetPredSousOps(record.sousOpsID, sousOps) && sousOps.GetCount() > 0;
    if (!ApplyOpPredefinie(record, hasSousOps))
        return false;
    if (hasSousOps && CPAskYesNoFromList(353, 6)) {
        chosenPredefined = id;
        if (AcceptPath(kPredefined, op, keepEditing, enterSousOperations, chosenPredefined, attachments, text,
                       releveAtStart)) {
            finished = true;
            accepted = true;
        }
    }
    mLabel->SetCompletion(false, false);
    Operation saved = op;
    mLabel->SetSavedOperation(saved);
    return true;
}

bool ZEBCompteOperationDialog::Run(ZEBEntryMode mode, UInt32 operationId, Operation& op, bool& keepEditing,
                                   bool& enterSousOperations, CPResID& predefinedId,
                                   ZEBOperationAttachments& attachments, UInt8 option,
                                   CPArray_T<ZEBTVAMultipleItem>& vatLines, PString& text, SInt16* navigation)
{
    (void)vatLines;   // this dialog edits no VAT line
    CPDialog& d = *mDialog;
    ZEBCompteListPrefs prefs;
    mAccount.GetListPrefs(prefs);

    // Providers and the Dico button of this run.
    Operation current = op;
    ZEBOperationVariables opVariables(mAccount, current);
    ZEBDicoVariables dico(mAccount, &opVariables);
    PString dicoName;
    ZEBVariablesButtonItem dicoButton(d, kDico, kLabel, dico, *mAccount.GetDico(), dicoName, *mPosition);

    mNew = mode != ZEBEntryMode::kModify;
    mDuplicate = mode == ZEBEntryMode::kDuplicate;
    mImported = (option & kZEBEntryImported) != 0;
    mSecurities = op.isATitre != 0;
    mTitre = op.titre;
    mQuantity = std::fabs(op.quantity);
    mMonthTouched = !mNew && op.date != 0 && op.mois != CPGetMonth(op.date);
    mSousOpsAllowed = keepEditing;
    mNavigation = navigation != nullptr;
    mOperationId = operationId;
    CPResID pendingPredefined = predefinedId;
    CPResID chosenPredefined = 0;
    predefinedId = 0;
    keepEditing = false;
    enterSousOperations = false;

    mSaisieHT->SetValue(false);
    HideBlocksOnce();
    if (mSecurities) {
        op.tva = 0;
        op.montantTva = 0;
    }
    if (mNew) {
        const UInt8 type = mAccount.GetAccountType();
        if (type == 5) {
            op.status = 2;
            if (op.datePointe == 0)
                op.datePointe = op.date;
        } else if (type == 7) {
            const MontantSet balances = mAccount.GetStatusTotals();
            if (std::fabs(balances.pointe) >= kTiny) {
                op.status = 2;
                op.montant = -balances.pointe;
                if (op.datePointe == 0)
                    op.datePointe = op.date;
            } else if (std::fabs(balances.engage) >= kTiny) {
                op.status = 1;
                op.montant = -balances.engage;
            } else if (std::fabs(balances.prevu) >= kTiny) {
                op.status = 0;
                op.montant = -balances.prevu;
            }
        }
    }
    PString releveAtStart(op.releve);
    SetOperation(op, false, false, &text);
    if (prefs.saisieRapide && mNew && (op.libelle[0] == 0 || mImported)) {
        mLabel->SetCompletion(true, !mImported);
    } else {
        mLabel->SetCompletion(false, false);
    }
    mLabel->SetSavedOperation(op);

    CountTickets();
    if (mNew) {
        const bool open = SetTicketsPanelOpen(mWantTickets && mTicketCount > 0);
        if (open && !mShowing && mCurrentTicket != 0)
            ShowTicket(mCurrentTicket, true);
    } else {
        mAttachments = attachments;
        const bool open = SetTicketsPanelOpen(attachments.any);
        if (open) {
            HideTicket();
            ShowAttachments(attachments);
        } else {
            HideTicket();
        }
    }

    // Shown in its states already: the securities chooser comes over it at once.
    RefreshStates();
    d.Show();
    if (mSecurities && mTitre == 0) {
        ResID titre = 0;
        if (!ZEBChooseTitre(mAccount, titre, *mPosition))
            return false;
        mTitre = titre;
        if (!AskQuantity())
            SetQuantity(1);
        mLabel->SelectText();
    }

    SInt16 previous = 0;
    for (;;) {
        RefreshStates();
        const SInt16 item = pendingPredefined != 0 ? SInt16(kPendingPredefined) : d.WaitForAction();
        if (CPDebugLogEnabled())
            CPDebugLog("GetDialogItem : " + std::to_string(item) + ", previous item " + std::to_string(previous));
        const SInt16 before = previous;
        previous = item;

        if (before != kCheque && item == kCheque) {
            mMode->SetDirty(false);
            ModeChanged(ResID(mMode->GetValue()), true);
        }
        if (before == kCheque && item != kCheque && item != kCancel) {
            if (!CheckChequeNumberLeft(item))
                continue;
        }
        if (before == kDate && item != kDate && item != kCancel) {
            PString dateText;
            mDate->GetText(dateText);
            if (prefs.dateParDefautPassee) {
                const CPDate date = mDate->GetDate();
                if (dateText.IsEmpty() || date > CPGetCurrentDate()) {
                    const CPDate past = mDate->GetDate(true);
                    if (past != 0)
                        mDate->SetDate(past);
                }
            }
            PString message;
            if (!mDate->Validate(message)) {
                CPAlert(message);
                mDate->SelectText();
                previous = kDate;
                continue;
            }
            const CPDate date = mDate->GetDate();
            mDate->SetDate(date);
            UpdateValueDate(date);
            UpdateMonth(date);
        }
        if ((before == kLabel && item != kLabel) || (item == kLabel && before >= 10))
            mLabel->SetCompletion(false, false);
        // A key typed in a combo changes its entry without reporting it: the turn
        // notices the change.
        if (item != kStatus && item != kStatusArrow && Status() != mLastStatus)
            StatusChanged(Status());
        if (!mSecurities && item != kSide && item != kSideArrow && Side() != mLastSide)
            SideChanged(Side());
        if (item != kMode && item != kModeArrow && ResID(mMode->GetValue()) != mLastMode)
            ModeChanged(ResID(mMode->GetValue()), true);

        switch (item) {
        case kOK:
        case kSousOperation:
        case kPrevious:
        case kNext: {
            if (item == kPrevious || item == kNext) {
                if (navigation)
                    *navigation = item == kPrevious ? -1 : 1;
            }
            if (AcceptPath(item, op, keepEditing, enterSousOperations, chosenPredefined, attachments, text,
                           releveAtStart)) {
                predefinedId = chosenPredefined;
                return true;
            }
            break;
        }
        case kCancel:
            keepEditing = false;
            enterSousOperations = false;
            if (d.HandleItemHit(item))
                return false;
            break;
        case kDico: {
            PString selected;
            if (CPDialogItemPeer* peer = d.GetCocoaItem(kLabel))
                peer->selectedText(selected);
            dicoName = selected;
            dicoButton.HandleMouseDown();
            break;
        }
        case kSide:
        case kSideArrow:
            d.HandleItemHit(item);
            if (mSecurities)
                SetQuantity(Side() == 1 ? mQuantity : -mQuantity);
            else
                SideChanged(Side());
            break;
        case kQuantity:
            AskQuantity();
            d.HandleItemHit(item);
            break;
        case kFictive:
            mAmount->SetText(ZEBEntryZeroText(mGroup));
            d.HandleItemHit(item);
            break;
        case kMode:
        case kModeArrow:
            d.HandleItemHit(item);
            ModeChanged(ResID(mMode->GetValue()), true);
            break;
        case kVirement: {
            d.HandleItemHit(item);
            if (mVirement->GetValue()) {
                ResID target = 0;
                Str255 prompt = {};
                mAccount.GetTargets()->GetPluralName(prompt);
                if (mAccount.GetTargets()->ChooseRecord(prompt, target, false) && target != 0)
                    mTarget = target;
            } else {
                mTarget = 0;
            }
            UpdateTitle();
            break;
        }
        case kStatus:
        case kStatusArrow:
            d.HandleItemHit(item);
            StatusChanged(Status());
            break;
        case kMonth:
        case kMonthArrow:
            d.HandleItemHit(item);
            if (CPMonth(mMonth->GetValue()) != mLastMonth)
                mMonthTouched = true;
            break;
        case kPredefined:
        case kPendingPredefined: {
            ResID id = 0;
            if (item == kPendingPredefined) {
                id = pendingPredefined;
                pendingPredefined = 0;
            } else {
                if (mPredefined->GetEntries().RecordCount() == 0)
                    break;
                d.HandleItemHit(item);
                id = ResID(mPredefined->GetValue());
                mPredefined->SetValue(0);
            }
            bool finished = false, accepted = false;
            HandlePredefined(id, op, finished, accepted, keepEditing, enterSousOperations, chosenPredefined,
                             attachments, text, releveAtStart);
            if (finished && accepted) {
                predefinedId = chosenPredefined;
                return true;
            }
            break;
        }
        case kTicketPrevious:
            if (mCurrentTicket > 1) {
                HideTicket();
                ShowTicket(mCurrentTicket - 1, true);
            } else {
                HideTicket();
                mCurrentTicket = 0;
            }
            break;
        case kTicketNext:
            if (mCurrentTicket < mTicketCount) {
                HideTicket();
                ShowTicket(mCurrentTicket + 1, true);
            }
            break;
        case kTicketSound:
            PlayTicketSound();
            break;
        case kTicketTrash:
            if (mShowing)
                DeleteTicket(true, true);
            else
                CPBeep();
            break;
        default:
            if (d.HandleItemHit(item))
                return false;
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------

bool ZEBChooseTitre(ZEBCompte& account, ResID& outId, SInt32& position)
{
    // An account without the security bought offers to create it here.
    return ZEBChooseEntryRecord(account.GetTitres(), outId, position, true);
}

bool ZEBChooseOpPredefinie(ZEBCompte& account, ResID& outId, SInt32& position)
{
    return ZEBChooseEntryRecord(account.GetOpPreds(), outId, position);
}
