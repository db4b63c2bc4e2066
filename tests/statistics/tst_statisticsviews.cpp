// The statistics pages, the bases summary and the base manager's summary, driven
// headless: what they show, their commands, their refills from the main window.
#include "accounts/ui/accountsfields.h"
#include "app/lxdatetime.h"
#include "knowledge/ui/Umanagebases.h"
#include "mainwindow/ui/Umyform.h"
#include "statistics/ui/Udifficultelements.h"
#include "statistics/ui/Ufrepetitions.h"
#include "statistics/ui/Uformanalyseprogress.h"
#include "statistics/ui/Ugeneralsummary.h"
#include "statistics/ui/Umanagergeneralsummary.h"
#include "statistics/ui/Ushowelements.h"
#include "statistics/ui/Usessions.h"
#include "statistics/ui/Usummary.h"
#include "statistics/statisticstexts.h"
#include "statistics/ui/statisticsviews.h"
#include "support/modaldialogs.h"
#include "support/testdatabase.h"

#include <QLabel>
#include <QTabWidget>
#include <QTest>

namespace {

// Builds a fresh database per test, then drives the statistics widgets, the main window and modal
// dialogs headless. Widgets are found by object name, and their label texts, grid row counts and
// sampled pixel colours are compared with what the inserted elements and log rows imply. Modal
// dialogs are handled by whendialog callbacks queued before the call that opens them. Prompts take
// queued ScriptedPrompter answers, and the questions asked and messages shown are checked
// afterwards.
constexpr int today = 46000;
const QDateTime now(fromdaynumber(today), QTime(9, 0));

// Besides the user and base, the base gets font settings and is made current and loaded, so pages
// that read the current base find it.
struct Fixture {
    TestDatabase t;
    ScriptedPrompter prompts;
    FixedClock clock{now};
    int user = 0;
    int base = 0;
    int nextid = 1;

    Fixture() {
        user = t.adduser("anna");
        dm().currentuserid = user;
        base = addbase(user, "Words", "English", "German");
        dm().currentbaseid = base;
        dm().loadcurrentbase();
    }
    TVdatamodule& dm() { return t.dm(); }
    int addbase(int owner, const QString& name, const QString& set1 = "One", const QString& set2 = "Two") {
        return dm().executeinsert("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME,SET1NAME,SET2NAME,"
                                  "SET1FONTSIZE,SET2FONTSIZE,SET1FONTNAME,SET2FONTNAME) "
                                  "VALUES(?,0,?,?,?,10,10,'DejaVu Sans','DejaVu Sans')",
                                  {owner, name, set1, set2});
    }
    // Only direction 0 gets a next activity and repetitions. Direction 1 gets status2 and no
    // repetitions, and NEXTACTIVITY2 is not set. An empty text is replaced by word N.
    int add(int inbase, int status1, double next1, int repetitions1 = 0, int status2 = 0,
            const QByteArray& text = {}) {
        const int id = nextid++;
        dm().executequery("INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,ELEMENT1,ELEMENT2,STATUS1,"
                          "NEXTACTIVITY1,REPETITION1,STATUS2,REPETITION2) VALUES(?,?,?,?,?,?,?,?,?,0)",
                          {id, inbase, id, text.isEmpty() ? "word " + QByteArray::number(id) : text,
                           "Wort " + QByteArray::number(id), status1, next1, repetitions1, status2});
        return id;
    }
    // Log rows with fixed counts; the default date is midday of today.
    void addlog(int inbase, int owner, int direction, double time, int efficiency = 50,
                double date = today + 0.5) {
        dm().executeinsert("INSERT INTO LXLOGS(DIRECTION,USERID,BASEID,LEARNINGELEMENTS,LEARNEDELEMENTS,"
                           "LEARNINGTIME,TOTALREPETITIONS,EFFICIENCY,SESSIONDATE) VALUES(?,?,?,4,3,?,9,?,?)",
                           {direction, owner, inbase, time, efficiency, date});
    }
};

// Stops the run with the control's name when no child of that type and name exists, so a renamed
// control fails with a message instead of a null pointer.
template <typename T = QLabel> T* child(QWidget& w, const QString& name) {
    T* c = w.findChild<T*>(name);
    if (!c) qFatal("no control %s", qPrintable(name));
    return c;
}

QString value(QWidget& w, const char* name) {
    return child(w, QString::fromLatin1(name))->text();
}

// Sums the heights of the rows from the top visible row down to the target and clicks 5 pixels
// into it; a target at or above the top row gets y = 0.
void doubleclick(TVdrawgrid* grid, int row) {
    int y = 0;
    for (int r = grid->toprow(); r < row; ++r) y += grid->heightofrow(r);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(10, y + 5));
}

