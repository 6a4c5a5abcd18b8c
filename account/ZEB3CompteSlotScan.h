// The opening's check of a 'CPT3' records area: every slot's head, the live operations'
// totals and sides, in one pass over the bytes. Pure computation: it may run on any
// thread.
#pragma once

#include <vector>

#include "core/CPTypes.h"
#include "records/Montant.h"

class CPDialDialog;

struct ZEB3SlotScan {
    struct Side {
        double amount;
        ResID mode;
        UInt8 status;
    };
    MontantSet totals;
    UInt32 live = 0;
    UInt32 highestNumber = 0;
    UInt32 end = 0;            // where the records stop
    bool endRecord = false;
    bool cutShort = false;     // an interrupted write left a slot incomplete
    // Slots whose head is not a record's (ids are offsets, so the slots after them keep
    // their places).
    std::vector<UInt32> broken;
    UInt32 wholeEnd = 0;       // the end of the last slot whose head is a record's
    // The live operations' sides summed in file order, and the committed ones with a mode
    // (which may be deferred card payments), in file order.
    ExtMontant allSides;
    ExtMontant reconciledSides;
    std::vector<Side> sides;
    // The live operations that move a security, in file order.
    struct Security {
        double quantity;
        double amount;
        ResID titre;
        UInt8 status;
    };
    std::vector<Security> securities;
    // What the schedule's walk reads of every live operation, in file order, from the
    // slot's lines the check reads anyway.
    struct Live {
        double amount;
        UInt32 number;
        CPDate date;
        CPDate valued;
        UInt32 slotAndStatus;   // the slot's index in the area, then the status in the low byte
        UInt32 Place() const { return (slotAndStatus >> 8) * 256; }
        UInt8 Status() const { return UInt8(slotAndStatus); }
    };
    std::vector<Live> operations;
    void AddSide(double amount, ResID mode, UInt8 status);
};

// The check over size bytes of area; progress, when given, is told each new percentage.
void ZEB3ScanSlots(const unsigned char* area, UInt32 size, ZEB3SlotScan& out, CPDialDialog* progress);
