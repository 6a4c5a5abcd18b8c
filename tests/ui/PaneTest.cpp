#include <gtest/gtest.h>

#include "core/streams/CPHandleStream.h"
#include "core/CPMemory.h"
#include "core/CPServices.h"
#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/CPDroppable.h"
#include "ui/views/CPView.h"

namespace {

FakeNativeView* NativeOf(CPPane& pane)
{
    return static_cast<FakeNativeView*>(pane.GetView());
}

// A view that records the later click kinds.
class TrackingView : public CPView {
public:
    using CPView::CPView;
    std::vector<std::string> events;
    bool HandleClick(CPGraphicEnv&, Point where, SInt16 button, SInt16 clicks, UInt32) override
    {
        events.push_back("click " + std::to_string(where.h) + "," + std::to_string(where.v) + " " +
                         std::to_string(button) + " " + std::to_string(clicks));
        return true;
    }
    bool HandleClickKind(CPGraphicEnv&, Point where, SInt16 kind, UInt32 modifiers) override
    {
        events.push_back("kind " + std::to_string(kind) + " " + std::to_string(where.h) + "," +
                         std::to_string(where.v) + " " + std::to_string(modifiers));
        return true;
    }
    void HandleMouseDragged(CPGraphicEnv&, Point where, UInt32) override
    {
        events.push_back("dragged " + std::to_string(where.h) + "," + std::to_string(where.v));
    }
    void HandleMouseUp(CPGraphicEnv&, Point where, UInt32) override
    {
        events.push_back("up " + std::to_string(where.h) + "," + std::to_string(where.v));
    }
};

} // namespace

TEST(Pane, GeometryOfAPane120By30At10And40)
{
    FakePlatform platform;
    CPContainerView container(nullptr, nullptr, 1, 0, 0, 300, 200, 0);
    CPView pane(nullptr, &container, 2, 10, 40, 120, 30, 0);
    Rect r;
    pane.GetBounds(r);
    EXPECT_EQ(r, (Rect{0, 0, 30, 120}));
    pane.GetFrame(r);
    EXPECT_EQ(r, (Rect{40, 10, 70, 130}));
    EXPECT_EQ(pane.GetWidth(), 120);
    EXPECT_EQ(pane.GetHeight(), 30);
    SInt16 h = 0, v = 0, w = 0, ht = 0;
    pane.GetPosition(h, v);
    pane.GetSize(w, ht);
    EXPECT_EQ(std::make_pair(h, v), std::make_pair(SInt16(10), SInt16(40)));
    EXPECT_EQ(std::make_pair(w, ht), std::make_pair(SInt16(120), SInt16(30)));

    pane.SetFrame(Rect{5, 6, 25, 106}, false);
    pane.GetFrame(r);
    EXPECT_EQ(r, (Rect{5, 6, 25, 106}));   // at (6, 5), 100 x 20
    EXPECT_EQ(pane.GetWidth(), 100);
    EXPECT_EQ(pane.GetHeight(), 20);

    // Positions saturate at 32767.
    pane.MoveTo(40000, -40000, false);
    pane.GetPosition(h, v);
    EXPECT_EQ(h, 32767);
    EXPECT_EQ(v, -32768);
    container.RemovePane(&pane);
}

TEST(Pane, InvalidationMarksNothingWhilePrinting)
{
    FakePlatform platform;
    CPView pane(nullptr, nullptr, 1, 0, 0, 100, 50, 0);
    RecordingGraphicEnv printEnv;
    FakeNativeView* native = NativeOf(pane);

    pane.BeginPrint(printEnv);
    EXPECT_TRUE(pane.IsPrinting());
    EXPECT_EQ(pane.GetPrintEnv(), &printEnv);
    pane.Invalidate();
    pane.InvalidateRect(Rect{1, 2, 3, 4});
    EXPECT_EQ(native->needsDisplay, 0);
    EXPECT_TRUE(native->needsDisplayRects.empty());
    pane.EndPrint();
    EXPECT_EQ(pane.GetPrintEnv(), nullptr);

    pane.Invalidate();
    pane.InvalidateRect(Rect{1, 2, 3, 4});
    EXPECT_EQ(native->needsDisplay, 1);
    ASSERT_EQ(native->needsDisplayRects.size(), 1u);
    EXPECT_EQ(native->needsDisplayRects[0], (Rect{1, 2, 3, 4}));
}

