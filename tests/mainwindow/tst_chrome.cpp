// The chrome widgets: owner-drawn buttons, picture buttons, tick boxes, arrows, the
// dialog base and the message dialog built on it.
#include "app/ui/Uprompt.h"
#include "mainwindow/ui/Uchrome.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class TestChrome : public QObject {
    Q_OBJECT
private slots:
    void buttonclicks_data();
    void buttonclicks();
    void promptlook_data();
    void promptlook();
    void promptanswers_data();
    void promptanswers();
};

void TestChrome::buttonclicks_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("clicks");
    QTest::newRow("Enter") << int(Qt::Key_Enter) << 1;
    QTest::newRow("Return") << int(Qt::Key_Return) << 1;
    QTest::newRow("Space") << int(Qt::Key_Space) << 1;
    QTest::newRow("A") << int(Qt::Key_A) << 0;
}

void TestChrome::buttonclicks()
{
    QFETCH(int, key);
    QFETCH(int, clicks);
    QWidget window;
    auto* button = new TVlistboxbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), QSize(73, 25),
                                       &window);
    window.show();
    button->setFocus();
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::keyClick(button, Qt::Key(key));
    QCOMPARE(clicked.size(), clicks);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.size(), clicks + 1);
}

void TestChrome::promptlook_data()
{
    QTest::addColumn<bool>("question");
    QTest::newRow("information") << false;
    QTest::newRow("question") << true;
}

void TestChrome::promptlook()
{
    QFETCH(bool, question);
    TVformprompt prompt(question, QStringLiteral("Message"));
    prompt.show();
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
    QCOMPARE(image.pixel(1, 60), qRgb(169, 173, 180));
    QCOMPARE(image.pixel(5, 60), qRgb(205, 209, 216)); // side strip
}

void TestChrome::promptanswers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << "VLBok" << int(QDialog::Accepted);
    QTest::newRow("Cancel") << "VLBcancel" << int(QDialog::Rejected);
    QTest::newRow("close image") << "VIclose" << int(QDialog::Rejected);
}

void TestChrome::promptanswers()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    TVformprompt prompt(true, QStringLiteral("Do you really want to continue ?"));
    QTimer::singleShot(0, &prompt, [&] {
        QTest::mouseClick(prompt.findChild<QWidget*>(how), Qt::LeftButton);
    });
    QCOMPARE(prompt.exec(), result);
}

QTEST_MAIN(TestChrome)
#include "tst_chrome.moc"
