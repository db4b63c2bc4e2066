#include "knowledge/myelements.h"

#include "app/Udatamodule.h"
#include "knowledge/rtf.h"
#include "store/elementcounts.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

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

MyElements::MyElements(TVdatamodule& dm) : dm_(dm) {}

MyElements::~MyElements() = default;

// Each statement the cursor runs stays prepared for the next move.
TMyDataSet& MyElements::query(const QString& sql, const SqlParams& params) {
    auto at = std::find_if(queries_.begin(), queries_.end(),
                           [&](const auto& q) { return q.first == sql; });
    if (at == queries_.end()) {
        queries_.emplace_back(sql, std::make_unique<TMyDataSet>(dm_.database));
        at = queries_.end() - 1;
    }
    at->second->open(sql, params);
    return *at->second;
}

int MyElements::countrows(const QString& where, const SqlParams& params) {
    TMyDataSet& q = query(QStringLiteral("SELECT COUNT(*) AS N FROM LXELEMENTS WHERE BASEID=? AND ") + where,
                          SqlParams{baseid_} + params);
    const int n = q.field("N").asinteger();
    q.close();
    return n;
}

int MyElements::readcount() {
    if (baseid_ == 0) return 0;
    // Kept by triggers on every insert, delete and move of an element: the count of a
    // base of any size without reading its elements.
    settleelementcounts(dm_.database);
    TMyDataSet& q = query(QStringLiteral("SELECT SUM(ELEMENTS) AS N FROM LXELEMENTCOUNTS "
                                         "WHERE BASEID=? AND DIRECTION=0"),
                          {baseid_});
    const int n = std::max(q.field("N").asinteger(), 0);
    q.close();
    return n;
}

void MyElements::clear() {
    forgetnear();
    recno_ = 0;
    key_ = Key();
    current_ = Myelement();
}

// Takes the row q stands on (ID, ORDERID and the element's columns) as the current one.
bool MyElements::readrow(TMyDataSet& q) {
    const bool found = !q.eof();
    if (found) {
        key_ = {q.field("ORDERID").asinteger(), q.field("ID").asinteger()};
        current_ = Myelement();
        readelement(q, current_);
    }
    q.close();
    return found;
}

namespace {

const QString rowcolumns = QStringLiteral("SELECT ID,ORDERID,") + elementcolumns +
                           QStringLiteral(" FROM LXELEMENTS WHERE BASEID=? AND ");

} // namespace

// The row of key k (ID, ORDERID and the element's columns), opened.
TMyDataSet& MyElements::keyquery(const Key& k) {
    return query(rowcolumns + QStringLiteral("ID=? AND ORDERID=?"), {baseid_, k.id, k.orderid});
}

// The k-th element (k >= 1) of the group of ORDERID orderid, counted from the one after
// afterid (from the group's first when null) in direction dir.
bool MyElements::fetchtie(int orderid, const int* afterid, Dir dir, int k) {
    const bool up = dir == Dir::forward;
    // ID + 0: sorting the few rows of one ORDERID, not walking the primary key.
    QString sql = rowcolumns + QStringLiteral("ORDERID=?");
    SqlParams params{baseid_, orderid};
    if (afterid) {
        sql += up ? QStringLiteral(" AND ID>?") : QStringLiteral(" AND ID<?");
        params << *afterid;
    }
    sql += up ? QStringLiteral(" ORDER BY ID+0 ROWS ? TO ?") : QStringLiteral(" ORDER BY ID+0 DESC ROWS ? TO ?");
    params << k << k;
    return readrow(query(sql, params));
}

