// The chrome widgets: owner-drawn buttons, picture buttons, tick boxes, arrows, the
// dialog base and the message dialog built on it.
#include "app/ui/Uprompt.h"
#include "mainwindow/ui/Uchrome.h"

#include <QLabel>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

// Slots are declared here and defined below. The rows of each _data slot feed the slot of the same
// name.
class TestChrome : public QObject {
    Q_OBJECT
private slots:
    void buttonclicks_data();
    void buttonclicks();
    void promptlook_data();
    void promptlook();
    void promptanswers_data();
    void promptanswers();
    void buttonhover();
    void tickbox();
    void smallarrows();
    void scrollbar();
    void titledrag();
    void tabstrip_data();
    void tabstrip();
    void manystrips();
};

void TestChrome::buttonclicks_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("clicks");
    // Enter, Return and Space each click the button once, while A does not.
    QTest::newRow("Enter") << int(Qt::Key_Enter) << 1;
    QTest::newRow("Return") << int(Qt::Key_Return) << 1;
    QTest::newRow("Space") << int(Qt::Key_Space) << 1;
    QTest::newRow("A") << int(Qt::Key_A) << 0;
}

void TestChrome::buttonclicks() {
    QFETCH(int, key);
    QFETCH(int, clicks);
    QWidget window;
    auto* button =
        new TVlistboxbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), QSize(73, 25), &window);
    window.show();
    // Focus is needed so that keyClick reaches the button. A mouse click then always adds exactly
    // one more click.
    button->setFocus();
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::keyClick(button, Qt::Key(key));
    QCOMPARE(clicked.size(), clicks);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.size(), clicks + 1);
}

void TestChrome::promptlook_data() {
    QTest::addColumn<bool>("question");
    QTest::newRow("information") << false;
    QTest::newRow("question") << true;
}

void TestChrome::promptlook() {
    QFETCH(bool, question);
    TVformprompt prompt(question, QStringLiteral("Message"));
    prompt.show();
    // The prompt has a fixed size of 335 by 130 and no window frame. Cancel is visible only for a
    // question.
    QCOMPARE(prompt.size(), QSize(335, 130));
    QVERIFY(prompt.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(prompt.VLBok->size(), QSize(27, 25));
    QCOMPARE(prompt.VLBcancel->size(), QSize(73, 25));
    QCOMPARE(prompt.VLBcancel->isVisible(), question);
    QVERIFY(prompt.VLBok->font().bold());
    QCOMPARE(prompt.VLBok->font().pointSize(), 8);
    // OK at the right, Cancel to its left.
    QVERIFY(prompt.VLBcancel->geometry().right() < prompt.VLBok->geometry().left());
    QCOMPARE(prompt.VLtext->geometry(), QRect(40, 6, 282, 59));
    QVERIFY(prompt.VLtext->wordWrap());
    QCOMPARE(prompt.VIpicture->pixmap().size(), QSize(32, 32));
    // The 3-pixel border.
    const QImage image = prompt.grab().toImage();
    // Pixel x=1 lies on the 3-pixel border, and x=5 lies on the strip inside it, both at row 60.
    QCOMPARE(image.pixel(1, 60), qRgb(169, 173, 180));
    QCOMPARE(image.pixel(5, 60), qRgb(205, 209, 216)); // side strip
}

void TestChrome::promptanswers_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << "VLBok" << int(QDialog::Accepted);
    QTest::newRow("Cancel") << "VLBcancel" << int(QDialog::Rejected);
    QTest::newRow("close image") << "VIclose" << int(QDialog::Rejected);
}

void TestChrome::promptanswers() {
    QFETCH(QString, how);
    QFETCH(int, result);
    TVformprompt prompt(true, QStringLiteral("Do you really want to continue ?"));
    // The click is queued with a zero-delay timer, so it runs inside the event loop that exec
    // starts. Otherwise exec would block before any click happened. The button is found by its
    // object name.
    QTimer::singleShot(0, &prompt,
                       [&] { QTest::mouseClick(prompt.findChild<QWidget*>(how), Qt::LeftButton); });
    QCOMPARE(prompt.exec(), result);
}

