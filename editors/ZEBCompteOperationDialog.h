// The operation dialog (1201): a new operation, a duplicate or a modification, with the
// dependent fields (mode to cheque book, number and transfer; date to month and value
// date; status to value date and statement; quantity to amount and title), predefined
// operations, label completion and the receipt tickets panel at its right. It writes
// the operation record it is given only on the accept path; in the account it only
// moves cheque books and deletes the receipt tickets it attached.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "account/actions/ZEBOperationAttachments.h"
#include "account/actions/ZEBOperationEntry.h"
#include "dialogs/CPDialog.h"
#include "sync/ZEBSynchroiOSTickets.h"

class CPDialogCheckBox;
class CPDialogDateTextItem;
class CPDialogImageItem;
class CPDialogStaticTextItem;
class CPDialogTextItem;
class CPMonthsComboItem;
class CPResourceSetComboItem;
class CPResourceSetPopUpItem;
class ZEBDepRecComboItem;
class ZEBOpLibelleTextItem;
class ZEBOpStatusComboItem;
struct OpPredefinie;

class ZEBCompteOperationDialog : public ZEBOperationEntry {
public:
    ZEBCompteOperationDialog(ZEBCompteGroup* group, ZEBCompte& account, bool wantTickets, SInt32* position = nullptr);
    ~ZEBCompteOperationDialog() override;

    bool Run(ZEBEntryMode mode, UInt32 operationId, Operation& op, bool& keepEditing, bool& enterSousOperations,
             CPResID& predefinedId, ZEBOperationAttachments& attachments, UInt8 option,
             CPArray_T<ZEBTVAMultipleItem>& vatLines, PString& text, SInt16* navigation) override;

    // Fills the items from the operation (from completion: date and month stay, and in an
    // imported run the side, amount and states too). amountText, when not empty,
    // replaces the amount shown.
    void SetOperation(const Operation& op, bool fromCompletion, bool selectPiece, const PString* amountText);
    void UpdateTitle(const PString* text = nullptr);
    void UpdateValueDate(CPDate date);
    void FillChequeNumber();
    void UpdateMonth(CPDate date);
    bool AskQuantity();
    void SetQuantity(double quantity);
    void SideChanged(SInt16 side);
    void ModeChanged(ResID mode, bool fill);
    void StatusChanged(OpStatus status);
    // False when the amount prompt was cancelled.
    bool ApplyOpPredefinie(const OpPredefinie& record, bool askAmountNow);

    // The receipt tickets panel.
    void LoadTickets();
    bool CountTickets();
    bool SetTicketsPanelOpen(bool open);
    void ShowTicket(UInt32 n, bool playSound);
    void ShowAttachments(const ZEBOperationAttachments& attachments);
    void HideTicket();
    void PlayTicketSound();
    void DeleteTicket(bool showAgain, bool playSound);
    bool TicketHasSound() const;

    CPDialog& GetDialog() { return *mDialog; }
    bool IsPanelOpen() const { return mPanelOpen; }
    bool IsShowingTicket() const { return mShowing; }
    UInt32 GetTicketCount() const { return mTicketCount; }
    UInt32 GetCurrentTicket() const { return mCurrentTicket; }

private:
    void HideBlocksOnce();
    SInt16 Side();
    OpStatus Status();
    CPDate DateOfItem();
    void SelectAfterFill(bool selectPiece);
    void RefreshStates();
    bool CheckChequeNumberLeft(SInt16 item);
    bool AcceptPath(SInt16 item, Operation& op, bool& keepEditing, bool& enterSousOperations,
                    CPResID& chosenPredefined, ZEBOperationAttachments& attachments, PString& text,
                    PString& releveAtStart);
    bool HandlePredefined(ResID id, Operation& op, bool& finished, bool& accepted, bool& keepEditing,
                          bool& enterSousOperations, CPResID& chosenPredefined, ZEBOperationAttachments& attachments,
                          PString& text, PString& releveAtStart);
    void MoveBottomItems(SInt16 dv);
    // The picture of (w, h) fills the panel, 290 to 360 high (400 on a narrow screen).
    void GrowPanelTo(SInt16 w, SInt16 h);
    // Item 59 shows the picture file; false, the picture shown before kept, when it does
    // not load. (w, h) becomes its size.
    bool LoadPictureFile(const std::string& path, SInt16& w, SInt16& h);
    void AttachShownTicket(ZEBOperationAttachments& attachments);