TEST(Pane, UseColorsAsksThePrintEnvironmentWhilePrinting)
{
    FakePlatform platform;
    CPView pane(nullptr, nullptr, 1, 0, 0, 100, 50, 0);
    RecordingGraphicEnv screen, print;
    screen.color = false;
    EXPECT_FALSE(pane.UseColors(screen));
    screen.color = true;
    EXPECT_TRUE(pane.UseColors(screen));
    print.dark = false;
    pane.BeginPrint(print);
    EXPECT_FALSE(pane.UseColors(screen));
    print.dark = true;
    EXPECT_TRUE(pane.UseColors(screen));
    pane.EndPrint();
}

TEST(Pane, ClickKinds)
{
    FakePlatform platform;
    CPView pane(nullptr, nullptr, 1, 0, 0, 100, 50, 0);
    RecordingGraphicEnv env;
    struct Case {
        SInt16 eventKind, clicks;
        UInt32 modifiers;
        SInt16 kind;
    } cases[] = {
        {2, 1, 0, 2},                  // right button
        {2, 2, kCPControlKey, 2},
        {1, 1, kCPControlKey, 2},      // left with control
        {1, 1, 0, 1},
        {1, 1, kCPCmdKey | kCPShiftKey, 1},
        {1, 2, 0, 5},
        {1, 2, kCPControlKey, 5},      // a double click wins over control
        {1, 3, 0, 5},
        {0, 1, 0, 0},
        {3, 1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pane.GetClickKind(env, c.eventKind, c.clicks, c.modifiers), c.kind)
            << c.eventKind << " " << c.clicks << " " << c.modifiers;
}

TEST(Pane, DragAndHoldAreReportedFromPressMoveAndRelease)
{
    FakePlatform platform;
    TrackingView view(nullptr, nullptr, 1, 0, 0, 200, 50, 0);
    FakePanePeer* peer = platform.PeerOf(&view);
    RecordingGraphicEnv env;

    // Moved 3 pixels with the button down: kind 4 once, then the moves and the release.
    peer->SendPress(env, Point{10, 20}, 1, kCPShiftKey, 100);
    peer->SendDragged(env, Point{11, 21});    // 1 pixel: nothing
    peer->SendTicks(env, 120);                // 20 ticks: nothing
    peer->SendDragged(env, Point{10, 23});    // 3 pixels across
    peer->SendDragged(env, Point{10, 30});
    peer->SendTicks(env, 200);                // already a drag: no hold
    peer->SendRelease(env, Point{12, 40});
    EXPECT_EQ(view.events, (std::vector<std::string>{"click 20,10 1 1", "kind 4 23,10 512", "dragged 30,10",
                                                      "up 40,12"}));

    // Held 60 ticks without moving: kind 3 at the press point; no drag afterwards.
    view.events.clear();
    peer->SendPress(env, Point{5, 5}, 1, 0, 1000);
    peer->SendTicks(env, 1059);
    peer->SendTicks(env, 1060);
    peer->SendTicks(env, 1100);
    peer->SendDragged(env, Point{5, 50});
    peer->SendRelease(env, Point{5, 50});
    EXPECT_EQ(view.events, (std::vector<std::string>{"click 5,5 1 1", "kind 3 5,5 0", "dragged 50,5", "up 50,5"}));

    // A quick click: only the press and the release.
    view.events.clear();
    peer->SendPress(env, Point{5, 5}, 1, 0, 2000);
    peer->SendDragged(env, Point{6, 7});
    peer->SendRelease(env, Point{6, 7});
    peer->SendDragged(env, Point{30, 30});    // button up: nothing
    peer->SendTicks(env, 3000);
    EXPECT_EQ(view.events, (std::vector<std::string>{"click 5,5 1 1", "up 7,6"}));
}

TEST(Pane, ShowHideAndAutoresizeRoundTrip)
{
    FakePlatform platform;
    CPView pane(nullptr, nullptr, 1, 0, 0, 100, 50, 0);
    pane.SetVisible(false);
    EXPECT_FALSE(pane.IsVisible());
    pane.Show();
    EXPECT_TRUE(pane.IsVisible());
    pane.SetAutoresize(48 | 0x40);
    EXPECT_EQ(pane.GetAutoresize(), 48u);
    EXPECT_EQ(NativeOf(pane)->autoresizingMask(), kCPViewWidthSizable | kCPViewHeightSizable);
}

TEST(Pane, FocusIsTheFirstResponder)
{
    FakePlatform platform;
    CPView pane(nullptr, nullptr, 1, 0, 0, 100, 50, 0);
    pane.SetFocus();   // the flag alone does not make a pane focused
    EXPECT_FALSE(pane.HasFocus());
    NativeOf(pane)->firstResponder = true;
    EXPECT_TRUE(pane.IsFirstResponder());
    EXPECT_TRUE(pane.HasFocus());

    CPFocusHandler plain;
    EXPECT_FALSE(plain.HasFocus());
    plain.SetFocus();
    EXPECT_TRUE(plain.HasFocus());
    plain.KillFocus();
    EXPECT_FALSE(plain.HasFocus());
    EXPECT_FALSE(plain.HandleKey(12, 0));   // the platform handles it
}

TEST(Pane, CaptureKeepsOneImageTheNewer)
{
    FakePlatform platform;
    CPView pane(nullptr, nullptr, 1, 0, 0, 100, 50, 0);
    EXPECT_TRUE(pane.CaptureImage());
    EXPECT_TRUE(pane.CaptureImage());
    auto* image = static_cast<FakeNativeImage*>(pane.GetCapturedImage());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->number, 2);
    EXPECT_EQ(image->width(), 100);
    EXPECT_EQ(image->height(), 50);
    NativeOf(pane)->captureFails = true;
    EXPECT_FALSE(pane.CaptureImage());
    EXPECT_EQ(pane.GetCapturedImage(), nullptr);
    pane.ReleaseCapturedImage();
}

