#include "knowledge/myelements.h"

#include "app/Udatamodule.h"
#include "knowledge/rtf.h"

#include <algorithm>

namespace {

const QString elementcolumns = QStringLiteral(
    "ELEMENT1,ELEMENT2,TRANSCRIPTION,SOUND,DESCRIPTION,STATUS1,CURRENTREPETITION1,STAGE1,"
    "NEXTACTIVITY1,REPETITION1,INITIALVALUE1,STATUS2,CURRENTREPETITION2,STAGE2,NEXTACTIVITY2,"
    "REPETITION2,INITIALVALUE2");

void readelement(const TMyDataSet& q, Myelement& e) {
    e.element1 = q.field("ELEMENT1").asbytes();
    e.element2 = q.field("ELEMENT2").asbytes();
    e.transcription = q.field("TRANSCRIPTION").asbytes();
    e.sound = q.field("SOUND").asstring();
    e.description = q.field("DESCRIPTION").asbytes();
    for (int d = 0; d < 2; ++d) {
        const QByteArray n = QByteArray::number(d + 1);
        Myelementstate& s = e.state[d];
        s.status = q.field("STATUS" + n).asinteger();
        s.currentrepetition = q.field("CURRENTREPETITION" + n).asinteger();
        s.stage = q.field("STAGE" + n).asinteger();
        s.nextactivity = q.field("NEXTACTIVITY" + n).asfloat();
        s.repetition = q.field("REPETITION" + n).asinteger();
        s.initialvalue = q.field("INITIALVALUE" + n).asinteger();
    }
}

// The seventeen values in the order of elementcolumns, as they are stored.
SqlParams elementvalues(const Myelement& e) {
    SqlParams p{e.element1, e.element2, e.transcription.trimmed(), e.sound.trimmed(),
                storeddescription(e.description)};
    for (const Myelementstate& s : e.state)
        p << s.status << s.currentrepetition << s.stage << s.nextactivity << s.repetition
          << s.initialvalue;
    return p;
}

} // namespace

QByteArray storeddescription(const QByteArray& rtf) {
    return rtftoplaintext(rtf).trimmed().isEmpty() ? QByteArray("") : rtf;
}

bool loadelement(TVdatamodule& dm, Myelement& e, int id) {
    TMyDataSet& q = dm.sharedquery1;
    q.open(QStringLiteral("SELECT ") + elementcolumns +
               QStringLiteral(" FROM LXELEMENTS WHERE ID=? AND ") + ownbasecondition(),
           {id, dm.currentuserid});
    const bool found = !q.eof();
    if (found) readelement(q, e);
    q.close();
    return found;
}

bool saveelement(TVdatamodule& dm, const Myelement& e, int id, bool withstate) {
    // The texts are the first five columns.
    const qsizetype columns = withstate ? 17 : 5;
    QString sql = QStringLiteral("UPDATE LXELEMENTS SET ");
    sql += elementcolumns.split(u',').mid(0, columns).join(QStringLiteral("=?,")) +
           QStringLiteral("=? WHERE ID=? AND ") + ownbasecondition();
    return dm.executeupdate(sql, elementvalues(e).mid(0, columns) << id << dm.currentuserid) == 1;
}

int newelementid(TVdatamodule& dm) {
    return newelementids(dm, 1);
}

int newelementids(TVdatamodule& dm, int count) {
    // The sequence hands each caller its own numbers, even to two copies of the program
    // adding at the same moment (a largest ID + 1 would give both the same one).
    TMyDataSet& q = dm.sharedquery3;
    q.open(QStringLiteral("SELECT GEN_ID(LXELEMENTS_ID, CAST(? AS BIGINT)) AS LASTID FROM RDB$DATABASE"),
           {count});
    const qint64 last = q.field("LASTID").asint64();
    q.close();
    return static_cast<int>(last - count + 1);
}

int newelementorder(TVdatamodule& dm, int baseid) {
    TMyDataSet& q = dm.sharedquery3;
    q.open(QStringLiteral("SELECT MAX(ORDERID) AS MAXID FROM LXELEMENTS WHERE BASEID=?"), {baseid});
    const int order = q.field("MAXID").asinteger() + 1;
    q.close();
    return order;
}

int addelement(TVdatamodule& dm, int baseid, const Myelement& e) {
    FbTransaction tra(dm.database);
    if (!isownbase(dm, baseid)) return 0;
    const int id = newelementid(dm);
    const int order = newelementorder(dm, baseid);
    const QString sql = QStringLiteral("INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,") +
                        elementcolumns + QStringLiteral(") VALUES(?,?,?") +
                        QStringLiteral(",?").repeated(17) + QStringLiteral(")");
    if (dm.executequery(sql, SqlParams{id, baseid, order} + elementvalues(e))) return 0;
    tra.commit();
    return id;
}

