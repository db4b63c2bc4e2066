// The hint pop-up: its timing, its placement in the work area, its drawing, and hints
// switched off.
#include "app/Udatamodule.h"
#include "mainwindow/ui/Uchrome.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The work area is 800 by 600 at the origin. init() installs it before each test.
const QRect workarea(0, 0, 800, 600);

int captionheight() {
    return QFontMetrics(hintcaptionfont()).height();
}

// Hint text wraps at 178 pixels by default, the width that placement() expects for a 180-pixel
// pop-up.
int textheight(const QString& text, int width = 178) {
    return wraptext(text, width, QFontMetrics(hinttextfont())).height;
}

} // namespace

class TestHint : public QObject {
    Q_OBJECT
private slots:
    void init();
    void placement_data();
    void placement();
    void widecaption();
    void secondcontrolreplacesfirst();
    void hidehintcancels();
    void controlsshowtheirhints();
    void popuplook();
    void hintsoff();

private:
    // All tests share one hints instance, which is why init() resets it each time.
    TVhints& hints() { return TVhints::instance(); }
};

// QTest calls init() before every test function. It unbinds the data module, restores the work
// area and hides any hint, so no test sees the state another left behind.
void TestHint::init() {
    hints().bind(nullptr);
    hints().setworkarea(workarea);
    hidehint();
}

void TestHint::placement_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("top");    // top limit
    QTest::addColumn<int>("bottom"); // bottom limit
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<int>("left");   // expected left edge
    QTest::addColumn<bool>("above"); // expected above the control

    const QString shorttext = QStringLiteral("Start page");
    const QString longtext =
        QStringLiteral("Organize (copy, move, remove etc) your elements in your bases.");
    QTest::newRow("plain") << 100 << 95 << 130 << shorttext << workarea << 100 << false;
    // The pop-up's left edge may go no further right than 800 - 180 - 5 = 615. So 615 stays where
    // it is, 616 and 790 both become 615, and on the screen starting at 1000 the limit is 1615.
    QTest::newRow("just fits at the right")
        << 615 << 95 << 130 << shorttext << workarea << 615 << false;
    QTest::newRow("right edge") << 616 << 95 << 130 << shorttext << workarea << 615 << false;
    QTest::newRow("far right") << 790 << 95 << 130 << longtext << workarea << 615 << false;
    // With the bottom limit at 595, only 600 - 595 - 1 = 4 pixels are left below, so the pop-up
    // goes above, with its bottom at the top limit.
    QTest::newRow("bottom edge") << 100 << 560 << 595 << shorttext << workarea << 100 << true;
    QTest::newRow("bottom, long text") << 100 << 505 << 540 << longtext << workarea << 100 << true;
    QTest::newRow("second screen")
        << 1790 << 95 << 130 << shorttext << QRect(1000, 0, 800, 600) << 1615 << false;
    QTest::newRow("second screen, bottom")
        << 1100 << 560 << 595 << shorttext << QRect(1000, 0, 800, 600) << 1100 << true;
}

void TestHint::placement() {
    QFETCH(int, x);
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(QString, text);
    QFETCH(QRect, area);
    QFETCH(int, left);
    QFETCH(bool, above);
    const Thintlayout layout = layouthint(x, top, bottom, QStringLiteral("HOME"), text, area);
    // The window's height is the caption's line height plus the wrapped text's height plus 10. The
    // width stays 180 for these captions.
    const int height = captionheight() + textheight(text) + 10;
    QCOMPARE(layout.window.width(), 180);
    QCOMPARE(layout.window.height(), height);
    QCOMPARE(layout.window.left(), left);
    QCOMPARE(layout.window.top(), above ? top - height : bottom);
    // The room below is the work area's height - bottom limit - 1.
    QCOMPARE(above, area.y() + area.height() - bottom - 1 < height);
    QCOMPARE(layout.lines, wraptext(text, 178, QFontMetrics(hinttextfont())).lines);
}