TEST(Pane, BaseQueriesAnswerNothingWithTheBounds)
{
    FakePlatform platform;
    CPView pane(nullptr, nullptr, 1, 0, 0, 100, 50, 0);
    SInt32 value = 77;
    Rect area{0, 0, 0, 0};
    EXPECT_FALSE(pane.GetPointInfo(Point{1, 1}, value, area));
    EXPECT_EQ(value, 77);
    EXPECT_EQ(area, (Rect{0, 0, 50, 100}));
    SInt16 across = 0, down = 0;
    bool acrossFirst = false;
    EXPECT_TRUE(pane.GetPrintPageCount(Rect{0, 0, 800, 600}, across, down, acrossFirst));
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 1);
    EXPECT_TRUE(acrossFirst);
    EXPECT_FALSE(pane.SupportsVibrancy());
}

namespace {

// A drag of one item with the flavours given.
class ScriptedDrop : public CPDroppable {
public:
    struct Flavor {
        OSType type;
        std::vector<UInt8> data;
        bool delivers = true;
    };
    std::vector<Flavor> flavors;
    UInt32 CountDragItems(CPDragSession*) override { return 1; }
    UInt32 CountFlavors(CPDragSession*, UInt32) override { return UInt32(flavors.size()); }
    bool GetFlavorType(CPDragSession*, UInt32, UInt32 index, OSType& type) override
    {
        if (index < 1 || index > flavors.size())
            return false;
        type = flavors[index - 1].type;
        return true;
    }
    const Flavor* Find(OSType type) const
    {
        for (const Flavor& f : flavors)
            if (f.type == type)
                return &f;
        return nullptr;
    }
    bool GetFlavorSize(CPDragSession*, UInt32, OSType type, UInt32& size) override
    {
        const Flavor* f = Find(type);
        if (!f)
            return false;
        size = UInt32(f->data.size());
        return true;
    }
    bool GetFlavorData(CPDragSession*, UInt32, OSType type, UInt32& size, void* data) override
    {
        const Flavor* f = Find(type);
        if (!f || !f->delivers || size < f->data.size())
            return false;
        std::copy(f->data.begin(), f->data.end(), static_cast<UInt8*>(data));
        size = UInt32(f->data.size());
        return true;
    }
};

std::vector<UInt8> FileRecord(const char* type, const char* creator)
{
    std::vector<UInt8> r(80, 0);
    std::copy(type, type + 4, r.begin());
    std::copy(creator, creator + 4, r.begin() + 4);
    r[8] = 0x01;   // Finder flags
    return r;
}

} // namespace