// The viewport of a grid as the learner sees it.
QImage seen(TVdrawgrid* grid) {
    // Lets pending layout and paint events run, so the grab shows the current rows.
    QApplication::processEvents();
    return grid->viewport()->grab().toImage();
}

} // namespace

class TestStatisticsViews : public QObject {
    Q_OBJECT

private slots:
    // GENERAL through the main window: created on first show, refilled on every later one.
    void generalpagefromthemainwindow() {
        Fixture f;
        f.add(f.base, 2, today - 2.0, 4);
        // Starts at status 0 in direction 0; the test flips it to learned and back to watch each
        // refill.
        const int changing = f.add(f.base, 0, 0, 0);
        f.addlog(f.base, f.user, 0, 1.5);
        TVFmainform w(f.dm());
        w.resize(1200, 800);
        w.show();
        w.startbasetimer()->stop();
        w.makebasecurrent(f.base);
        auto* statistics = child<QTabWidget>(w, "Vpagecontroladministration");
        statistics->setCurrentIndex(TVstatisticsviews::general);
        // Choosing the statistics tab alone creates no view; showing the STATISTICS page, index 2
        // of the right page control, does.
        QVERIFY(!w.statistics()->view(TVstatisticsviews::general)); // not shown yet
        child<QTabWidget>(w, "Vpagecontrolright")->setCurrentIndex(2);
        auto* page = qobject_cast<TVFgeneralsummary*>(w.statistics()->view(TVstatisticsviews::general));
        QVERIFY(page && page->isVisible());
        QCOMPARE(w.bottomlinetext(), QString(" General summary"));
        QCOMPARE(value(*page, "VLset1name1"), QString("English (Set 1)"));
        QCOMPARE(value(*page, "VLset2name2"), QString("German (Set 2)"));
        // One status-2 element two days overdue is today's only repetition; no element has started
        // direction 1, so both are to learn there.
        QCOMPARE(value(*page, "VPtotalelements0"), QString("2"));
        QCOMPARE(value(*page, "VPtodayrepetitions0"), QString("1"));
        QCOMPARE(value(*page, "VPtolearn1"), QString("2"));
        QCOMPARE(value(*page, "VPtotalrepetitions0"), QString("4"));
        QCOMPARE(value(*page, "VPsessions0"), QString("1"));
        // The 1.5-day log gives a total of one day and twelve hours.
        QVERIFY(value(*page, "VPtotaltime0").startsWith("1 day(s) "));
        QCOMPARE(value(*page, "VPsessions1"), QString("0"));

        // The element changes; the page shown again shows it.
        f.dm().executequery("UPDATE LXELEMENTS SET STATUS1=3 WHERE ID=?", {changing});
        // The update alone does not refresh a page already shown.
        QCOMPARE(value(*page, "VPlearned0"), QString("0"));
        statistics->setCurrentIndex(TVstatisticsviews::piediagram);
        statistics->setCurrentIndex(TVstatisticsviews::general);
        QCOMPARE(value(*page, "VPlearned0"), QString("1"));
        // So does showing STATISTICS again from HOME.
        f.dm().executequery("UPDATE LXELEMENTS SET STATUS1=0 WHERE ID=?", {changing});
        child<QTabWidget>(w, "Vpagecontrolright")->setCurrentIndex(0);
        child<QTabWidget>(w, "Vpagecontrolright")->setCurrentIndex(2);
        QCOMPARE(value(*page, "VPlearned0"), QString("0"));
        // And making a base current while it shows (the settings dialog after an import).
        f.dm().executequery("UPDATE LXELEMENTS SET STATUS1=3 WHERE ID=?", {changing});
        w.makebasecurrent(f.base);
        QCOMPARE(value(*page, "VPlearned0"), QString("1"));
        f.dm().exitconfirmed = true;
    }