// Moves to the k-th row (k >= 1) after the key from in direction dir, or from the start
// (forward) or the end (backward) when from is null. False, leaving the cursor's row as
// it was, when there is no such row. The row number is the caller's to set.
bool MyElements::step(const Key* from, Dir dir, int k) {
    if (baseid_ == 0 || k < 1) return false;
    forgetnear();
    const bool up = dir == Dir::forward;
    int rest = k; // rows still to go after from's own ORDERID group
    if (from) {
        // The elements sharing from's ORDERID come first.
        if (k == 1) {
            if (fetchtie(from->orderid, &from->id, dir, 1)) return true;
        } else {
            const int ties = countrows(up ? QStringLiteral("ORDERID=? AND ID>?")
                                          : QStringLiteral("ORDERID=? AND ID<?"),
                                       {from->orderid, from->id});
            if (k <= ties) return fetchtie(from->orderid, &from->id, dir, k);
            rest = k - ties;
        }
    }
    // The ORDERID of the row rest rows on, walking the index from from's ORDERID.
    QString sql = QStringLiteral("SELECT ORDERID FROM LXELEMENTS WHERE BASEID=?");
    SqlParams params{baseid_};
    if (from) {
        sql += up ? QStringLiteral(" AND ORDERID>?") : QStringLiteral(" AND ORDERID<?");
        params << from->orderid;
    } else {
        sql += QStringLiteral(" AND ORDERID IS NOT NULL");
    }
    sql += up ? QStringLiteral(" ORDER BY BASEID, ORDERID ROWS ? TO ?")
              : QStringLiteral(" ORDER BY BASEID DESC, ORDERID DESC ROWS ? TO ?");
    params << rest << rest;
    TMyDataSet& q = query(sql, params);
    if (q.eof()) {
        q.close();
        return false;
    }
    const int orderid = q.field("ORDERID").asinteger();
    q.close();
    if (rest == 1) return fetchtie(orderid, nullptr, dir, 1);
    // Which of its group: the rows between from's ORDERID and this one come before it.
    if (countrows(QStringLiteral("ORDERID=?"), {orderid}) == 1)
        return fetchtie(orderid, nullptr, dir, 1);
    int between = 0;
    if (from)
        between = countrows(up ? QStringLiteral("ORDERID>? AND ORDERID<?")
                               : QStringLiteral("ORDERID<? AND ORDERID>?"),
                            {from->orderid, orderid});
    else
        between = countrows(up ? QStringLiteral("ORDERID<?") : QStringLiteral("ORDERID>?"), {orderid});
    return fetchtie(orderid, nullptr, dir, rest - between);
}

// The row number of key: the rows before it, counted from the nearer end as the spread of
// ORDERIDs suggests.
int MyElements::position(const Key& key) {
    int low = key.orderid, high = key.orderid;
    {
        TMyDataSet& q = query(QStringLiteral("SELECT FIRST 1 ORDERID FROM LXELEMENTS WHERE BASEID=? "
                                             "AND ORDERID IS NOT NULL ORDER BY BASEID, ORDERID"),
                              {baseid_});
        if (!q.eof()) low = q.field("ORDERID").asinteger();
        q.close();
    }
    {
        TMyDataSet& q = query(QStringLiteral("SELECT FIRST 1 ORDERID FROM LXELEMENTS WHERE BASEID=? "
                                             "AND ORDERID IS NOT NULL ORDER BY BASEID DESC, ORDERID DESC"),
                              {baseid_});
        if (!q.eof()) high = q.field("ORDERID").asinteger();
        q.close();
    }
    const bool nearerstart = double(key.orderid) - low <= double(high) - key.orderid;
    if (nearerstart)
        return countrows(QStringLiteral("ORDERID<?"), {key.orderid}) +
               countrows(QStringLiteral("ORDERID=? AND ID<?"), {key.orderid, key.id}) + 1;
    return count_ - countrows(QStringLiteral("ORDERID>?"), {key.orderid}) -
           countrows(QStringLiteral("ORDERID=? AND ID>?"), {key.orderid, key.id});
}

namespace {

constexpr int nearrows = 64; // keys read at once for moves by one row

} // namespace