TEST(Droppable, FindFileInDragSkipsOtherFlavoursAndReadsTypeAndCreator)
{
    ScriptedDrop drop;
    drop.flavors = {{kCPTextFlavor, {'a', 'b'}}, {kCPFileFlavor, FileRecord("CPT3", "Zeb3")}};
    OSType creator = 0, type = 0;
    EXPECT_TRUE(drop.FindFileInDrag(nullptr, 1, creator, type));
    EXPECT_EQ(type, CPFourCC("CPT3"));
    EXPECT_EQ(creator, CPFourCC("Zeb3"));

    // An 'hfs ' flavour that does not deliver its bytes is passed over; none: false.
    ScriptedDrop silent;
    silent.flavors = {{kCPFileFlavor, FileRecord("USR3", "Zeb3"), false}, {kCPTextFlavor, {'x'}}};
    creator = type = 7;
    EXPECT_FALSE(silent.FindFileInDrag(nullptr, 1, creator, type));
    EXPECT_EQ(type, 7u);
    EXPECT_EQ(creator, 7u);
}

TEST(Droppable, ReadFlavorIntoStreamWritesOnlyWhatIsDelivered)
{
    ScriptedDrop drop;
    drop.flavors = {{kCPTextFlavor, {'D', 'u', 'p', 'o', 'n', 't'}}};
    CPHandleStream stream;
    EXPECT_TRUE(drop.ReadFlavorIntoStream(nullptr, 1, kCPTextFlavor, stream));
    EXPECT_EQ(stream.GetLength(), 6u);
    EXPECT_FALSE(drop.ReadFlavorIntoStream(nullptr, 1, kCPFileFlavor, stream));
    EXPECT_EQ(stream.GetLength(), 6u);

    // The base drag reading answers that a drag holds nothing.
    CPDroppable base;
    CPHandleStream empty;
    OSType creator = 1, type = 1;
    EXPECT_FALSE(base.ReadFlavorIntoStream(nullptr, 1, kCPTextFlavor, empty));
    EXPECT_EQ(empty.GetLength(), 0u);
    EXPECT_FALSE(base.FindFileInDrag(nullptr, 1, creator, type));
    EXPECT_EQ(base.CountDragItems(nullptr), 0u);
    EXPECT_FALSE(base.AcceptsDrag(nullptr));
}

namespace {
class FlavorRecorder : public CPView {
public:
    using CPView::CPView;
    std::vector<UInt32> sizes;
    bool throwIt = false;
    void AddFlavor(CPDragSession*, UInt32, OSType, UInt32 size, const void*, UInt32) override
    {
        sizes.push_back(size);
        if (throwIt)
            throw 1;
    }
};
} // namespace

TEST(Draggable, StartDragKeepsTheStartAndStartsNothing)
{
    FakePlatform platform;
    FlavorRecorder view(nullptr, nullptr, 1, 0, 0, 10, 10, 0);
    bool started = true;
    EXPECT_FALSE(view.StartDrag(nullptr, SInt32(CPPackPoint(Point{3, 4})), SInt32(kCPShiftKey), started));
    EXPECT_FALSE(started);
    EXPECT_EQ(CPUnpackPoint(UInt32(view.GetDragStart())), (Point{3, 4}));
    EXPECT_EQ(view.GetStartModifiers(), SInt16(kCPShiftKey));

    // The stream's bytes reach AddFlavor; the handle is unlocked even when it throws.
    CPHandleStream stream;
    UInt32 count = 5;
    stream.Write("abcde", count);
    view.AddFlavorFromStream(nullptr, 1, kCPTextFlavor, stream, 0);
    view.throwIt = true;
    EXPECT_ANY_THROW(view.AddFlavorFromStream(nullptr, 1, kCPTextFlavor, stream, 0));
    EXPECT_FALSE(HIsLocked(stream.GetHandle()));
    EXPECT_EQ(view.sizes, (std::vector<UInt32>{5, 5}));
}
