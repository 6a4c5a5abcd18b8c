// The group's remembered dialog positions ('DPOS'): four positions held in memory for
// the whole run, read when a group opens and written with its preference records.
#pragma once

#include "core/CPRect.h"
#include "storage/CPResourceSet_T.h"

// Record ids of the four positions.
constexpr ResID kDialogPosOperations = 2010;      // dialogs acting on several operations
constexpr ResID kDialogPosSousOperations = 2011;
constexpr ResID kDialogPosEnumerations = 2012;    // entry and edit dialogs, choose dialogs
constexpr ResID kDialogPosPreferences = 2013;

class ZEBDialogPosSet : public CPResourceSet_T<CPPoint> {
public:
    static constexpr OSType kType = 'DPOS';

    explicit ZEBDialogPosSet(CPResourceStorage* storage) : CPResourceSet_T(storage, kType) {}
    ~ZEBDialogPosSet() override;

    void RecordToFormat(ResID, CPPoint& record, const CPDataEncoding& context) override;
    void RecordFromFormat(ResID, CPPoint& record, const CPDataEncoding& context) override;

    // Reads the four records into the remembered positions; a missing record leaves
    // its position as it was.
    void ReadPositions();
    // Writes the four remembered positions, in the order 2012, 2013, 2010, 2011.
    void WritePositions();

    // The dialog service's packed form: horizontal in the high half, vertical in the
    // low half; -1 in both halves is a centred dialog.
    static SInt32 PackPosition(const CPPoint& p);
    static CPPoint UnpackPosition(SInt32 packed);
    static constexpr SInt32 kCentred = -1;

    // The remembered positions (packed), by record id; 0 for an unknown id.
    static SInt32 GetPosition(ResID id);
    static void SetPosition(ResID id, SInt32 packed);
    // Every position centred again, as at the start of a run.
    static void ResetPositions();
};