// Reads the keys of up to nearrows rows beyond the current one in direction dir into
// ahead_ (forward) or behind_ (backward). The index gives rows of one ORDERID in no
// particular order: the last ORDERID read may be incomplete and is left out. False when
// nothing certain was read (a long run of one ORDERID).
bool MyElements::fillnear(Dir dir) {
    const bool up = dir == Dir::forward;
    TMyDataSet& q = query(up ? QStringLiteral("SELECT ID,ORDERID FROM LXELEMENTS WHERE BASEID=? AND "
                                              "ORDERID>=? ORDER BY BASEID, ORDERID ROWS ?")
                             : QStringLiteral("SELECT ID,ORDERID FROM LXELEMENTS WHERE BASEID=? AND "
                                              "ORDERID<=? ORDER BY BASEID DESC, ORDERID DESC ROWS ?"),
                          {baseid_, key_.orderid, nearrows});
    std::vector<Key> keys;
    for (; !q.eof(); q.next()) keys.push_back({q.field("ORDERID").asinteger(), q.field("ID").asinteger()});
    q.close();
    const auto before = [](const Key& a, const Key& b) {
        return a.orderid != b.orderid ? a.orderid < b.orderid : a.id < b.id;
    };
    if (up)
        std::sort(keys.begin(), keys.end(), before);
    else
        std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) { return before(b, a); });
    if (int(keys.size()) == nearrows) {
        const int partial = keys.back().orderid;
        while (!keys.empty() && keys.back().orderid == partial) keys.pop_back();
    }
    std::deque<Key>& near = up ? ahead_ : behind_;
    near.clear();
    for (const Key& k : keys)
        if (up ? before(key_, k) : before(k, key_)) near.push_back(k);
    return !near.empty();
}

// One row on in direction dir through the keys read ahead; false when that fails (the
// row changed meanwhile, or no key could be read): step() then finds it.
bool MyElements::stepnear(Dir dir) {
    const bool up = dir == Dir::forward;
    std::deque<Key>& near = up ? ahead_ : behind_;
    std::deque<Key>& far = up ? behind_ : ahead_;
    if (near.empty() && !fillnear(dir)) return false;
    const Key from = key_;
    const Key to = near.front();
    std::optional<Peeked> peeked;
    peeked.swap(peeked_);
    if (peeked && peeked->key == to && peeked->age.elapsed() < peekkeep) {
        key_ = to;
        current_ = std::move(peeked->element);
    } else if (!readrow(keyquery(to))) {
        forgetnear();
        return false;
    }
    near.pop_front();
    far.push_front(from);
    if (int(far.size()) > nearrows) far.pop_back();
    return true;
}

bool MyElements::peek(bool forward, Myelement& e) {
    if (baseid_ == 0 || recno_ == 0) return false;
    const Dir dir = forward ? Dir::forward : Dir::backward;
    const std::deque<Key>& near = forward ? ahead_ : behind_;
    if (near.empty() && !fillnear(dir)) return false;
    const Key to = near.front();
    TMyDataSet& q = keyquery(to);
    const bool found = !q.eof();
    if (found) {
        e = Myelement();
        readelement(q, e);
        peeked_ = Peeked{to, e, QElapsedTimer()};
        peeked_->age.start();
    } else {
        peeked_.reset();
    }
    q.close();
    return found;
}

// Reads the base's element id; when move, makes it the current row with its row number.
bool MyElements::loadid(int id, bool move) {
    if (baseid_ == 0) return false;
    TMyDataSet& q = query(rowcolumns + QStringLiteral("ID=? AND ORDERID IS NOT NULL"), {baseid_, id});
    if (q.eof()) {
        q.close();
        return false;
    }
    if (!move) {
        q.close();
        return true;
    }
    forgetnear();
    readrow(q);
    recno_ = std::clamp(position(key_), 1, std::max(count_, 1));
    return true;
}

void MyElements::open(int baseid) {
    baseid_ = baseid;
    count_ = readcount();
    clear();
    first();
}