void TestHint::widecaption() {
    const QFontMetrics fm(hintcaptionfont());
    QString caption = QStringLiteral("W");
    while (fm.horizontalAdvance(caption) < 178)
        caption += QLatin1Char('W');
    const QString longtext(400, QLatin1Char('x'));
    // The caption of W's is made at least 178 pixels wide. The pop-up must then widen to the
    // caption's own advance plus 2, for this caption and for one 3 Ws longer.
    for (const QString& c : {caption, caption + QStringLiteral("WWW")}) {
        const Thintlayout layout =
            layouthint(10, 10, 40, c, QStringLiteral("Short text"), workarea);
        QCOMPARE(layout.window.width() - 2, fm.horizontalAdvance(c));
    }
    // A long text never widens the pop-up: it wraps.
    const QString words = QStringLiteral("word ").repeated(60);
    const Thintlayout layout = layouthint(10, 10, 40, QStringLiteral("CAPTION"), words, workarea);
    QCOMPARE(layout.window.width(), 180);
    QVERIFY(layout.lines.size() > 5);
}

void TestHint::secondcontrolreplacesfirst() {
    QWidget window;
    window.setGeometry(50, 50, 300, 200);
    auto* first = new QWidget(&window);
    first->setGeometry(10, 10, 50, 20);
    auto* second = new QWidget(&window);
    second->setGeometry(100, 60, 50, 20);
    window.show();
    // The 1500 ms interval is the delay that the timing checks below rely on.
    QCOMPARE(hints().timer()->interval(), 1500);

    showhint(first, QStringLiteral("FIRST"), QStringLiteral("The first control."));
    QTest::qWait(1000);
    QElapsedTimer sincesecond;
    // The second request comes 1000 ms after the first. It must restart the wait rather than let
    // the first hint appear 500 ms later.
    showhint(second, QStringLiteral("SECOND"), QStringLiteral("The second control."));
    sincesecond.start();
    // The first hint would have come up by now; nothing does until 1.5 s after the second.
    QTest::qWait(1000);
    QVERIFY(!hints().popup()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(hints().popup()->isVisible(), 3000);
    // 1450 rather than 1500 leaves room for timer slack.
    QVERIFY(sincesecond.elapsed() >= 1450);
    QCOMPARE(hints().popup()->caption(), QStringLiteral("SECOND"));
    QVERIFY(!hints().pending());
    // Placed at the control's left edge, 5 pixels below it.
    const QPoint corner = second->mapToGlobal(QPoint(0, 0));
    // The second control is 20 pixels high, so the pop-up's top is 25 pixels below the control's
    // global top-left corner.
    QCOMPARE(hints().popup()->geometry().topLeft(), QPoint(corner.x(), corner.y() + 20 + 5));
    QVERIFY(!hints().popup()->isActiveWindow());

    // The mouse entering the pop-up hides it.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(hints().popup(), &enter);
    QVERIFY(!hints().popup()->isVisible());
}

void TestHint::hidehintcancels() {
    // showhintat only queues the hint. showpending() shows it at once, without waiting for the
    // timer.
    showhintat(10, 10, 40, QStringLiteral("CAPTION"), QStringLiteral("Text"));
    QVERIFY(hints().pending());
    hidehint();
    QVERIFY(!hints().pending());
    showhintat(10, 10, 40, QStringLiteral("CAPTION"), QStringLiteral("Text"));
    hints().showpending();
    QVERIFY(hints().popup()->isVisible());
    hidehint();
    QVERIFY(!hints().popup()->isVisible());
}

void TestHint::controlsshowtheirhints() {
    QWidget window;
    auto* button = new TVlistboxbutton(QStringLiteral("VLBadd"), QStringLiteral("ADD USER"),
                                       QSize(90, 25), &window);
    // sethint also fills the control's accessible name and description, which the checks below
    // read back.
    button->sethint(QStringLiteral("ADD USER"), QStringLiteral("Add new user."));
    auto* picture = new TVpicturebutton(Timageset::VILfont, 0, &window);
    picture->move(100, 0);
    picture->sethint(QStringLiteral("FONT"), QStringLiteral("Choose the font."));
    window.show();
    QCOMPARE(button->accessibleName(), QStringLiteral("ADD USER"));
    QCOMPARE(button->accessibleDescription(), QStringLiteral("Add new user."));
    QCOMPARE(picture->accessibleDescription(), QStringLiteral("Choose the font."));

    for (QWidget* control : {static_cast<QWidget*>(button), static_cast<QWidget*>(picture)}) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(control, &enter);
        QVERIFY(hints().pending());
        hints().showpending();
        // The pop-up's caption must come from the control that was entered, which is the same text
        // as its accessible name.
        QCOMPARE(hints().popup()->caption(), control->accessibleName());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(control, &leave);
        QVERIFY(!hints().popup()->isVisible());
    }
    // Hover pictures: 2k + 1 under the mouse.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // With the mouse over it, the picture button must show picture 1 of its set (2k + 1 for k =
    // 0).
    QApplication::sendEvent(picture, &enter);
    QVERIFY(picture->hovered());
    QCOMPARE(picture->currentpicture().toImage(),
             imagelist(Timageset::VILfont).picture(1).toImage());
    // A press hides the pending hint before the form acts on it.
    QTest::mousePress(picture, Qt::LeftButton);
    QVERIFY(!hints().pending());
    QTest::mouseRelease(picture, Qt::LeftButton);
    // So does the window closing under the mouse.
    QApplication::sendEvent(button, &enter);
    QVERIFY(hints().pending());
    window.hide();
    QVERIFY(!hints().pending());
}