    // A refill reads every figure before it shows any: a failing read leaves each page
    // blank, never the figures of the base shown before.
    void failedreadleavesthepageblank() {
        Fixture f;
        // One due element with 12 repetitions and one log row, so every page has something to show
        // before the failure.
        f.add(f.base, 2, today + 0.0, 12);
        f.addlog(f.base, f.user, 0, 0.25);
        TVFgeneralsummary general(f.dm());
        TVFsessions sessions(f.dm());
        TVFrepetitions repetitions(f.dm());
        TVFdifficultelements difficult(f.dm());
        TVformanalyseprogress pie(f.dm());
        pie.resize(600, 400);
        pie.show();
        general.Refill();
        sessions.Refill();
        repetitions.Refill();
        difficult.Refill();
        pie.Refill();
        QCOMPARE(general.valuepanel(0, 0)->text(), QString("1"));
        QCOMPARE(sessions.grid(0)->rowcount(), 1);
        QCOMPARE(repetitions.plan().counts[0][0], 1);
        QCOMPARE(difficult.grid(0)->rowcount(), 1);
        QCOMPARE(value(pie, "VLrepetitions1"), QString("Repetitions - 1"));

        // Closing the connection makes every following read throw FbError out of Refill.
        f.dm().database.close();
        QVERIFY_THROWS_EXCEPTION(FbError, general.Refill());
        QVERIFY_THROWS_EXCEPTION(FbError, sessions.Refill());
        QVERIFY_THROWS_EXCEPTION(FbError, repetitions.Refill());
        QVERIFY_THROWS_EXCEPTION(FbError, difficult.Refill());
        QVERIFY_THROWS_EXCEPTION(FbError, pie.Refill());
        // Each page is emptied, not left with the old figures: no value texts, no grid rows, a
        // zero plan maximum, an empty label and a white pie centre.
        for (int r = 0; r < TVFgeneralsummary::rowcount; ++r)
            for (int d = 0; d < 2; ++d) QVERIFY(general.valuepanel(r, d)->text().isEmpty());
        QCOMPARE(sessions.grid(0)->rowcount(), 0);
        QCOMPARE(repetitions.plan().maximum[0], 0);
        QCOMPARE(difficult.grid(0)->rowcount(), 0);
        QCOMPARE(value(pie, "VLrepetitions1"), QString());
        QCOMPARE(pie.chart(0).pixelColor(pie.chart(0).width() / 2, pie.chart(0).height() / 2),
                 QColor(Qt::white));
    }

    void sessionsbarsandclearlogs() {
        Fixture f;
        const int other = f.t.adduser("ben");
        // Efficiencies below, at both ends of and above the 0 to 100 range.
        const int efficiencies[] = {-1, 0, 100, 101};
        // Listed by date, whatever the order they were written in.
        for (int r = 3; r >= 0; --r) f.addlog(f.base, f.user, 0, 0.1, efficiencies[r], today + r * 0.1);
        f.addlog(f.base, f.user, 1, 0.1);
        f.addlog(f.base, other, 0, 0.1);
        TVFsessions page(f.dm());
        page.resize(1000, 600);
        page.show();
        page.Refill();
        QCOMPARE(page.grid(0)->rowcount(), 4);
        QCOMPARE(page.grid(1)->rowcount(), 1);

        // The bar's outline at (2, 23) of each row: drawn for 0 and 100 only.
        const QImage image = seen(page.grid(0));
        for (int r = 0; r < 4; ++r) {
            // The sampling assumes 50-pixel rows. The outline pixel 23 pixels into a row is
            // present only for 0 and 100; the out-of-range values draw no bar.
            const bool bar = image.pixelColor(2, r * 50 + 23) == QColor(lxcolors::baroutline);
            QCOMPARE(bar, efficiencies[r] == 0 || efficiencies[r] == 100);
        }

        // A no leaves all four rows. A yes empties direction 0's grid and row list, while
        // direction 1 keeps its row, also after a refill.
        f.prompts.answers << false;
        page.VLclearlogs0->clicked();
        QCOMPARE(page.grid(0)->rowcount(), 4);
        f.prompts.answers << true;
        page.VLclearlogs0->clicked();
        QCOMPARE(page.grid(0)->rowcount(), 0);
        QCOMPARE(page.rows(0).size(), 0);
        QCOMPARE(page.grid(1)->rowcount(), 1);
        page.Refill();
        QCOMPARE(page.grid(0)->rowcount(), 0);
        QCOMPARE(page.grid(1)->rowcount(), 1);
        // An empty table: nothing asked, nothing changes.
        page.VLclearlogs0->clicked();
        // The third click, on an empty direction, asked nothing, so only the first two questions
        // were recorded.
        QCOMPARE(f.prompts.questions.size(), 2);
    }

