// Algorithm options: defaults, lookups, the database rows and the options file.
#include "learning/learningoptionsdb.h"
#include "learning/learningoptionsfile.h"
#include "support/testdatabase.h"

#include <QTest>

namespace {

// A table row as the program's documentation writes it: "IV 40|IV 30|..." (output stage
// as a roman numeral, then the delay in days).
QString describe(const int* stages, const int* delays, int count) {
    // Each cell is a stage name and a delay separated by one space, taken from two arrays in step.
    // The count cells are joined by "|".
    QStringList cells;
    for (int i = 0; i < count; ++i)
        cells << stagename(stages[i]) + ' ' + QString::number(delays[i]);
    return cells.join('|');
}

// Values of both records different from the defaults, records 21 to 50 included, up to
// the highest a file holds (output stage 8 with 7 stages, delay 501).
void fillunusual(Tlearningoptions& l, Tretainingoptions& r) {
    // Learning record: three answers and successive answers off. The one-answer table holds stages
    // 8 down to 4 with delays 100 to 104, and the two-answer table holds stages cycling from 0 to
    // 8 with delays 200 to 224.
    l.countofanswers = 3;
    l.onlysuccessive = false;
    for (int i = 0; i < 5; ++i) {
        l.outputstage1[i] = 8 - i;
        l.delay1[i] = 100 + i;
    }
    for (int i = 0; i < 25; ++i) {
        l.outputstage2[i] = i % 9;
        l.delay2[i] = 200 + i;
    }
    // Retaining record: seven stages, so output stages 2 to 8 stay within a file's limit of one
    // above the count. Delays run from 300 upward, every third record is successive, and
    // repetitions cycle from 1 to 5.
    r.countofstages = 7;
    for (int k = 0; k < RETAININGRECORDS; ++k) {
        r.outputstage[k] = k % 7 + 2;
        r.delay[k] = 300 + k;
        r.onlysuccessive[k] = k % 3 == 0;
        r.repetitions[k] = k % 5 + 1;
    }
    // The last record takes the highest delay a file allows.
    r.delay[RETAININGRECORDS - 1] = MAXDELAY;
}

// Logs a user in who owns the given bases.
void ownbases(TestDatabase& t, std::initializer_list<int> bases) {
    t.dm().currentuserid = t.adduser("ann");
    // addbase must return the requested id, because the tests address bases by these numbers.
    for (int b : bases) QCOMPARE(t.addbase(t.dm().currentuserid, b), b);
}

// The query must name its single result column N; only the first row is read.
int countrows(TVdatamodule& dm, const QString& sql, const SqlParams& params = {}) {
    TMyDataSet q(dm.database);
    q.open(sql, params);
    const int n = q.field("N").asinteger();
    q.close();
    return n;
}

// Row counts for one base and direction, in this order: learning options, learning records,
// retaining options, retaining records. The defaulted == lets QCOMPARE check all four at once.
struct RowCounts {
    int learningoptions, learningrecords, retainingoptions, retainingrecords;
    bool operator==(const RowCounts&) const = default;
};

// Records are counted through a join on their options row, so only the records of that base and
// direction count.
RowCounts rowsof(TVdatamodule& dm, int base, int direction) {
    return {
        countrows(dm, "SELECT COUNT(*) AS N FROM LXLEARNINGOPTIONS WHERE BASEID=? AND DIRECTION=?",
                  {base, direction}),
        countrows(dm,
                  "SELECT COUNT(*) AS N FROM LXLEARNINGRECORDS R JOIN LXLEARNINGOPTIONS O "
                  "ON O.ID=R.LEARNINGOPTIONSID WHERE O.BASEID=? AND O.DIRECTION=?",
                  {base, direction}),
        countrows(dm, "SELECT COUNT(*) AS N FROM LXRETAININGOPTIONS WHERE BASEID=? AND DIRECTION=?",
                  {base, direction}),
        countrows(dm,
                  "SELECT COUNT(*) AS N FROM LXRETAININGRECORDS R JOIN LXRETAININGOPTIONS O "
                  "ON O.ID=R.RETAININGOPTIONSID WHERE O.BASEID=? AND O.DIRECTION=?",
                  {base, direction})};
}

} // namespace