void TestHint::popuplook() {
    // 150 words wrap to a pop-up more than 100 pixels high, taller than the 97 rows of the
    // gradient.
    const QString text = QStringLiteral("word ").repeated(150); // taller than the gradient
    showhintat(10, 10, 40, QStringLiteral("CAPTION"), text);
    hints().showpending();
    TVhintpopup* popup = hints().popup();
    const QImage image = popup->grab().toImage();
    const int w = image.width(), h = image.height();
    QCOMPARE(h, captionheight() + textheight(text) + 10);
    QVERIFY(h > 100);
    // The four points lie on the top-left corner, the right edge, the bottom edge and the
    // bottom-left corner, and all must carry the frame colour.
    for (const QPoint& pt :
         {QPoint(0, 0), QPoint(w - 1, h / 2), QPoint(w / 2, h - 1), QPoint(0, h - 1)})
        QCOMPARE(image.pixel(pt), lxcolors::hintframe);
    // The text picture's column 0 shows the gradient, its last row beyond row 97.
    for (int row = 0; row < h - 2; ++row)
        QCOMPARE(image.pixel(1, 1 + row), lxcolors::hintgradient(row));
    // The caption and the text are drawn in (76, 76, 76).
    bool textcolour = false;
    // The search covers only the caption's line, and stops at the first pixel in the exact text
    // colour.
    for (int y = 1; y < 1 + captionheight() && !textcolour; ++y)
        for (int x = 2; x < 100 && !textcolour; ++x)
            textcolour = image.pixel(x, y) == lxcolors::hinttext;
    QVERIFY(textcolour);
    hidehint();
}

void TestHint::hintsoff() {
    QTemporaryDir folder;
    // The data module works in a temporary folder, which is removed when the test ends.
    TVdatamodule dm(folder.path());
    bindhints(dm);
    showhintat(10, 10, 40, QStringLiteral("SHOWN"), QStringLiteral("Before hints went off."));
    hints().showpending();
    QVERIFY(hints().popup()->isVisible());

    // The flag is read on every call after bindhints, so changing it takes effect at once, without
    // binding again.
    dm.hintsdisabled = true;
    QVERIFY(hints().disabled());
    // hidehint does nothing: the pop-up stays (the settings dialog hides it first).
    hidehint();
    QVERIFY(hints().popup()->isVisible());
    hints().popup()->hide();
    // While hints are off, neither showhintat nor showhint queues anything. The pop-up still holds
    // the earlier caption.
    showhintat(10, 10, 40, QStringLiteral("NOT SHOWN"), QStringLiteral("Hints are off."));
    QVERIFY(!hints().pending());
    QWidget control;
    control.show();
    showhint(&control, QStringLiteral("NOT SHOWN"), QStringLiteral("Hints are off."));
    QVERIFY(!hints().pending());
    QCOMPARE(hints().popup()->caption(), QStringLiteral("SHOWN"));

    dm.hintsdisabled = false;
    showhint(&control, QStringLiteral("ON AGAIN"), QStringLiteral("Hints are on."));
    QVERIFY(hints().pending());
    // The pending hint is dropped, so no pop-up appears after the test.
    hidehint();
}

QTEST_MAIN(TestHint)
#include "tst_hint.moc"