    // A failing delete is said and the rows stay listed.
    void failingclearlogskeepstherows() {
        Fixture f;
        f.addlog(f.base, f.user, 1, 0.1);
        // Only direction 1 has a row, and the trigger makes any delete from LXLOGS fail.
        f.dm().database.execute("CREATE EXCEPTION LXTESTNODELETE 'no'");
        f.dm().database.execute(
            "CREATE TRIGGER LXTESTLOGS FOR LXLOGS BEFORE DELETE AS BEGIN EXCEPTION LXTESTNODELETE; END");
        TVFsessions page(f.dm());
        page.Refill();
        f.prompts.answers << true;
        page.VLclearlogs1->clicked();
        // The error is shown, and the grid still lists the row.
        QVERIFY(f.prompts.shown.last().startsWith("Executing query error - "));
        QCOMPARE(page.grid(1)->rowcount(), 1);
    }

    void viewelementsofaday() {
        Fixture f;
        // Row 0 takes this status-1 element whatever its date, and the element three days overdue.
        // The status-2 element at today + 5.5 lands in row 5, and the fourth element is in
        // learning only in direction 1.
        const int learning = f.add(f.base, 1, today + 4.0);
        const int due = f.add(f.base, 2, today - 3.0);
        f.add(f.base, 2, today + 5.5);
        const int right = f.add(f.base, 0, 0, 0, 1);
        TVFrepetitions page(f.dm());
        page.resize(1000, 600);
        page.show();
        page.Refill();
        QCOMPARE(page.grid(0)->rowcount(), plandays);

        // An empty day says so and opens nothing.
        page.grid(0)->setcurrentrow(3);
        page.VLviewelements1->clicked();
        QCOMPARE(f.prompts.shown.last(), QString("No elements !"));

        QList<int> listed;
        // Records the listed ids, checks that the grid shows one row per element and closes the
        // dialog with OK.
        auto take = [&](TVFshowelements* d) {
            listed.clear();
            for (const Tshowelement& e : d->rows()) listed << e.id;
            QCOMPARE(d->VDGgrid->rowcount(), int(d->rows().size()));
            d->VLBok->click();
        };
        page.grid(0)->setcurrentrow(0);
        // The handler runs on the next TVFshowelements dialog, opened by the click below.
        whendialog<TVFshowelements>(take);
        page.VLviewelements1->clicked();
        QCOMPARE(listed, QList<int>({learning, due}));
        page.grid(0)->setcurrentrow(5);
        whendialog<TVFshowelements>(take);
        page.VLviewelements1->clicked();
        QCOMPARE(listed, QList<int>({3}));
        whendialog<TVFshowelements>(take);
        page.VLviewelements2->clicked();
        QCOMPARE(listed, QList<int>({right}));
        // Only the empty-day message was shown in the whole test.
        QCOMPARE(f.prompts.shown.size(), 1);
    }