class TestLearningOptions : public QObject {
    Q_OBJECT

private slots:
    void defaults() {
        const Tlearningoptions l;
        QCOMPARE(l.countofanswers, 2);
        QVERIFY(l.onlysuccessive);
        // The one-answer table runs from the best answer to the worst, and the best answer gives
        // stage IV with delay 0.
        QCOMPARE(describe(l.outputstage1.data(), l.delay1.data(), 5), "IV 0|III 10|II 5|I 2|I 1");
        // The two-answer table is five rows of five, with rows by first answer and columns by
        // second answer, indexed as 5 * first + second.
        const QStringList two = {"IV 40|IV 30|III 8|III 4|II 2", "IV 35|IV 25|III 8|III 4|II 2",
                                 "IV 30|III 20|III 6|II 4|II 2", "III 10|III 9|II 8|II 2|I 1",
                                 "III 10|II 10|II 4|I 2|I 1"};
        for (int f = 0; f < 5; ++f)
            QCOMPARE(describe(l.outputstage2.data() + 5 * f, l.delay2.data() + 5 * f, 5), two[f]);

        const Tretainingoptions r;
        QCOMPARE(r.countofstages, 4);
        // The retaining record holds ten rows of five, one row per stage. With four stages in use,
        // rows 5 to 10 hold "I 1" throughout.
        const QStringList stages = {"III 10|III 9|II 8|II 2|I 1", "IV 30|III 20|III 6|II 4|II 2",
                                    "IV 35|IV 25|III 8|III 4|II 2", "V 40|IV 30|III 8|III 4|II 2"};
        for (int t = 0; t < 10; ++t)
            QCOMPARE(describe(r.outputstage.data() + 5 * t, r.delay.data() + 5 * t, 5),
                     t < 4 ? stages[t] : QString("I 1|I 1|I 1|I 1|I 1"));
        for (int k = 0; k < RETAININGRECORDS; ++k) {
            QVERIFY(r.onlysuccessive[k]);
            QCOMPARE(r.repetitions[k], 1);
        }
        QVERIFY(l.isdefault());
        QVERIFY(r.isdefault());
    }

    void stagenames() {
        // Stages 1 to 10 have roman names; anything outside that range reads "-".
        QCOMPARE(stagename(1), "I");
        QCOMPARE(stagename(4), "IV");
        QCOMPARE(stagename(8), "VIII");
        QCOMPARE(stagename(10), "X");
        QCOMPARE(stagename(0), "-");
        QCOMPARE(stagename(11), "-");
        QCOMPARE(stagename(-1), "-");
    }

