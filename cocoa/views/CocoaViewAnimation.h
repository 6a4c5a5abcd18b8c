// CocoaViewAnimation: the form animation on Qt. Every view added gets a geometry
// animation (QPropertyAnimation) and, for a fade, an opacity one over a
// QGraphicsOpacityEffect, all in one parallel group that deletes itself when done; a
// faded-out view is hidden at the end, and the effects are removed.
#pragma once

#include <vector>

#include "ui/CPPlatform.h"

class CocoaViewAnimation : public CPViewAnimationPeer {
public:
    void addView(const CPViewAnimationEntry& entry) override;
    void startAnimation() override;

    // Milliseconds of every animation (200; tests set 0).
    static void SetDuration(int milliseconds);
    static int Duration();

private:
    std::vector<CPViewAnimationEntry> mEntries;
};