void TestChrome::buttonhover() {
    // Moving the cursor to 0,0, away from the window at 300,300, makes sure no real enter event
    // sets the hover mark before the first grab.
    QCursor::setPos(0, 0);
    QWidget window;
    window.setGeometry(300, 300, 100, 50);
    auto* button =
        new TVlistboxbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), QSize(73, 25), &window);
    window.show();
    QCOMPARE(button->grab().toImage().pixel(5, 1), lxcolors::buttonrows[0]);
    // The enter event is sent straight to the button. Row 1 should then show the hover colours and
    // x=0 the hover outline.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(button, &enter);
    QVERIFY(button->hovermark());
    QImage image = button->grab().toImage();
    QCOMPARE(image.pixel(5, 1), lxcolors::buttonrowshover[0]);
    QCOMPARE(image.pixel(0, 12), lxcolors::buttonoutlinehover);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    QVERIFY(!button->hovermark());
    // The button draws its focus colour only when it has focus, which requires an active window.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    image = button->grab().toImage();
    QCOMPARE(image.pixel(5, 1), lxcolors::buttonrows[0]);
    QCOMPARE(image.pixel(2, 12), lxcolors::buttonfocus);
}

void TestChrome::tickbox() {
    QWidget window;
    auto* tick = new TVtickbox(&window);
    window.show();
    QCOMPARE(tick->size(), QSize(12, 12));
    QSignalSpy changed(tick, &TVtickbox::tickchanged);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(tick, &enter);
    // While hovered and not ticked, the box shows picture 1 of the mark set. After a press it
    // shows picture 3, the hover picture of the ticked state.
    QCOMPARE(tick->currentpicture().toImage(), imagelist(Timageset::VILmark).picture(1).toImage());
    // A press flips the state and shows the hover picture of the new state.
    QTest::mousePress(tick, Qt::LeftButton);
    QVERIFY(tick->ticked());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(tick->currentpicture().toImage(), imagelist(Timageset::VILmark).picture(3).toImage());
    // The release does not flip the state again. A full click, which is a press and a release,
    // flips it once.
    QTest::mouseRelease(tick, Qt::LeftButton);
    QVERIFY(tick->ticked());
    QTest::mouseClick(tick, Qt::LeftButton);
    QVERIFY(!tick->ticked());
    QCOMPARE(changed.size(), 2);
    // setticked changes the state without emitting tickchanged, so the count stays at 2.
    tick->setticked(true);
    QCOMPARE(changed.size(), 2);
}

// What the scroll bar shows on the screen is always what it would draw afresh, while it
// repaints only when its handle or its ends change.
void TestChrome::scrollbar() {
    QWidget window;
    window.resize(320, 40);
    auto* bar = new TVscrollbar(Qt::Horizontal, &window);
    bar->setGeometry(10, 10, 300, 17);
    // Counts Paint events reaching the bar and returns false, so painting still happens.
    struct Paints : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            n += e->type() == QEvent::Paint;
            return false;
        }
    } paints;
    bar->installEventFilter(&paints);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto onscreen = [&] {
        QCoreApplication::processEvents();
        // The screen pixels under the bar's rectangle are grabbed after pending events have run,
        // so the grab shows what was actually painted.
        return window.screen()->grabWindow(window.winId()).toImage().copy(bar->geometry());
    };
    // A fresh grab is converted to the screen grab's format so the images can be compared pixel
    // for pixel.
    const auto afresh = [&] { return bar->grab().toImage().convertToFormat(onscreen().format()); };
    bar->setRange(1, 100000);
    bar->setPageStep(5000);
    QCOMPARE(onscreen(), afresh());
    bar->setValue(3); // off its end
    QCOMPARE(onscreen(), afresh());
    const int before = paints.n;
    // With a range of 1 to 100000, values 4 to 40 and a repeated, unchanged page step must cause
    // no paint at all.
    for (int v = 4; v <= 40; ++v) {
        bar->setValue(v);
        bar->setPageStep(5000);
    }
    QCoreApplication::processEvents();
    QCOMPARE(paints.n, before); // the handle has not moved a pixel
    QCOMPARE(onscreen(), afresh());
    // These values jump to the middle, reach both ends and step back off them. The screen must
    // match a fresh drawing after every step.
    for (const int v : {50000, 50001, 99999, 100000, 99999, 1, 2, 1}) {
        bar->setValue(v);
        QCOMPARE(onscreen(), afresh());
    }
    bar->setRange(1, 10);
    QCOMPARE(onscreen(), afresh());
    bar->setEnabled(false);
    QCOMPARE(onscreen(), afresh());
}