    // With two or more answers the lookup reads outputstage2 at 5 * first + second; with one
    // answer it reads outputstage1 at first. Tracing the first row: row 1 of the table is "IV
    // 35|IV 25|III 8|III 4|II 2", and column 2 is III 8, giving stage 3 and delay 8. An answer
    // outside 0 to 4 gives stage 1 and delay 1. This holds for the second answer too, even when
    // only one answer counts.
    void learninglookups_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("stored"); // written into the entry looked up, -99 for none
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("delay");
        QTest::newRow("two answers") << 2 << -99 << 1 << 2 << 3 << 8;
        QTest::newRow("count 5 uses the two-answer table") << 5 << -99 << 4 << 0 << 3 << 10;
        QTest::newRow("one answer ignores the second") << 1 << -99 << 1 << 4 << 3 << 10;
        QTest::newRow("one answer, very good") << 1 << -99 << 0 << 2 << 4 << 0;
        QTest::newRow("first below 0") << 2 << -99 << -1 << 0 << 1 << 1;
        QTest::newRow("first above 4") << 2 << -99 << 5 << 0 << 1 << 1;
        QTest::newRow("second above 4, one answer") << 1 << -99 << 0 << 5 << 1 << 1;
        // A stored stage of 0 reads as 1 while a delay of 0 is kept; a negative value reads as 1
        // for both.
        QTest::newRow("stored 0") << 2 << 0 << 2 << 2 << 1 << 0;
        QTest::newRow("stored -3") << 2 << -3 << 2 << 2 << 1 << 1;
    }

    void learninglookups() {
        QFETCH(int, count);
        QFETCH(int, stored);
        QFETCH(int, first);
        QFETCH(int, second);
        Tlearningoptions l;
        l.countofanswers = count;
        // -99 leaves the defaults in place. Otherwise the same value goes into both the stage and
        // the delay of the entry looked up.
        if (stored != -99) {
            l.outputstage2[5 * first + second] = stored;
            l.delay2[5 * first + second] = stored;
        }
        QTEST(l.learningoutputstage(first, second), "stage");
        QTEST(l.learningdelay(first, second), "delay");
    }

    void retaininglookups_data() {
        QTest::addColumn<int>("stages");
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("answer");
        // The record read is 5 * (stage - 1) + answer + 1, counted from 1, so stage II with answer
        // 1 gives 7. A stage below 1 or beyond the count of stages reads stage I, and a stored
        // count above 10 counts as 10. An answer outside 0 to 4 makes every lookup return 1 and
        // successive return true.
        QTest::addColumn<int>("record"); // 1-based, 0 for "returns 1"
        QTest::newRow("stage II good") << 4 << 2 << 1 << 7;
        QTest::newRow("last stage very bad") << 4 << 4 << 4 << 20;
        QTest::newRow("stage 0 reads stage I") << 4 << 0 << 3 << 4;
        QTest::newRow("beyond the stages reads stage I") << 4 << 5 << 0 << 1;
        QTest::newRow("stage X of ten") << 10 << 10 << 4 << 50;
        QTest::newRow("a stored count above 10") << 99 << 11 << 2 << 3;
        QTest::newRow("answer outside the table") << 4 << 2 << 5 << 0;
    }

    void retaininglookups() {
        QFETCH(int, stages);
        QFETCH(int, stage);
        QFETCH(int, answer);
        QFETCH(int, record);
        Tretainingoptions r;
        r.countofstages = stages;
        for (int k = 0; k < RETAININGRECORDS; ++k) {
            // Every record gets distinct values, 101 to 150 and so on, so the record a lookup read
            // can be told from its result. Successive is false everywhere, so only the fallback
            // yields true.
            r.outputstage[k] = 100 + k + 1;
            r.delay[k] = 200 + k + 1;
            r.repetitions[k] = 300 + k + 1;
            r.onlysuccessive[k] = false;
        }
        QCOMPARE(r.retainingoutputstage(stage, answer), record ? 100 + record : 1);
        QCOMPARE(r.retainingdelay(stage, answer), record ? 200 + record : 1);
        QCOMPARE(r.retainingrepetitions(stage, answer), record ? 300 + record : 1);
        QCOMPARE(r.retainingsuccessive(stage, answer), record == 0);
    }

    void retaininglookupsbringvaluesintorange() {
        Tretainingoptions r;
        // Record 7, at index 6, is the one that stage II with answer 1 reads.
        r.outputstage[6] = 0;
        r.delay[6] = -4;
        r.repetitions[6] = 0;
        // Stored values below their minimum read as 1, but a delay of exactly 0 is kept.
        QCOMPARE(r.retainingoutputstage(2, 1), 1);
        QCOMPARE(r.retainingdelay(2, 1), 1);
        QCOMPARE(r.retainingrepetitions(2, 1), 1);
        r.delay[6] = 0;
        QCOMPARE(r.retainingdelay(2, 1), 0);
    }

    void defaultsignoretheoneanswertable() {
        Tlearningoptions l;
        // The one-answer table is not part of the default test, so changing it keeps isdefault
        // true.
        l.outputstage1[0] = 9;
        QVERIFY(l.isdefault());
        l.delay2[24] = 2;
        QVERIFY(!l.isdefault());
        Tretainingoptions r;
        r.repetitions[49] = 2; // records beyond the stages in use count too
        QVERIFY(!r.isdefault());
    }

    // --- database

    void abasewithoutrowshasthedefaults() {
        TestDatabase t;
        for (int direction : {0, 1}) {
            // Base 5 has no rows in either direction, so both records load as their defaults.
            QVERIFY(loadlearningoptions(t.dm(), 5, direction) == Tlearningoptions());
            QVERIFY(loadretainingoptions(t.dm(), 5, direction) == Tretainingoptions());
        }
    }

    void storingwritesonebaseanddirection() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ownbases(t, {7, 8});
        ScriptedPrompter prompts;
        Tlearningoptions l;
        Tretainingoptions r;
        fillunusual(l, r);
        // Neighbours that must stay as they are.
        Tlearningoptions other;
        other.countofanswers = 4;
        // These rows are written with savelearningoptions alone, so they have no retaining rows.
        QVERIFY(savelearningoptions(dm, other, 7, 0));
        QVERIFY(savelearningoptions(dm, other, 8, 1));

        // Both records of base 7, direction 1, are written in a single call.
        QVERIFY(savedirectionoptions(dm, l, r, 7, 1));
        // There is one options row each, 25 learning records (the size of the two-answer table)
        // and 50 retaining records.
        QCOMPARE(rowsof(dm, 7, 1), (RowCounts{1, 25, 1, 50}));
        QVERIFY(loadlearningoptions(dm, 7, 1) == l);
        QVERIFY(loadretainingoptions(dm, 7, 1) == r);
        // Storing again replaces the rows.
        l.delay2[3] = 77;
        QVERIFY(savedirectionoptions(dm, l, r, 7, 1));
        QCOMPARE(rowsof(dm, 7, 1), (RowCounts{1, 25, 1, 50}));
        QCOMPARE(loadlearningoptions(dm, 7, 1).delay2[3], 77);
        // Rows 6 to 25 carry no one-answer values.
        QCOMPARE(countrows(dm, "SELECT COUNT(*) AS N FROM LXLEARNINGRECORDS WHERE NUMBER>5 AND "
                               "(OUTPUTSTAGE1<>0 OR DELAY1<>0)"),
                 0);

        // The neighbours still have only their learning rows, and the same values.
        QCOMPARE(rowsof(dm, 7, 0), (RowCounts{1, 25, 0, 0}));
        QCOMPARE(rowsof(dm, 8, 1), (RowCounts{1, 25, 0, 0}));
        QCOMPARE(loadlearningoptions(dm, 7, 0).countofanswers, 4);

        // The defaults are stored as no rows at all.
        QVERIFY(savedirectionoptions(dm, Tlearningoptions(), Tretainingoptions(), 7, 1));
        // Storing the defaults deletes the rows of that base and direction only; direction 0 keeps
        // its rows.
        QCOMPARE(rowsof(dm, 7, 1), (RowCounts{0, 0, 0, 0}));
        QVERIFY(loadlearningoptions(dm, 7, 1) == Tlearningoptions());
        QCOMPARE(rowsof(dm, 7, 0), (RowCounts{1, 25, 0, 0}));
        // No error message was shown during any of these saves.
        QVERIFY(prompts.shown.isEmpty());
    }

    void storedcountsoutofrangeareboundedonload() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ownbases(t, {3});
        Tlearningoptions l;
        l.countofanswers = 3;
        Tretainingoptions r;
        r.countofstages = 5;
        QVERIFY(savedirectionoptions(dm, l, r, 3, 0));
        // The counts are set outside their ranges directly in the tables. Loading must clamp 0
        // answers up to 1 and 99 stages down to 10.
        dm.executequery("UPDATE LXLEARNINGOPTIONS SET COUNTOFANSWERS=?", {0});
        dm.executequery("UPDATE LXRETAININGOPTIONS SET COUNTOFSTAGES=?", {99});
        QCOMPARE(loadlearningoptions(dm, 3, 0).countofanswers, 1);
        QCOMPARE(loadretainingoptions(dm, 3, 0).countofstages, 10);
    }

    void afailedinsertwritesnothing() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ownbases(t, {4});
        ScriptedPrompter prompts;
        // BASEID is never negative here, so every insert of a retaining options row fails.
        dm.database.execute(
            "ALTER TABLE LXRETAININGOPTIONS ADD CONSTRAINT NOINSERT CHECK (BASEID < 0)");
        Tlearningoptions l;
        l.countofanswers = 3;
        Tretainingoptions r;
        r.countofstages = 6;
        // The save reports failure and shows exactly one message, the insert error.
        QVERIFY(!savedirectionoptions(dm, l, r, 4, 0));
        QCOMPARE(prompts.shown.size(), 1);
        QVERIFY(
            prompts.shown[0].startsWith("Executing query error - INSERT INTO LXRETAININGOPTIONS"));
        // Nothing under id 0, and the learning half was rolled back with it.
        QCOMPARE(countrows(dm, "SELECT COUNT(*) AS N FROM LXRETAININGRECORDS"), 0);
        QCOMPARE(rowsof(dm, 4, 0), (RowCounts{0, 0, 0, 0}));
    }

    void afailedrecordrollsbackbothrecords() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ownbases(t, {2});
        ScriptedPrompter prompts;
        Tlearningoptions before;
        before.countofanswers = 4;
        QVERIFY(savelearningoptions(dm, before, 2, 1));
        // Only record 50, the last retaining record, breaks this check, so the save fails at its
        // very end.
        dm.database.execute(
            "ALTER TABLE LXRETAININGRECORDS ADD CONSTRAINT NOLAST CHECK (NUMBER < 50)");
        Tlearningoptions l;
        l.countofanswers = 1;
        Tretainingoptions r;
        r.countofstages = 2;
        QVERIFY(!savedirectionoptions(dm, l, r, 2, 1));
        QCOMPARE(prompts.shown.size(), 1);
        // Everything returns to the earlier state: the learning rows from before with count 4, and
        // no retaining rows.
        QCOMPARE(rowsof(dm, 2, 1), (RowCounts{1, 25, 0, 0}));
        QCOMPARE(loadlearningoptions(dm, 2, 1).countofanswers, 4);
    }

    void currentbaseloadsbothdirections() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ownbases(t, {6});
        Tlearningoptions l;
        l.countofanswers = 5;
        Tretainingoptions r;
        r.countofstages = 9;
        QVERIFY(savedirectionoptions(dm, l, r, 6, 1));
        dm.currentbaseid = 6;
        // loadcurrentbase fills both arrays, indexed by direction, for the current base. Direction
        // 0 has no rows, so it holds the defaults.
        dm.loadcurrentbase();
        QVERIFY(dm.learningoptions[0] == Tlearningoptions());
        QVERIFY(dm.retainingoptions[0] == Tretainingoptions());
        QVERIFY(dm.learningoptions[1] == l);
        QVERIFY(dm.retainingoptions[1] == r);
    }

    // --- options file

    void filelayout() {
        // The file is eleven sections of three lines each: opening tag, value line and closing
        // tag, with every line ended by CR LF. Each list value is followed by ";".
        const QByteArray text = optionsfiletext(Tlearningoptions(), Tretainingoptions());
        const QList<QByteArray> lines = text.split('\n');
        QCOMPARE(lines.size(), 34); // 33 lines, each ended by CR LF
        QVERIFY(lines.last().isEmpty());
        for (int i = 0; i < 33; ++i)
            QVERIFY2(lines[i].endsWith('\r'), lines[i].constData());
        QCOMPARE(text.count('\n'), text.count('\r'));
        QCOMPARE(lines[0], "<LCOUNTOFANSWERS>\r");
        QCOMPARE(lines[1], "2\r");
        QCOMPARE(lines[2], "</LCOUNTOFANSWERS>\r");
        QCOMPARE(lines[3], "<LONLYSUCESSIVEANSWERS>\r");
        // The successive-answers flag is written as 1.
        QCOMPARE(lines[4], "1\r");
        QCOMPARE(lines[6], "<LOUTPUTSTAGE1>\r");
        QCOMPARE(lines[7], "4;3;2;1;1;\r");
        QCOMPARE(lines[10], "0;10;5;2;1;\r");
        QCOMPARE(lines[12], "<LOUTPUTSTAGE2>\r");
        // The value line of the two-answer delays lists all 25 delays, row by row.
        QCOMPARE(lines[16], "40;30;8;4;2;35;25;8;4;2;30;20;6;4;2;10;9;8;2;1;10;10;4;2;1;\r");
        QCOMPARE(lines[18], "<RCOUNTOFSTAGES>\r");
        QCOMPARE(lines[19], "4\r");
        QCOMPARE(lines[21], "<ROUTPUTSTAGE>\r");
        // The retaining stages begin with the four rows in use and then the stage 1 of the first
        // "I 1" row.
        QVERIFY(lines[22].startsWith("3;3;2;2;1;4;3;3;2;2;4;4;3;3;2;5;4;3;3;2;1;"));
        QCOMPARE(lines[24], "<RDELAY>\r");
        QCOMPARE(lines[27], "<RONLYSUCCESSIVEANSWER>\r");
        // All 50 successive flags are 1.
        QCOMPARE(lines[28], QByteArray("1;").repeated(50) + "\r");
        QCOMPARE(lines[30], "<RREPETITIONS>\r");
        QCOMPARE(lines[32], "</RREPETITIONS>\r");
    }

    void fileroundtrip() {
        TestFolder folder;
        Tlearningoptions l;
        Tretainingoptions r;
        fillunusual(l, r);
        QString error;
        QVERIFY(saveoptionsfile(folder.file("a.lko"), l, r, error));
        Tlearningoptions l2;
        Tretainingoptions r2;
        // On failure, the error text is shown.
        QVERIFY2(loadoptionsfile(folder.file("a.lko"), l2, r2, error), qPrintable(error));
        QVERIFY(l2 == l);
        QVERIFY(r2 == r);
        // The flag line written as "0" and read back both ways.
        QVERIFY(folder.readfile("a.lko").contains("<LONLYSUCESSIVEANSWERS>\r\n0\r\n"));
        QVERIFY(
            saveoptionsfile(folder.file("b.lko"), Tlearningoptions(), Tretainingoptions(), error));
        QVERIFY(loadoptionsfile(folder.file("b.lko"), l2, r2, error));
        QVERIFY(l2 == Tlearningoptions());
        QVERIFY(r2 == Tretainingoptions());
        // Lines ended by LF alone and extra lines are read as well.
        QByteArray lf = optionsfiletext(l, r).replace("\r\n", "\n");
        lf.prepend("written by hand\n");
        Tlearningoptions l3;
        Tretainingoptions r3;
        // parseoptionsfile reads the text directly, with no file involved.
        QVERIFY(parseoptionsfile(lf, l3, r3, error));
        QVERIFY(l3 == l && r3 == r);
    }

    // Each row edits the text written for fillunusual's values: every occurrence of from becomes
    // to, and parsing must then fail with exactly the given message. The last two columns show
    // what was read before the fault. The learning count keeps its default of 2 when its own value
    // is bad, and the retaining count stays at 4 until its section is read.
    void badfiles_data() {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("countofanswers"); // what the learning record holds afterwards
        QTest::addColumn<int>("countofstages");
        QTest::newRow("missing tag")
            << QByteArray("<RCOUNTOFSTAGES>") << QByteArray("<RSTAGES>")
            << "The tag <RCOUNTOFSTAGES> wasn't found in the file !" << 3 << 4;
        // The pattern CR LF 3 CR LF matches only the value line of the count of answers, which is
        // the first section, so nothing has been read yet.
        QTest::newRow("not a number")
            << QByteArray("\r\n3\r\n") << QByteArray("\r\nthree\r\n")
            << "'three' is not a valid integer value (<LCOUNTOFANSWERS>) !" << 2 << 4;
        QTest::newRow("bad list value")
            << QByteArray("200;201;") << QByteArray("200;2x1;")
            << "'2x1' is not a valid integer value (value 2 of <LDELAY2>) !" << 3 << 4;
        // Only two delays remain, so the third value read is empty.
        QTest::newRow("short list")
            << QByteArray("200;201;202;203;204;205;206;207;208;209;210;211;212;213;214;"
                          "215;216;217;218;219;220;221;222;223;224;")
            << QByteArray("200;201;") << "'' is not a valid integer value (value 3 of <LDELAY2>) !"
            << 3 << 4;
        QTest::newRow("count of answers 6")
            << QByteArray("\r\n3\r\n") << QByteArray("\r\n6\r\n")
            << "The value 6 (<LCOUNTOFANSWERS>) is out of range (1 to 5) !" << 2 << 4;
        QTest::newRow("count of stages 11")
            << QByteArray("\r\n7\r\n") << QByteArray("\r\n11\r\n")
            << "The value 11 (<RCOUNTOFSTAGES>) is out of range (1 to 10) !" << 3 << 4;
        // Repetitions are limited to 1 to 5 and come last, so both counts, 3 and 7, were read
        // before the fault.
        QTest::newRow("repetitions 8")
            << QByteArray("<RREPETITIONS>\r\n1;2;") << QByteArray("<RREPETITIONS>\r\n1;8;")
            << "The value 8 (value 2 of <RREPETITIONS>) is out of range (1 to 5) !" << 3 << 7;
        // Delays run from 0 to 501.
        QTest::newRow("negative delay")
            << QByteArray("<RDELAY>\r\n300;") << QByteArray("<RDELAY>\r\n-300;")
            << "The value -300 (value 1 of <RDELAY>) is out of range (0 to 501) !" << 3 << 7;
        QTest::newRow("delay 502")
            << QByteArray("<RDELAY>\r\n300;") << QByteArray("<RDELAY>\r\n502;")
            << "The value 502 (value 1 of <RDELAY>) is out of range (0 to 501) !" << 3 << 7;
        QTest::newRow("huge learning delay")
            << QByteArray("<LDELAY1>\r\n100;") << QByteArray("<LDELAY1>\r\n2147483647;")
            << "The value 2147483647 (value 1 of <LDELAY1>) is out of range (0 to 501) !" << 3 << 4;
        // Output stages run from 0 to one above the count of stages, which with fillunusual's 7
        // stages is 0 to 8.
        QTest::newRow("negative stage")
            << QByteArray("<LOUTPUTSTAGE1>\r\n8;") << QByteArray("<LOUTPUTSTAGE1>\r\n-1;")
            << "The value -1 (value 1 of <LOUTPUTSTAGE1>) is out of range (0 to 8) !" << 3 << 4;
        // The bound of the learning tables is the count of stages of the same file, which
        // comes after them.
        QTest::newRow("learning stage beyond the stages")
            << QByteArray("<LOUTPUTSTAGE1>\r\n8;") << QByteArray("<LOUTPUTSTAGE1>\r\n9;")
            << "The value 9 (value 1 of <LOUTPUTSTAGE1>) is out of range (0 to 8) !" << 3 << 4;
        // 70000 would not fit a 16-bit column, and it is rejected by the same 0 to 8 range.
        QTest::newRow("stage beyond the 16-bit column")
            << QByteArray("<LOUTPUTSTAGE2>\r\n0;1;") << QByteArray("<LOUTPUTSTAGE2>\r\n0;70000;")
            << "The value 70000 (value 2 of <LOUTPUTSTAGE2>) is out of range (0 to 8) !" << 3 << 4;
        QTest::newRow("retaining stage beyond the stages")
            << QByteArray("<ROUTPUTSTAGE>\r\n2;") << QByteArray("<ROUTPUTSTAGE>\r\n9;")
            << "The value 9 (value 1 of <ROUTPUTSTAGE>) is out of range (0 to 8) !" << 3 << 7;
        // An empty error marks the case that badfiles builds itself by cutting the file short.
        QTest::newRow("missing value line")
            << QByteArray("</RREPETITIONS>\r\n") << QByteArray() << "" << 3 << 7;
    }

    // What the program writes it reads back: output stages left beyond the stages in
    // force (the count of stages went down) and delays beyond the highest are written as
    // the highest, with the same meaning.
    void writtenfilesstaywithinthelimits() {
        Tlearningoptions l;
        Tretainingoptions r;
        // With three stages the highest stage a file may hold is 4. So stages 10 and 9 are written
        // as 4, and the delays 100000 and 600 are written as MAXDELAY; the parse then succeeds
        // with those values.
        r.countofstages = 3;
        l.outputstage1[0] = 10;
        l.delay2[4] = 100000;
        r.outputstage[0] = 9;
        r.delay[1] = 600;
        Tlearningoptions l2;
        Tretainingoptions r2;
        QString error;
        QVERIFY2(parseoptionsfile(optionsfiletext(l, r), l2, r2, error), qPrintable(error));
        QCOMPARE(l2.outputstage1[0], 4);
        QCOMPARE(l2.delay2[4], MAXDELAY);
        QCOMPARE(r2.outputstage[0], 4);
        QCOMPARE(r2.delay[1], MAXDELAY);
    }

    void badfiles() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, error);
        Tlearningoptions l;
        Tretainingoptions r;
        fillunusual(l, r);
        QByteArray text = optionsfiletext(l, r);
        // The pattern must occur, or the row would test nothing.
        QVERIFY(text.contains(from));
        text.replace(from, to);
        if (error.isEmpty()) {
            // The file ends right after the last opening tag.
            text.truncate(text.indexOf("<RREPETITIONS>") + 14);
            error = "The value line after <RREPETITIONS> is missing !";
        }
        Tlearningoptions l2;
        Tretainingoptions r2;
        QString message;
        // Parsing must fail with exactly the expected message.
        QVERIFY(!parseoptionsfile(text, l2, r2, message));
        QCOMPARE(message, error);
        // What was read before the fault stays.
        QTEST(l2.countofanswers, "countofanswers");
        QTEST(r2.countofstages, "countofstages");
    }

    void unreadablefile() {
        TestFolder folder;
        Tlearningoptions l;
        Tretainingoptions r;
        QString error;
        // A missing file fails to load, and the message names it.
        QVERIFY(!loadoptionsfile(folder.file("none.lko"), l, r, error));
        QVERIFY(error.contains("none.lko"));
        // Saving into a folder that does not exist fails, and the message names the file.
        QVERIFY(!saveoptionsfile(folder.file("no/such/folder/a.lko"), l, r, error));
        QVERIFY(error.contains("a.lko"));
    }
};

QTEST_GUILESS_MAIN(TestLearningOptions)
#include "tst_learningoptions.moc"