    // A grid of a hundred thousand rows asks the heights of the rows on screen only.
    void gridmeasuresonlytherowsshown() {
        TVdrawgrid grid("VDGgrid");
        grid.resize(300, 400);
        int asked = 0;
        // Counts every height query; heights vary from 20 to 22 pixels by row.
        grid.rowheight = [&](int row, int) { return ++asked, 20 + row % 3; };
        grid.paintrow = [](QPainter&, int, const QRect&, bool) {};
        grid.show();
        grid.setrowcount(100000);
        QApplication::processEvents();
        grid.viewport()->grab();
        // Fewer than 100 of the 100000 rows were measured to lay out and paint the first screen.
        QVERIFY2(asked < 100, qPrintable(QString::number(asked)));
        grid.setcurrentrow(99999); // End: the last rows fill the view
        // A 400-pixel view holds at most 20 rows of 20 to 22 pixels, so the top row lies near the
        // end.
        QCOMPARE(grid.toprow() > 99970, true);
        QVERIFY(asked < 200);
        const QList<int> shown = grid.visiblerows();
        QCOMPARE(shown.last(), 99999);
        // A double click on nothing chooses nothing.
        TVdrawgrid empty("VDGempty");
        int chosen = -1;
        connect(&empty, &TVdrawgrid::rowdoubleclicked, this, [&](int r) { chosen = r; });
        empty.resize(200, 200);
        empty.show();
        // A double click on a grid with no rows sends no rowdoubleclicked and leaves no current
        // row.
        QTest::mouseDClick(empty.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(chosen, -1);
        QCOMPARE(empty.currentrow(), -1);
    }

    void difficultpage() {
        Fixture f;
        // The long text wraps in its column, making row 0 taller than row 1.
        f.add(f.base, 2, today + 1.0, 11,
              0, "a long text that the narrow column wraps onto several lines of its own");
        f.add(f.base, 2, today + 1.0, 14);
        TVFdifficultelements page(f.dm());
        page.resize(700, 500);
        page.show();
        page.Refill();
        // Both elements are past ten repetitions in direction 0; direction 1 has none.
        QCOMPARE(page.grid(0)->rowcount(), 2);
        QCOMPARE(page.grid(1)->rowcount(), 0);
        // Items rise in repetitions, so 14 comes second.
        QCOMPARE(page.list(0).items()[1].repetitions, 14);
        QVERIFY(page.grid(0)->heightofrow(0) > page.grid(0)->heightofrow(1));
    }

    // The pie page draws both charts and draws them again at a new size.
    void piepage() {
        Fixture f;
        // Direction 0 has one element in repetition and three to learn; direction 1 has all four
        // learned.
        f.add(f.base, 2, today + 1.0, 0, 3);
        for (int i = 0; i < 3; ++i) f.add(f.base, 0, 0, 0, 3);
        TVformanalyseprogress page(f.dm());
        page.resize(900, 500);
        page.show();
        page.Refill();
        QApplication::processEvents();
        QImage left = page.chart(0);
        const QPoint c(left.width() / 2, left.height() / 2);
        // A quarter of the smaller side away from the centre, which keeps each sample inside the
        // disc.
        const int r = std::min(left.width(), left.height()) / 4;
        // The upper right lies in the one-in-four slice of the element in repetition, and the
        // lower left in the to-learn part; the second chart, sampled at the same offset, is all
        // learned.
        QCOMPARE(left.pixelColor(c + QPoint(r, -r)), piecolors::inrepetition);
        QCOMPARE(left.pixelColor(c + QPoint(-r, r)), piecolors::tolearn);
        QCOMPARE(page.chart(1).pixelColor(c + QPoint(-r, r)), piecolors::learned);
        QCOMPARE(value(page, "VLtolearn1"), QString("To learn - 3"));
        QCOMPARE(value(page, "VLlearned2"), QString("Learned - 4"));
        // After a resize, the chart is drawn again at the size of its image control.
        page.resize(1300, 700);
        QApplication::processEvents();
        QVERIFY(page.chart(0).width() > left.width());
        QCOMPARE(page.chart(0).size(), child(page, "VIchartset1set2")->size());
    }

    // Long set names in a narrow header stay inside it.
    void headerfitsitsnames() {
        TVdirectionheader header(0);
        header.resize(260, TVdirectionheader::panelheight);
        // Forty W's cannot fit in 260 pixels: the first label is cut with an ellipsis, and both
        // labels stay inside the header.
        header.setnames(QString(40, 'W'), "German");
        header.show();
        QVERIFY(header.set1label()->geometry().left() >= 0);
        QVERIFY(header.set2label()->geometry().right() < header.width());
        QVERIFY(header.set1label()->text().endsWith(QChar(0x2026)));
        QCOMPARE(header.set2label()->text(), QString("German (Set 2)"));
        // At 800 pixels the whole name fits and the pair is centred, the left gap equal to the
        // right gap within a pixel.
        header.resize(800, TVdirectionheader::panelheight);
        QCOMPARE(header.set1label()->text(), QString(40, 'W') + " (Set 1)");
        const int content = header.set2label()->geometry().right() + 1 - header.set1label()->x();
        QVERIFY(std::abs(header.set1label()->x() - (800 - header.set2label()->geometry().right() - 1)) <= 1);
        QVERIFY(content < 800);
    }

    // "YOUR BASES": the user's bases by name, the current one marked; a double click makes
    // another one current, OK and the close image keep it.
    void yourbases() {
        Fixture f;
        const int other = f.t.adduser("ben");
        // Ben's base sorts first by name but must not be listed.
        f.addbase(other, "Aaa theirs");
        const int zoo = f.addbase(f.user, "Zoo", "Zset1", "Zset2");
        // Zoo has one status-1 element and one overdue status-2 element, so its today count is 2.
        f.add(zoo, 1, 0.0);
        f.add(zoo, 2, today - 1.0);
        f.addbase(f.user, "Animals");
        TVFmainform w(f.dm());
        w.resize(1000, 700);
        w.show();
        w.startbasetimer()->stop();
        w.makebasecurrent(f.base);

        whendialog<TUFsummary>([&](TUFsummary* d) {
            QStringList names;
            for (const Tbasesummaryrow& r : d->rows()) names << r.name;
            QCOMPARE(names, QStringList({"Animals", "Words", "Zoo"}));
            // Words, the current base, is row 1 in both grids.
            QCOMPARE(d->currentrow(), 1);
            QCOMPARE(d->VDGgridset1set2->currentrow(), 1);
            QCOMPARE(d->rows()[2].today[0], 2);
            // A row chosen in one grid is chosen in the other.
            d->VDGgridset2set1->setcurrentrow(0);
            QCOMPARE(d->VDGgridset1set2->currentrow(), 0);
            d->VLBok->click();
        });
        // OK keeps the current base, and so does the close button below.
        w.quickinfo();
        QCOMPARE(f.dm().currentbaseid, f.base);

        whendialog<TUFsummary>([&](TUFsummary* d) { d->titlestrip()->closebutton()->click(); });
        w.quickinfo();
        QCOMPARE(f.dm().currentbaseid, f.base);

        int result = 0;
        whendialog<TUFsummary>([&](TUFsummary* d) {
            // A double click on row 2, Zoo, closes the dialog with resultchange and makes Zoo
            // current; the summary line then shows its set names and today's 2.
            doubleclick(d->VDGgridset2set1, 2);
            result = d->result();
        });
        w.quickinfo();
        QCOMPARE(result, TUFsummary::resultchange);
        QCOMPARE(f.dm().currentbaseid, zoo);
        QCOMPARE(w.summaryline().contains("Zset1 -> Zset2 : today repetitions 2"), true);
        f.dm().exitconfirmed = true;
    }

    // A user without bases sees empty grids; a double click changes nothing.
    void yourbaseswithoutbases() {
        TestDatabase t;
        ScriptedPrompter prompts;
        t.dm().currentuserid = t.adduser("new");
        TUFsummary d(t.dm());
        // The new user owns no bases, so the grid is empty; a double click on it leaves the dialog
        // open and chooses no base.
        d.prepare(0);
        d.show();
        QCOMPARE(d.VDGgridset1set2->rowcount(), 0);
        QTest::mouseDClick(d.VDGgridset1set2->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(d.isVisible());
        QCOMPARE(d.chosenid(), 0);
    }

    // The base manager's detailed information: another base, the learner's own time.
    void managersummary() {
        Fixture f;
        const int other = f.t.adduser("ben");
        // Second has two learned elements, direction 1 not started, one log row of mine worth a
        // quarter day and one of Ben's worth half a day.
        const int second = f.addbase(f.user, "Second", "Spanish", "Polish");
        f.add(second, 3, 0.0);
        f.add(second, 3, 0.0);
        f.add(f.base, 1, 0.0);
        f.addlog(second, f.user, 1, 0.25);
        f.addlog(second, other, 1, 0.5);

        TVformmanagebases manager(f.dm());
        // The handler checks the dialog that showbasesummary opens for Second, not for the current
        // base Words.
        manager.loadtree(f.base);
        whendialog<TVFmanagergeneralsummary>([&](TVFmanagergeneralsummary* d) {
            QCOMPARE(d->titlestrip()->title(), QString("Selected base: Second"));
            QCOMPARE(value(*d, "VLset1name1"), QString("Spanish (Set 1)"));
            QCOMPARE(value(*d, "VPtotalelements0"), QString("2"));
            QCOMPARE(value(*d, "VPlearned0"), QString("2"));
            QCOMPARE(value(*d, "VPtolearn1"), QString("2"));
            QCOMPARE(value(*d, "VPoutstandingelements0"), QString("0"));
            QCOMPARE(value(*d, "VPsessions1"), QString("1"));
            // Only my quarter-day log counts, and 0.25 day is 6 hours.
            QCOMPARE(value(*d, "VPtotaltime1"), clocktext(6 * 3600));
            d->VLBok->click();
        });
        manager.showbasesummary(second);

        // Another user's base shows nothing of it.
        const int theirs = f.addbase(other, "Theirs");
        f.add(theirs, 3, 0.0);
        TVFmanagergeneralsummary d(f.dm());
        d.prepare(theirs);
        QCOMPARE(value(d, "VPtotalelements0"), QString("0"));
        QCOMPARE(d.titlestrip()->title(), QString("Selected base: "));
    }
};

QTEST_MAIN(TestStatisticsViews)
#include "tst_statisticsviews.moc"