    ZEBCompteGroup* mGroup;
    ZEBCompte& mAccount;
    bool mWantTickets;
    SInt32 mOwnPosition = -1;
    SInt32* mPosition;
    std::unique_ptr<CPDialog> mDialog;
    std::unique_ptr<CPDialogTextItem> mPiece;
    std::unique_ptr<ZEBOpLibelleTextItem> mLabel;
    std::unique_ptr<CPDialogDateTextItem> mDate;
    std::unique_ptr<ZEBDepRecComboItem> mSide;
    std::unique_ptr<CPDialogTextItem> mAmount;
    std::unique_ptr<CPDialogStaticTextItem> mAmountStatic;
    std::unique_ptr<CPDialogCheckBox> mFictive;
    std::unique_ptr<CPDialogCheckBox> mSaisieHT;
    std::unique_ptr<CPResourceSetComboItem> mMode;
    std::unique_ptr<CPDialogTextItem> mCheque;
    std::unique_ptr<CPDialogCheckBox> mVirement;
    std::unique_ptr<ZEBOpStatusComboItem> mStatus;
    std::unique_ptr<CPResourceSetComboItem> mCategory;
    std::unique_ptr<CPMonthsComboItem> mMonth;
    std::unique_ptr<CPResourceSetComboItem> mAffectation;
    std::unique_ptr<CPDialogDateTextItem> mValueDate;
    std::unique_ptr<CPDialogTextItem> mReleve;
    std::unique_ptr<CPResourceSetPopUpItem> mPredefined;
    std::unique_ptr<CPDialogImageItem> mPicture;
    std::vector<std::unique_ptr<CPDialogImageItem>> mStrip;

    // Run flags and remembered values.
    bool mNew = false, mDuplicate = false, mImported = false;
    bool mBlocksHidden = false;
    ResID mLastMode = 0;
    SInt16 mLastSide = 2;
    UInt8 mLastStatus = 255;
    CPMonth mLastMonth = 0;
    CPResID mTva = 0;
    double mAbsAmount = 0;
    ResID mChequier = 0;
    ResID mTarget = 0;
    bool mSecurities = false;
    ResID mTitre = 0;
    double mQuantity = 0;
    bool mMonthTouched = false;
    bool mModeRefill = false;
    bool mSousOpsAllowed = true;
    bool mNavigation = false;
    PString mTitle;

    // Receipt tickets panel.
    bool mPanelOpen = true;
    SInt16 mWidth = 0, mHeight = 0, mCollapsedWidth = 0;
    SInt16 mReopenWidth = 0, mReopenHeight = 0;
    Rect mPictureRect{0, 0, 0, 0};
    std::vector<ZEBSynchroiOSTicket> mTickets;
    UInt32 mTicketCount = 0;
    UInt32 mCurrentTicket = 0;
    ZEBSynchroiOSTicket mTicket;
    bool mShowing = false;
    SInt16 mGrowthW = 0, mGrowthH = 0;
    UInt32 mOperationId = 0;
    ZEBOperationAttachments mAttachments;
};

// The account's securities (predefined operations) to choose from, the set's own name
// as the prompt; true with the chosen id.
bool ZEBChooseTitre(ZEBCompte& account, ResID& outId, SInt32& position);
bool ZEBChooseOpPredefinie(ZEBCompte& account, ResID& outId, SInt32& position);
