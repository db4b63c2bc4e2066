// The info panel's texts for one element and direction.
#include "app/lxdatetime.h"
#include "knowledge/myelements.h"
#include "mainwindow/infopanel.h"

#include <QLocale>
#include <QTest>

// Checks the texts the info panel derives from one element's state in one direction, with the day
// number fixed.
class TestInfoPanel : public QObject {
    Q_OBJECT

private slots:
    // The expected percentages match stage × 100 / (stages + 1), truncated: stage 1 of 4 gives 20,
    // stage 2 gives 40, stage 11 of 12 gives 1100 / 13 = 84. A stage past the last one, or status
    // 3, gives 100.
    void texts_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("stages");  // retaining stages of the direction
        QTest::addColumn<double>("next"); // days after today, or 0 for none
        QTest::addColumn<QString>("statustext");
        QTest::addColumn<QString>("stagetext");
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("daysleft"); // -1: "-"

        QTest::newRow("new") << 0 << 0 << 4 << 0.0 << "-"
                             << "-" << 0 << -1;
        QTest::newRow("learning") << 1 << 1 << 4 << 0.0 << "LEARNING"
                                  << "-" << 20 << -1;
        QTest::newRow("retaining II") << 2 << 2 << 4 << 3.0 << "RETAINING"
                                      << "II" << 40 << 3;
        // A next activity in the past shows its own date but 0 days left, not a negative count.
        QTest::newRow("due in the past") << 2 << 1 << 4 << -5.0 << "RETAINING"
                                         << "I" << 20 << 0;
        QTest::newRow("due later today") << 2 << 1 << 4 << 0.25 << "RETAINING"
                                         << "I" << 20 << 0;
        // A stage above the direction's stage count reads as REMEMBERED with no next date, even
        // though a next activity is set.
        QTest::newRow("stage above the stages") << 2 << 5 << 4 << 2.0 << "RETAINING"
                                                << "REMEMBERED" << 100 << -1;
        QTest::newRow("stage 11 of 10") << 2 << 11 << 10 << 2.0 << "RETAINING"
                                        << "REMEMBERED" << 100 << -1;
        // With 12 stages, stage 11 is still retaining and counts days, but its stage text is
        // expected as "-".
        QTest::newRow("stage 11 of 12") << 2 << 11 << 12 << 2.0 << "RETAINING"
                                        << "-" << 84 << 2;
        QTest::newRow("remembered") << 3 << 4 << 4 << 0.0 << "REMEMBERED"
                                    << "REMEMBERED" << 100 << -1;
        // An unknown status falls back to the same dashes as a new element.
        QTest::newRow("unknown status") << 7 << 0 << 4 << 0.0 << "-"
                                        << "-" << 0 << -1;
    }

    void texts() {
        QFETCH(int, status);
        QFETCH(int, stage);
        QFETCH(int, stages);
        QFETCH(double, next);
        QFETCH(QString, statustext);
        QFETCH(QString, stagetext);
        QFETCH(int, progress);
        QFETCH(int, daysleft);
        const int today = 46000;
        Myelementstate s;
        s.status = status;
        s.stage = stage;
        s.repetition = 12;
        // 0 keeps "no next activity"; any other offset becomes an absolute day number, e.g. 3.0
        // gives 46003.
        s.nextactivity = next == 0 ? 0 : today + next;
        const Infopaneltexts t = Infopaneltexts::compute(s, stages, today);
        QCOMPARE(t.status, statustext);
        QCOMPARE(t.stage, stagetext);
        QCOMPARE(t.progress, progress);
        QCOMPARE(t.repetition, QString("12"));
        if (daysleft < 0) {
            QCOMPARE(t.nextactivity, QString("-"));
        } else {
            // The expected date drops the day fraction, so 0.25 shows today's date with 0 days
            // left. The text has the form "<short date> IN <n> day(s)".
            const QString date = QLocale().toString(
                fromdaynumber(today + static_cast<int>(std::floor(next))), QLocale::ShortFormat);
            QCOMPARE(t.nextactivity, date + " IN " + QString::number(daysleft) + " day(s)");
        }
        // infonumber does not depend on the row's state; it is checked in every row all the same.
        QCOMPARE(infonumber(7), QString("Item nr 7"));
    }
};

QTEST_GUILESS_MAIN(TestInfoPanel)
#include "tst_infopanel.moc"