void TestChrome::smallarrows() {
    TVsmallarrows arrows;
    arrows.show();
    QCOMPARE(arrows.size(), QSize(17, 20));
    // Starting at 2 in 1..3, three up clicks emit up three times but change the value once. Four
    // down clicks from 3 change it twice, reaching 1, which makes three changes in total.
    arrows.setrange(1, 3);
    arrows.setvalue(2);
    QSignalSpy changed(&arrows, &TVsmallarrows::valuechanged);
    QSignalSpy ups(&arrows, &TVsmallarrows::up);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(arrows.upbutton(), Qt::LeftButton);
    QCOMPARE(arrows.value(), 3);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(ups.size(), 3);
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(arrows.downbutton(), Qt::LeftButton);
    QCOMPARE(arrows.value(), 1);
    QCOMPARE(changed.size(), 3);
    // At the lower bound, the down button shows picture 2 of the small-arrow set.
    QCOMPARE(arrows.downbutton()->currentpicture().toImage(),
             imagelist(Timageset::VIsmallarrows).picture(2).toImage());
}

void TestChrome::titledrag() {
    TVchromedialog dialog;
    dialog.settitle(QStringLiteral("TITLE"));
    dialog.setGeometry(100, 100, 300, 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("TITLE"));
    TVtitlestrip* strip = dialog.titlestrip();
    QCOMPARE(strip->height(), 22);
    QCOMPARE(strip->closebutton()->size(), QSize(17, 16));
    // From (50, 10) to (80, 25) of the strip, the left button held.
    auto drag = [](TVtitlestrip* s) {
        QTest::mousePress(s, Qt::LeftButton, {}, QPoint(50, 10));
        QMouseEvent move(QEvent::MouseMove, QPointF(80, 25), s->mapToGlobal(QPointF(80, 25)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(s, &move);
        QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(80, 25));
    };
    const QPoint start = dialog.pos();
    drag(strip);
    QCOMPARE(dialog.pos(), start + QPoint(30, 15));

    // A maximized window stays where it is.
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    // A large-style strip on a maximized frameless window must leave its geometry unchanged when
    // dragged.
    auto* windowstrip = new TVtitlestrip(Ttitlestyle::large, &window);
    window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect maximized = window.geometry();
    drag(windowstrip);
    QCOMPARE(window.geometry(), maximized);
}

void TestChrome::tabstrip_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("main window, packed right") << int(Tstripkind::mainwindow);
    QTest::newRow("statistics, packed left") << int(Tstripkind::statistics);
}