bool removeelement(TVdatamodule& dm, int id) {
    return dm.executeupdate(QStringLiteral("DELETE FROM LXELEMENTS WHERE ID=? AND ") + ownbasecondition(),
                            {id, dm.currentuserid}) == 1;
}

// ------------------------------------------------------------------ MyElements

MyElements::MyElements(TVdatamodule& dm) : dm_(dm), row_(dm.database) {}

void MyElements::open(int baseid) {
    baseid_ = baseid;
    loadids();
    moveto(ids_.isEmpty() ? 0 : 1);
}

void MyElements::loadids() {
    ids_.clear();
    if (baseid_ == 0) return;
    // The (BASEID, ORDERID) index serves this; a base may hold many thousand elements.
    TMyDataSet q(dm_.database);
    q.open(QStringLiteral("SELECT ID FROM LXELEMENTS WHERE BASEID=? ORDER BY ORDERID"), {baseid_});
    while (!q.eof()) {
        ids_.append(q.field("ID").asinteger());
        q.next();
    }
    q.close();
}

void MyElements::refresh() {
    const int id = currentid();
    const int n = recno_;
    loadids();
    const qsizetype at = ids_.indexOf(id);
    moveto(at >= 0 ? static_cast<int>(at) + 1 : std::min(std::max(n, 1), count()));
}

void MyElements::loadcurrent() {
    current_ = Myelement();
    orderid_ = 0;
    if (recno_ == 0) return;
    row_.open(QStringLiteral("SELECT ORDERID,") + elementcolumns +
                  QStringLiteral(" FROM LXELEMENTS WHERE ID=?"),
              {ids_[recno_ - 1]});
    if (!row_.eof()) {
        orderid_ = row_.field("ORDERID").asinteger();
        readelement(row_, current_);
    }
    row_.close();
}

bool MyElements::moveto(int n) {
    recno_ = ids_.isEmpty() ? 0 : std::clamp(n, 1, count());
    loadcurrent();
    return recno_ > 0;
}

bool MyElements::first() {
    return moveto(1);
}

bool MyElements::last() {
    return moveto(count());
}

bool MyElements::next() {
    return recno_ < count() ? moveto(recno_ + 1) : recno_ > 0;
}

bool MyElements::prior() {
    return recno_ > 1 ? moveto(recno_ - 1) : recno_ > 0;
}

bool MyElements::gotorow(int n) {
    return moveto(n);
}

bool MyElements::gotoid(int id) {
    const qsizetype at = id > 0 ? ids_.indexOf(id) : -1;
    if (at < 0) return false;
    return moveto(static_cast<int>(at) + 1);
}

QByteArray MyElements::element1text() const {
    if (baseid_ == 0) return QByteArrayLiteral("SELECT BASE !");
    if (recno_ == 0) return QByteArrayLiteral("<base is empty!>");
    return current_.element1;
}

QByteArray MyElements::element2text() const {
    if (baseid_ == 0) return QByteArrayLiteral("SELECT BASE !");
    if (recno_ == 0) return QByteArrayLiteral("<base is empty!>");
    return current_.element2;
}

QByteArray MyElements::transcriptiontext() const {
    return recno_ == 0 ? QByteArray() : current_.transcription;
}

QString MyElements::soundtext() const {
    return recno_ == 0 ? QString() : current_.sound;
}

Myscrollbinding MyElements::scrollbinding() const {
    Myscrollbinding b;
    b.maximum = std::max(count(), 1);
    b.position = std::max(recno_, 1);
    b.enabled = count() > 0;
    return b;
}

bool MyElements::append(const Myelement& e) {
    if (baseid_ == 0) return false;
    const int id = addelement(dm_, baseid_, e);
    if (id == 0) return false;
    // Its order is the largest of the base: it is the last row.
    ids_.append(id);
    moveto(count());
    return true;
}

bool MyElements::update(const Myelement& e) {
    if (recno_ == 0) return false;
    const bool statechanged =
        !(e.state[0] == current_.state[0] && e.state[1] == current_.state[1]);
    const bool written = saveelement(dm_, e, currentid(), statechanged);
    loadcurrent();
    return written;
}

bool MyElements::remove() {
    if (recno_ == 0) return false;
    const int n = recno_;
    if (!removeelement(dm_, currentid())) return false;
    ids_.removeAt(n - 1);
    moveto(std::min(n, count()));
    return true;
}
