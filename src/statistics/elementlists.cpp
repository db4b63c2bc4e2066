/*
 * Builds parameterised SELECTs on LXELEMENTS and reads their rows into lists. Each Tboundstatement
 * pairs SQL text with the values for its ? marks in order. readrows() opens the statement with
 * those values, passes each fetched row to a callback and closes it.
 */
#include "statistics/elementlists.h"

#include "app/Udatamodule.h"
#include "statistics/statisticsfigures.h"

namespace {

// Reads every row of statement, handing each to take.
template <typename F>
void readrows(TVdatamodule& dm, const Tboundstatement& statement, F take) {
    // The statement is opened with its bound values, take sees each row once, and the close
    // follows the last fetch.
    FbStatement q(dm.database, statement.sql);
    q.open(statement.params);
    while (q.fetch()) take(q);
    q.close();
}

} // namespace

Tboundstatement dayelementsstatement(int base, int direction, int row, int today) {
    // Direction 1 reads the columns ending in 2; any other direction reads those ending in 1.
    const QString n = direction == 1 ? QStringLiteral("2") : QStringLiteral("1");
    const QString status = QStringLiteral("STATUS") + n;
    const QString next = QStringLiteral("NEXTACTIVITY") + n;
    const QString select = QStringLiteral("SELECT ID,ELEMENT1,ELEMENT2 FROM LXELEMENTS WHERE BASEID=? AND ");
    const QString order = QStringLiteral(" ORDER BY ORDERID");
    // Row 0 or less selects status 1, plus status 2 that has no next date or one before tomorrow;
    // the single date value is today + 1.
    if (row <= 0)
        return {select + QStringLiteral("(%1=1 OR (%1=2 AND (%2 IS NULL OR %2<?)))").arg(status, next) +
                    order,
                {base, double(today + 1)}};
    // A positive row selects status 2 due on exactly day today + row. Example: today 100 and row 3
    // give NEXTACTIVITY ≥ 103 and < 104.
    return {select + QStringLiteral("(%1=2 AND %2>=? AND %2<?)").arg(status, next) + order,
            {base, double(today + row), double(today + row + 1)}};
}

QList<Tshowelement> loadshowelements(TVdatamodule& dm, const Tboundstatement& statement) {
    QList<Tshowelement> rows;
    readrows(dm, statement, [&](const FbStatement& q) {
        // The ID is read as int64 and narrowed to int.
        rows.append({static_cast<int>(q.toint64(0)), q.tobytes(1), q.tobytes(2)});
    });
    return rows;
}

Tboundstatement Myrepetitionelements::statement(int base, int direction) {
    const QString r = direction == 1 ? QStringLiteral("REPETITION2") : QStringLiteral("REPETITION1");
    // Only elements with a repetition value above 10 are selected, ordered by that value and then
    // by ID.
    return {QStringLiteral("SELECT ID,ELEMENT1,ELEMENT2,%1 FROM LXELEMENTS WHERE BASEID=? AND "
                           "%1>10 ORDER BY %1,ID")
                .arg(r),
            {base}};
}

void Myrepetitionelements::load(TVdatamodule& dm, const Tboundstatement& statement) {
    // items_ is emptied first and replaced by a move only after every row is read.
    items_.clear();
    QList<Myrepetitionitem> read;
    readrows(dm, statement, [&](const FbStatement& q) {
        read.append({static_cast<int>(q.toint64(0)), q.tobytes(1), q.tobytes(2),
                     static_cast<int>(q.toint64(3))});
    });
    items_ = std::move(read);
}

void Myrepetitionelements::load(TVdatamodule& dm, int base, int direction) {
    items_.clear();
    // When ownsbase() is false, no query runs and items_ stays empty.
    if (ownsbase(dm, base)) load(dm, statement(base, direction));
}