void TestChrome::tabstrip() {
    QFETCH(int, kind);
    const auto k = Tstripkind(kind);
    // The main-window strip packs its tabs against the right end. Every other kind packs them
    // against the left.
    const bool left = k != Tstripkind::mainwindow;
    QWidget window;
    window.resize(500, 200);
    auto* panel = new QWidget(&window);
    panel->setGeometry(0, 0, 500, 30);
    auto* pages = new QTabWidget(&window);
    pages->setGeometry(0, 30, 500, 170);
    const QStringList captions = left ? QStringList{"GENERAL", "PIE DIAGRAM", "UNLISTED"}
                                      : QStringList{"HOME", "MANAGER", "STATISTICS"};
    for (const QString& caption : captions)
        pages->addTab(new QWidget, caption);
    TVtabstrip* strip = buildtabstrip(pages, panel, k);
    window.show();
    // Once the strip is built, the page control's own tab bar is hidden.
    QVERIFY(!pages->tabBar()->isVisible());
    QCOMPARE(strip->tabs().size(), 3);

    // Tabs side by side as wide as their captions + 12, against the panel's left or right end.
    const QFontMetrics fm(pages->font());
    // For right packing, x starts at 500 minus the sum of each caption width plus 12. For example,
    // with three tabs it moves left by their three widths.
    int x = left ? 0 : 500;
    if (!left)
        for (const QString& caption : captions)
            x -= fm.horizontalAdvance(caption) + 12;
    for (int i = 0; i < 3; ++i) {
        TVtab* tab = strip->tabs()[i];
        QCOMPARE(tab->geometry(), QRect(x, 0, fm.horizontalAdvance(captions[i]) + 12, 30));
        x += tab->width();
    }
    // The filler leaves the panel's bottom row.
    const QImage image = panel->grab().toImage();
    // The filler is checked past the tabs, at x=495 or x=3. Rows 10 and 28 are filler, and row 29
    // shows the panel colour.
    const int fillerx = left ? 495 : 3;
    QCOMPARE(image.pixel(fillerx, 10), lxcolors::tabfiller);
    QCOMPARE(image.pixel(fillerx, 28), lxcolors::tabfiller);
    QCOMPARE(image.pixel(fillerx, 29), lxcolors::tabpanel);

    // Rows 0 to 4 of a tab (checked near its end, clear of the caption) and its side line.
    const auto row = [](TVtab* tab, int r) {
        return tab->grab().toImage().pixel(tab->width() - 4, r);
    };
    const auto side = [left](TVtab* tab) {
        return tab->grab().toImage().pixel(left ? tab->width() - 1 : 0, 15);
    };
    TVtab* first = strip->tabs()[0];
    TVtab* second = strip->tabs()[1];
    QCOMPARE(row(first, 0), lxcolors::tabtopactive[0]);
    QCOMPARE(side(first), lxcolors::tabsideactive);
    // The active tab's bottom row is white, so it joins its page. The other tabs draw the bottom
    // colour.
    QCOMPARE(first->grab().toImage().pixel(first->width() - 4, 29), qRgb(255, 255, 255));
    QCOMPARE(row(second, 3), lxcolors::tabtoprest[3]);
    QCOMPARE(side(second), lxcolors::tabside);
    QCOMPARE(second->grab().toImage().pixel(second->width() - 4, 29), lxcolors::tabbottom);

    // Hover: hover rows and the tab's hint (captions not in the table show none).
    TVhints::instance().bind(nullptr);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(second, &enter);
    QCOMPARE(row(second, 3), lxcolors::tabtophover[3]);
    QCOMPARE(row(second, 10), lxcolors::tabbody[5]);
    QVERIFY(TVhints::instance().pending());
    QCOMPARE(second->accessibleDescription(), tabhinttexts(k).value(captions[1]));
    QVERIFY(!second->accessibleDescription().isEmpty());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(second, &leave);
    QVERIFY(!TVhints::instance().pending());
    QCOMPARE(row(second, 3), lxcolors::tabtoprest[3]);
    QApplication::sendEvent(strip->tabs()[2], &enter);
    // The third caption has a hint only in the main-window table. UNLISTED is not in the
    // statistics table, so nothing is pending there.
    QCOMPARE(TVhints::instance().pending(), !left);
    QApplication::sendEvent(strip->tabs()[2], &leave);

    // A press makes its page active and redraws the strip.
    QTest::mousePress(second, Qt::LeftButton);
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(row(second, 0), lxcolors::tabtopactive[0]);
    QCOMPARE(row(first, 0), lxcolors::tabtoprest[0]);
    QCOMPARE(side(first), lxcolors::tabside);
    // Switching pages from code redraws it too.
    pages->setCurrentIndex(2);
    QCOMPARE(row(strip->tabs()[2], 0), lxcolors::tabtopactive[0]);
}

void TestChrome::manystrips() {
    // Each strip keeps finding its own page control, however many there are.
    QWidget window;
    QList<QTabWidget*> pagecontrols;
    QList<TVtabstrip*> strips;
    // Sixty strips of the settings kind, each with its own two-page control.
    for (int i = 0; i < 60; ++i) {
        auto* panel = new QWidget(&window);
        panel->resize(200, 30);
        auto* pages = new QTabWidget(&window);
        pages->addTab(new QWidget, QStringLiteral("GENERAL"));
        pages->addTab(new QWidget, QStringLiteral("ADMINISTRATION"));
        pagecontrols << pages;
        strips << buildtabstrip(pages, panel, Tstripkind::settings);
    }
    QSet<int> pressed;
    // Presses go to the second tab of strips 0, 49, 50 and 59 in turn. After each press, only the
    // pressed strips' controls are on page 1, and all the others are still on page 0.
    for (int i : {0, 49, 50, 59}) {
        QTest::mousePress(strips[i]->tabs()[1], Qt::LeftButton);
        pressed << i;
        for (int j = 0; j < 60; ++j)
            QCOMPARE(pagecontrols[j]->currentIndex(), pressed.contains(j) ? 1 : 0);
    }
}

QTEST_MAIN(TestChrome)
#include "tst_chrome.moc"
