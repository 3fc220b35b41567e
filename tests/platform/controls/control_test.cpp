/*
 * Drives TControl descendants on shown forms with simulated Qt input and checks what their
 * VCL-style events report. The input covers mouse presses and clicks, key filtering through
 * OnKeyDown and OnKeyPress with form key preview, and drag and drop between controls. Other tests
 * cover alignment layout, tab order, inheritance of font and colour from the parent, the greyed
 * look of disabled controls, and ownership. Controls are created with the form as owner and
 * parented separately, and many tests depend on that split.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QTest>

#include "buttons.h"
#include "containers.h"
#include "graphic_controls.h"
#include "list_controls.h"
#include "shown_form.h"
#include "text_controls.h"

namespace {

// Uses the control's own coordinates, so the point is its middle whatever its place on the form.
QPoint Centre(const TControl& c) {
    return QPoint(c.Width() / 2, c.Height() / 2);
}

struct MouseDownRecord {
    TMouseButton button;
    TShiftState shift;
};

TEST(ControlMouse, ReportsTheButtonAndTheShiftStateOfEveryPress) {
    struct Case {
        const char* name;
        std::function<void(QWidget*, QPoint)> act;
        TMouseButton button;
        TShiftState shift;
    };
    const Case cases[] = {
        {"left", [](QWidget* w, QPoint p) { QTest::mouseClick(w, Qt::LeftButton, {}, p); }, mbLeft, {ssLeft}},
        {"ctrl+left",
         [](QWidget* w, QPoint p) { QTest::mouseClick(w, Qt::LeftButton, Qt::ControlModifier, p); },
         mbLeft,
         {ssLeft, ssCtrl}},
        {"right",
         [](QWidget* w, QPoint p) { QTest::mouseClick(w, Qt::RightButton, {}, p); },
         mbRight,
         {ssRight}},
        {"double",
         [](QWidget* w, QPoint p) { QTest::mouseDClick(w, Qt::LeftButton, {}, p); },
         mbLeft,
         {ssLeft, ssDouble}},
    };
    auto form = ShownForm();
    auto* box = new TPaintBox(form.get());
    box->SetParent(form.get());
    box->SetBounds(10, 10, 100, 80);
    std::vector<MouseDownRecord> presses;
    // The box is 100×80, so every press lands at its centre, (50,40), in the box's coordinates.
    box->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState s, int x, int y) {
        EXPECT_EQ(x, 50);
        EXPECT_EQ(y, 40);
        presses.push_back({b, s});
    };
    for (const Case& c : cases) {
        presses.clear();
        c.act(box->Widget(), Centre(*box));
        // Each case needs at least one press before back() can be read. For the double click, the
        // last press is the one that carries ssDouble.
        ASSERT_FALSE(presses.empty()) << c.name;
        EXPECT_EQ(presses.back().button, c.button) << c.name;
        EXPECT_TRUE(presses.back().shift == c.shift) << c.name;
        // Only the plain left press is "exactly the left button".
        EXPECT_EQ(presses.back().shift == TShiftState{ssLeft}, std::string(c.name) == "left") << c.name;
    }
}

// Each kind of control is made alone, clicked, and then deleted, so that only its own OnClick can
// record a sender.
TEST(ControlMouse, AClickReachesOnClickWithItsSender) {
    struct Case {
        const char* name;
        std::function<TControl*(TForm*)> make;
    };
    const Case cases[] = {
        {"button", [](TForm* f) { return new TButton(f); }},
        {"panel", [](TForm* f) { return new TPanel(f); }},
        {"paint box", [](TForm* f) { return new TPaintBox(f); }},
        {"label", [](TForm* f) { return new TLabel(f); }},
        {"speed button", [](TForm* f) { return new TSpeedButton(f); }},
    };
    auto form = ShownForm();
    for (const Case& c : cases) {
        TControl* control = c.make(form.get());
        control->SetParent(form.get());
        control->SetBounds(20, 20, 80, 30);
        std::vector<TObject*> senders;
        control->OnClick = [&](TObject* sender) { senders.push_back(sender); };
        QTest::mouseClick(control->Widget(), Qt::LeftButton, {}, Centre(*control));
        EXPECT_EQ(senders, std::vector<TObject*>{control}) << c.name;
        delete control;
    }
}

// The release at (200,10) falls outside the 80×30 panel, so the press and release never pair into
// a click.
TEST(ControlMouse, ReleasingOutsideIsNoClick) {
    auto form = ShownForm();
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(20, 20, 80, 30);
    int clicks = 0;
    panel->OnClick = [&](TObject*) { ++clicks; };
    QTest::mousePress(panel->Widget(), Qt::LeftButton, {}, Centre(*panel));
    QTest::mouseRelease(panel->Widget(), Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(clicks, 0);
}

TEST(ControlKeys, ADroppedKeyNeverReachesTheEditAndAReplacedOneShowsInstead) {
    auto form = ShownForm();
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(10, 10, 120, 24);
    // The numeric filter of the dialogs: keys above 64 and the blank go, a "," becomes ".".
    edit->OnKeyPress = [](TObject*, TKeyChar& key) {
        if (key > 64 || key == ' ')
            key = 0;
        if (key == ',')
            key = '.';
    };
    std::vector<TKeyCode> downs;
    edit->OnKeyDown = [&](TObject*, TKeyCode& key, TShiftState) { downs.push_back(key); };
    edit->SetFocus();
    QTest::keyClicks(edit->Widget(), "1a 2,5Z");
    EXPECT_EQ(edit->Text(), "12.5");
    // Punctuation has no virtual key code here: the comma reaches only OnKeyPress.
    EXPECT_EQ(downs, (std::vector<TKeyCode>{'1', 'A', vk::Space, '2', '5', 'Z'}));
}

TEST(ControlKeys, KeyDownMapsKeysToVirtualCodesAndZeroStopsTheKey) {
    auto form = ShownForm();
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetText("abc");
    edit->SetFocus();
    std::vector<TKeyCode> downs;
    // Setting the key to 0 in OnKeyDown stops it before the edit acts on it. The backspace is
    // dropped, while Left moves the cursor before the "c" for Delete to remove.
    edit->OnKeyDown = [&](TObject*, TKeyCode& key, TShiftState) {
        downs.push_back(key);
        if (key == vk::Back)
            key = 0;
    };
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_F1, Qt::Key_Left, Qt::Key_Backspace, Qt::Key_Delete})
        QTest::keyClick(edit->Widget(), k);
    EXPECT_EQ(downs, (std::vector<TKeyCode>{vk::Return, vk::F1, vk::Left, vk::Back, vk::Delete}));
    EXPECT_EQ(edit->Text(), "ab"); // the backspace was stopped, the delete removed the "c"
}

TEST(ControlKeys, APreviewingFormSeesKeysFirstAndCanDropThem) {
    auto form = ShownForm();
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetFocus();
    std::string order;
    // With key preview on, the form's OnKeyPress runs before the edit's. Zeroing "x" there means
    // the edit's handler is never called and the edit never gets the character, which yields "form
    // edit form ".
    form->SetKeyPreview(true);
    form->OnKeyPress = [&](TObject*, TKeyChar& key) {
        order += "form ";
        if (key == 'x')
            key = 0;
    };
    edit->OnKeyPress = [&](TObject*, TKeyChar&) { order += "edit "; };
    QTest::keyClicks(edit->Widget(), "ax");
    EXPECT_EQ(order, "form edit form ");
    EXPECT_EQ(edit->Text(), "a");
}

TEST(ControlDrag, ADropReachesTheTargetWithItsSourceAndEndsTheDrag) {
    auto form = ShownForm();
    auto* source = new TListBox(form.get());
    source->SetParent(form.get());
    source->SetBounds(10, 10, 100, 100);
    // dmAutomatic starts a drag from a press followed by moves, with no code in the source.
    source->SetDragMode(dmAutomatic);
    auto* accepting = new TPanel(form.get());
    accepting->SetParent(form.get());
    accepting->SetBounds(200, 10, 100, 100);
    auto* refusing = new TPanel(form.get());
    refusing->SetParent(form.get());
    refusing->SetBounds(200, 150, 100, 100);

    std::vector<TDragState> states;
    // The accepting panel accepts only drops from the list box. Its first OnDragOver call must be
    // dsDragEnter.
    accepting->OnDragOver = [&](TObject*, TObject* src, int, int, TDragState state, bool& accept) {
        states.push_back(state);
        accept = src == source;
    };
    refusing->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& accept) { accept = false; };
    std::vector<std::pair<TObject*, TPoint>> drops;
    accepting->OnDragDrop = [&](TObject*, TObject* src, int x, int y) { drops.push_back({src, {x, y}}); };
    refusing->OnDragDrop = [&](TObject*, TObject* src, int x, int y) { drops.push_back({src, {x, y}}); };
    std::vector<TObject*> ends;
    source->OnEndDrag = [&](TObject*, TObject* target, int, int) { ends.push_back(target); };

    // The source widget holds the mouse while the button is down; moves are sent to it.
    auto dragTo = [&](TControl* target, QPoint at) {
        QWidget* w = source->Widget();
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(20, 20));
        // The first move, to (40,40), stays inside the source and starts the drag, and the second
        // move reaches the target. Both moves carry global positions mapped back into the source
        // widget.
        for (QPoint global : {w->mapToGlobal(QPoint(40, 40)), target->Widget()->mapToGlobal(at)}) {
            QMouseEvent move(QEvent::MouseMove, w->mapFromGlobal(global), global, Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(w, &move);
        }
        const QPoint global = target->Widget()->mapToGlobal(at);
        QMouseEvent release(QEvent::MouseButtonRelease, w->mapFromGlobal(global), global, Qt::LeftButton,
                            Qt::NoButton, {});
        QApplication::sendEvent(w, &release);
    };

    // The drop reaches OnDragDrop in target-local coordinates (30,40), and OnEndDrag names the
    // target.
    dragTo(accepting, QPoint(30, 40));
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].first, source);
    EXPECT_EQ(drops[0].second, (TPoint{30, 40}));
    EXPECT_EQ(ends, std::vector<TObject*>{accepting});
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), dsDragEnter);

    // A refused drop calls no OnDragDrop. OnEndDrag gets nullptr as its target, and the source is
    // no longer dragging.
    dragTo(refusing, QPoint(30, 40));
    EXPECT_EQ(drops.size(), 1u) << "a refusing target gets no drop";
    EXPECT_EQ(ends.back(), nullptr);
    EXPECT_FALSE(source->Dragging());
}

// Aligned children take space in the order they were aligned. Top takes the full width for 30
// pixels and bottom the last 20. Left takes 50 pixels of what remains, and the memo takes the
// rest. For a 300-pixel-wide client area, the memo spans 50 to 300.
TEST(ControlLayout, AlignedChildrenShareTheClientAreaAndFollowItsSize) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* top = new TPanel(&form);
    top->SetParent(&form);
    top->SetHeight(30);
    top->SetAlign(alTop);
    auto* bottom = new TPanel(&form);
    bottom->SetParent(&form);
    bottom->SetHeight(20);
    bottom->SetAlign(alBottom);
    auto* left = new TPanel(&form);
    left->SetParent(&form);
    left->SetWidth(50);
    left->SetAlign(alLeft);
    auto* client = new TMemo(&form);
    client->SetParent(&form);
    client->SetAlign(alClient);

    auto expectLayout = [&](int w, int h) {
        EXPECT_EQ(top->BoundsRect(), (TRect{0, 0, w, 30}));
        EXPECT_EQ(bottom->BoundsRect(), (TRect{0, h - 20, w, h}));
        EXPECT_EQ(left->BoundsRect(), (TRect{0, 30, 50, h - 20}));
        EXPECT_EQ(client->BoundsRect(), (TRect{50, 30, w, h - 20}));
    };
    const TRect area = form.ClientRect();
    expectLayout(area.Width(), area.Height());
    // After a resize, the same layout must hold for the new client area.
    form.SetBounds(0, 0, 500, 400);
    const TRect grown = form.ClientRect();
    expectLayout(grown.Width(), grown.Height());
}

TEST(ControlLayout, TabOrderDecidesWhereTheTabKeyGoes) {
    auto form = ShownForm();
    std::vector<TEdit*> edits;
    for (int i = 0; i < 3; ++i) {
        edits.push_back(new TEdit(form.get()));
        edits.back()->SetParent(form.get());
    }
    // Giving the last edit order 0 pushes the others up by one, from 0 and 1 to 1 and 2. Tab from
    // it then goes to edits[0] and then to edits[1].
    edits[2]->SetTabOrder(0);
    EXPECT_EQ(edits[2]->TabOrder(), 0);
    EXPECT_EQ(edits[0]->TabOrder(), 1);
    EXPECT_EQ(edits[1]->TabOrder(), 2);
    edits[2]->SetFocus();
    for (TEdit* expected : {edits[0], edits[1]}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(form->ActiveControl(), expected);
    }
}

// A label with no font or colour of its own follows the panel's changes. The label that set its
// own keeps them, until SetParentFont(true) switches it back to the panel's font.
TEST(ControlLook, ChildrenFollowTheParentsFontAndColourUntilTheyHaveTheirOwn) {
    TForm form(nullptr);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    auto* follower = new TLabel(&form);
    follower->SetParent(panel);
    auto* own = new TLabel(&form);
    own->SetParent(panel);
    TFont bold;
    bold.Name = "DejaVu Serif";
    bold.Style = fsBold;
    own->SetFont(bold);
    own->SetColor(clYellow);

    TFont large;
    large.SetSize(14);
    panel->SetFont(large);
    panel->SetColor(clAqua);
    EXPECT_EQ(follower->Font(), large);
    EXPECT_EQ(follower->Color(), clAqua);
    EXPECT_EQ(own->Font(), bold);
    EXPECT_EQ(own->Color(), clYellow);
    // 14 points at 96 per inch is 14 × 96 / 72 ≈ 18.7 pixels, which rounds to 19.
    EXPECT_EQ(follower->Widget()->font().pixelSize(), 19); // 14 points at 96 pixels per inch

    own->SetParentFont(true);
    EXPECT_EQ(own->Font(), large);
    EXPECT_TRUE(own->ParentFont());
}

// The darkest grey of the pixels in the middle of a control, where its text lies (0 black, 255 white).
int DarkestInside(const TControl& control) {
    // The 3-pixel margin skips the control's frame, so only the text and background count. qGray
    // yields 0 for black and 255 for white.
    const QImage image = control.Widget()->grab().toImage();
    int darkest = 255;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

// A disabled control showed its font colour for every colour group and looked enabled.
TEST(ControlLook, ADisabledControlShowsGreyedText) {
    struct Case {
        const char* name;
        std::function<TControl*(TForm&)> place;
    };
    const Case cases[] = {
        {"push button", [](TForm& f) { return new TButton(&f); }},
        {"edit box", [](TForm& f) { return new TEdit(&f); }},
        {"label", [](TForm& f) { return new TLabel(&f); }},
    };
    auto form = ShownForm(300, 200);
    for (const Case& c : cases) {
        // SCOPED_TRACE names the control in any failure from the checks below.
        SCOPED_TRACE(c.name);
        TControl* control = c.place(*form);
        control->SetParent(form.get());
        control->SetBounds(10, 10, 120, 26);
        control->SetCaption("MMMM");
        TFont font = control->Font();
        font.Color = clBlack;
        font.Style = fsBold;
        control->SetFont(font);
        // Bold black "MMMM" must be darker than 0x40 when enabled, and more than 0x40 lighter when
        // disabled. Enabling the control again must give back exactly the enabled darkness.
        const int enabled = DarkestInside(*control);
        control->SetEnabled(false);
        const int disabled = DarkestInside(*control);
        EXPECT_LT(enabled, 0x40);
        EXPECT_GT(disabled, enabled + 0x40) << "enabled " << enabled << ", disabled " << disabled;
        control->SetEnabled(true);
        EXPECT_EQ(DarkestInside(*control), enabled);
        delete control;
    }
}

// The owner frees a control even when its parent is another control. A deleted label leaves its
// parent's list.
TEST(ControlOwnership, OwnerFreesControlsWhateverTheirParents) {
    auto* form = new TForm(nullptr);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    auto* edit = new TEdit(form);
    edit->SetParent(panel);
    edit->SetName("Edit1");
    auto* label = new TLabel(form);
    label->SetParent(panel);

    delete label;
    EXPECT_EQ(panel->ControlCount(), 1);
    // Qt takes the edit's widget with its parent's; the control stays with its owner.
    delete panel;
    // The control is still found by name after its parent goes, and FindComponent ignores letter
    // case ("edit1" finds "Edit1").
    EXPECT_EQ(form->FindComponent("edit1"), edit);
    EXPECT_EQ(edit->Widget(), nullptr);
    EXPECT_EQ(edit->Parent(), nullptr);
    EXPECT_EQ(form->ControlCount(), 0);
    // Setting text on a control whose widget is gone must not crash. Deleting the form then frees
    // the edit as its owner.
    edit->SetText("no widget");
    delete form;
}

} // namespace
