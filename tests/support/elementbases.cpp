/*
 * Builds and reads back test bases through the data module of the TestDatabase it owns. The
 * constructor adds user ann and makes it current. addfolder and addbase insert rows owned by that
 * user unless another owner is given, and add appends elements whose id and position come from
 * newelementid and newelementorder. The readers sort by ORDERID then ID, and allrows by ID, so two
 * calls can be compared line by line. keptcount sums the kept counts of direction 0.
 */
#include "support/elementbases.h"

#include "knowledge/myelements.h"

Telementbases::Telementbases() {
    user = t.adduser(QStringLiteral("ann"));
    // Later inserts and the code under test run as ann.
    dm().currentuserid = user;
}

int Telementbases::addfolder(const QString& name, int parent, int owner) {
    // An owner of 0 falls back to the logged-in user, so the folder belongs to ann unless the test
    // names someone else.
    return dm().executeinsert(
        QStringLiteral("INSERT INTO LXSTRUCTURE(USERID,PARENTFOLDERID,FOLDERNAME) VALUES(?,?,?)"),
        {owner ? owner : user, parent, name});
}

int Telementbases::addbase(const QString& name, int charset1, int charset2, int folder,
                           int owner) {
    // Every other column gets a fixed value, so only the owner, folder, name and the two charsets
    // differ between bases.
    return dm().executeinsert(
        QStringLiteral("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME,SET1NAME,SET2NAME,"
                       "SET1CHARSET,SET2CHARSET,SET1FONTSIZE,SET2FONTSIZE,LEARNINGDIRECTION,"
                       "WRITING,ONLYSELECTEDITEMS,ERRORSOUND,ERRORFONTCOLOR,ELEMENTSINGROUP) "
                       "VALUES(?,?,?,'English','German',?,?,20,20,0,0,0,0,255,20)"),
        {owner ? owner : user, folder, name, charset1, charset2});
}

int Telementbases::add(int base, const QByteArray& element1, const QByteArray& element2) {
    // The id is taken before the insert and written into ID explicitly, so the row does not get
    // one assigned by the database.
    const int id = newelementid(dm());
    // All status, stage, activity, repetition and initial-value columns start at 0 in both
    // directions, so a new element is unlearnt.
    dm().executequery(
        QStringLiteral("INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,ELEMENT1,ELEMENT2,STATUS1,"
                       "STATUS2,CURRENTREPETITION1,CURRENTREPETITION2,STAGE1,STAGE2,"
                       "NEXTACTIVITY1,NEXTACTIVITY2,REPETITION1,REPETITION2,INITIALVALUE1,"
                       "INITIALVALUE2) VALUES(?,?,?,?,?,0,0,0,0,0,0,0,0,0,0,0,0)"),
        {id, base, newelementorder(dm(), base), element1, element2});
    return id;
}

QList<int> Telementbases::addnumbered(int base, const QByteArray& prefix, int count) {
    QList<int> list;
    // The inserts share one transaction, committed after the last one. With prefix "a" and count 3
    // this adds a1, a2 and a3 and returns their ids in that order.
    FbTransaction tra(dm().database);
    for (int i = 1; i <= count; ++i) list << add(base, prefix + QByteArray::number(i));
    tra.commit();
    return list;
}

void Telementbases::setorder(int id, int orderid) {
    dm().executequery(QStringLiteral("UPDATE LXELEMENTS SET ORDERID=? WHERE ID=?"), {orderid, id});
}

// The column name is spliced into the SQL text, so it must come from this code and never from
// data. ORDER BY ORDERID,ID keeps elements with equal positions in a fixed order.
QList<QVariant> Telementbases::column(int base, const char* name) {
    QList<QVariant> values;
    FbStatement q(dm().database, QStringLiteral("SELECT %1 FROM LXELEMENTS WHERE BASEID=? ORDER "
                                                "BY ORDERID,ID")
                                     .arg(QLatin1String(name)));
    q.open({base});
    while (q.fetch()) values << q.value(0);
    q.close();
    return values;
}

QList<int> Telementbases::ids(int base) {
    QList<int> list;
    for (const QVariant& v : column(base, "ID")) list << v.toInt();
    return list;
}

QStringList Telementbases::texts(int base) {
    QStringList list;
    // Latin-1 turns each stored byte into exactly one character, whatever code page the base uses.
    for (const QVariant& v : column(base, "ELEMENT1")) list << QString::fromLatin1(v.toByteArray());
    return list;
}

QList<int> Telementbases::orderids(int base) {
    QList<int> list;
    for (const QVariant& v : column(base, "ORDERID")) list << v.toInt();
    return list;
}

namespace {
// Each row becomes one string: every column as the hex of its bytes, or NULL, joined by spaces. A
// column holding the bytes "ab" appears as 6162, so binary texts and differing code pages compare
// exactly.
QStringList readrows(FbStatement& q, const SqlParams& params) {
    QStringList rows;
    q.open(params);
    while (q.fetch()) {
        QStringList values;
        for (int i = 0; i < q.columncount(); ++i)
            values << (q.isnull(i) ? QStringLiteral("NULL") : QString::fromLatin1(q.tobytes(i).toHex()));
        rows << values.join(QLatin1Char(' '));
    }
    q.close();
    return rows;
}
} // namespace

QStringList Telementbases::rows(int base) {
    FbStatement q(dm().database,
                  QStringLiteral("SELECT * FROM LXELEMENTS WHERE BASEID=? ORDER BY ORDERID,ID"));
    return readrows(q, {base});
}

QStringList Telementbases::allrows() {
    FbStatement q(dm().database, QStringLiteral("SELECT * FROM LXELEMENTS ORDER BY ID"));
    return readrows(q, {});
}

int Telementbases::keptcount(int base) {
    FbStatement q(dm().database, QStringLiteral("SELECT SUM(ELEMENTS) FROM LXELEMENTCOUNTS WHERE "
                                                "BASEID=? AND DIRECTION=0"));
    q.open({base});
    // SUM over no matching rows yields NULL, which is read as 0.
    const int n = q.fetch() && !q.isnull(0) ? int(q.toint64(0)) : 0;
    q.close();
    return n;
}