void MyElements::refresh() {
    const int id = currentid();
    const int n = recno_;
    count_ = readcount();
    if (id != 0 && loadid(id, true)) return;
    clear();
    if (count_ > 0) gotorow(std::max(n, 1));
}

bool MyElements::first() {
    if (count_ == 0 || !step(nullptr, Dir::forward, 1)) return recno_ > 0;
    recno_ = 1;
    return true;
}

bool MyElements::last() {
    if (count_ == 0 || !step(nullptr, Dir::backward, 1)) return recno_ > 0;
    recno_ = count_;
    return true;
}

bool MyElements::next() {
    if (recno_ == 0 || recno_ >= count_) return recno_ > 0;
    const Key from = key_;
    if (stepnear(Dir::forward) || step(&from, Dir::forward, 1)) ++recno_;
    return true;
}

bool MyElements::prior() {
    if (recno_ <= 1) return recno_ > 0;
    const Key from = key_;
    if (stepnear(Dir::backward) || step(&from, Dir::backward, 1)) --recno_;
    return true;
}

bool MyElements::gotorow(int n) {
    if (count_ == 0) return false;
    n = std::clamp(n, 1, count_);
    // From whichever is nearest: the first row, the last or the current one.
    // The current row read again when it is still there.
    peeked_.reset();
    if (n == recno_ && readrow(keyquery(key_)))
        return true;
    const int fromstart = n - 1, fromend = count_ - n;
    const int fromhere = recno_ > 0 && n != recno_ ? std::abs(n - recno_) : INT_MAX;
    bool moved;
    if (fromhere <= fromstart && fromhere <= fromend) {
        const Key from = key_;
        moved = step(&from, n > recno_ ? Dir::forward : Dir::backward, fromhere);
    } else if (fromstart <= fromend) {
        moved = step(nullptr, Dir::forward, n);
    } else {
        moved = step(nullptr, Dir::backward, fromend + 1);
    }
    if (moved) recno_ = n;
    return recno_ > 0;
}

bool MyElements::gotoid(int id) {
    if (id <= 0 || !loadid(id, false)) return false;
    return loadid(id, true);
}

int MyElements::rownumber(int id) {
    if (id <= 0 || baseid_ == 0) return 0;
    TMyDataSet& q = query(QStringLiteral("SELECT ORDERID FROM LXELEMENTS WHERE BASEID=? AND ID=? "
                                         "AND ORDERID IS NOT NULL"),
                          {baseid_, id});
    if (q.eof()) {
        q.close();
        return 0;
    }
    const Key key{q.field("ORDERID").asinteger(), id};
    q.close();
    return position(key);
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
    b.maximum = std::max(count_, 1);
    b.position = std::max(recno_, 1);
    b.enabled = count_ > 0;
    return b;
}

bool MyElements::append(const Myelement& e) {
    if (baseid_ == 0) return false;
    const int id = addelement(dm_, baseid_, e);
    if (id == 0) return false;
    // Its order is the largest of the base: it is counted from the end.
    count_ = readcount();
    loadid(id, true);
    return true;
}

bool MyElements::update(const Myelement& e) {
    if (recno_ == 0) return false;
    const bool statechanged =
        !(e.state[0] == current_.state[0] && e.state[1] == current_.state[1]);
    peeked_.reset();
    const bool written = saveelement(dm_, e, currentid(), statechanged);
    // Read back as stored (its place does not change).
    readrow(keyquery(key_));
    return written;
}

bool MyElements::remove() {
    if (recno_ == 0) return false;
    const int n = recno_;
    const Key removed = key_;
    if (!removeelement(dm_, removed.id)) return false;
    count_ = readcount();
    // The row that took its place, else the new last row.
    if (step(&removed, Dir::forward, 1)) {
        recno_ = std::min(n, count_);
    } else if (step(&removed, Dir::backward, 1)) {
        recno_ = count_;
    } else {
        clear();
    }
    return true;
}
