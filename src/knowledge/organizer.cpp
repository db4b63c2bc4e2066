/*
 * Torganizer carries out the organizer window's commands on a tree of bases and on the element
 * list of the one base it displays: removing elements, clearing one direction's learning state,
 * reordering, moving or copying elements to another base, and editing one element. Each command
 * first checks through basesthere that the bases are still the logged-in user's. It then runs all
 * its statements through one Tcommandwriter, so that they succeed or fail together. The in-memory
 * list and the tree labels change only after the commit succeeds. When a row turns out to have
 * been changed meanwhile, aborted reloads the tree and the list.
 */
#include "knowledge/organizer.h"

#include "app/Udatamodule.h"
#include "store/elementcounts.h"

#include <map>
#include <memory>

namespace {

// The learning-state columns of one direction ("1" or "2"), each set to 0.
QString clearedstate(const QString& suffix) {
    // Eight columns per direction; for example, suffix "2" gives
    // "STATUS2=0,CURRENTREPETITION2=0,...,SECONDANSWER2=0", ready to follow SET.
    QStringList columns;
    for (const char* c : {"STATUS", "CURRENTREPETITION", "STAGE", "NEXTACTIVITY", "REPETITION",
                          "INITIALVALUE", "FIRSTANSWER", "SECONDANSWER"})
        columns << QString::fromLatin1(c) + suffix + QStringLiteral("=0");
    return columns.join(QLatin1Char(','));
}

// These are the twenty-one columns that dropon's copy lists after ID, ORDERID and BASEID. Its
// SELECT list must match them position by position, which is why copiedclearedcolumns keeps the
// five texts and then sixteen zeros.
const QString copiedcolumns = QStringLiteral(
    "ELEMENT1,ELEMENT2,TRANSCRIPTION,SOUND,DESCRIPTION,STATUS1,CURRENTREPETITION1,STAGE1,"
    "NEXTACTIVITY1,REPETITION1,INITIALVALUE1,FIRSTANSWER1,SECONDANSWER1,STATUS2,"
    "CURRENTREPETITION2,STAGE2,NEXTACTIVITY2,REPETITION2,INITIALVALUE2,FIRSTANSWER2,"
    "SECONDANSWER2");
// The same columns as copied with a cleared learning state.
const QString copiedclearedcolumns = QStringLiteral(
    "ELEMENT1,ELEMENT2,TRANSCRIPTION,SOUND,DESCRIPTION") + QStringLiteral(",0").repeated(16);

} // namespace

// The statements of one command in one transaction, each statement text prepared once.
// The first failure rolls everything back and is reported; every later call then fails.
class Tcommandwriter {
public:
    // tra_ is bound to the database when the writer is built. Every statement runs in it until
    // commit, or until a failure rolls it back; statements_ is emptied before either, so no
    // prepared statement outlives the transaction.
    explicit Tcommandwriter(TVdatamodule& dm) : dm_(dm), tra_(dm.database) {}

    // Runs one statement of the command; with one, it must change exactly one row (an
    // element removed or moved meanwhile by another copy of the program fails it).
    bool run(const QString& sql, const SqlParams& params, bool one = true) {
        if (failed_) return false;
        try {
            // The first run of a statement text inserts an empty pointer and prepares it. Later
            // runs reuse it, so remove()'s DELETE is prepared once however many ids are selected.
            std::unique_ptr<FbStatement>& st = statements_[sql];
            if (!st) st = std::make_unique<FbStatement>(dm_.database, sql);
            // The catch covers both preparing and executing the statement.
            st->execute(params);
        } catch (const FbError&) {
            return fail(sql);
        }
        // With one false, any count of changed rows, zero included, is accepted; reorder's shift
        // and the count statements use this. Otherwise any count but one (the row is gone or now
        // in another base) rolls back the whole transaction and sets changedmeanwhile_ for
        // aborted.
        if (!one || statements_[sql]->affectedrows() == 1) return true;
        failed_ = true;
        changedmeanwhile_ = true;
        statements_.clear();
        tra_.rollback();
        dm_.showprompt(false, QStringLiteral("The elements have been changed meanwhile (by another "
                                             "copy of Larkspire). Nothing has been changed, the "
                                             "list will be read again !"));
        return false;
    }
    bool changedmeanwhile() const { return changedmeanwhile_; }

    // The integer in the first column of the first row (0 for none or NULL).
    int readint(const QString& sql, const SqlParams& params, bool* found = nullptr) {
        // The statement is not cached. found tells no row from a NULL value: MAX(ORDERID) of an
        // empty base yields one row holding NULL, so found is true and the value is 0.
        if (found) *found = false;
        if (failed_) return 0;
        try {
            FbStatement st(dm_.database, sql);
            st.open(params);
            int value = 0;
            if (st.fetch()) {
                if (found) *found = true;
                value = st.isnull(0) ? 0 : int(st.toint64(0));
            }
            st.close();
            return value;
        } catch (const FbError&) {
            // The error is reported and not rethrown. Callers test failed() before going on,
            // because every later call now fails.
            fail(sql);
            return 0;
        }
    }

    bool commit() {
        // After a failure the rollback has already happened, so nothing is committed.
        if (failed_) return false;
        statements_.clear();
        try {
            tra_.commit();
            return true;
        } catch (const FbError&) {
            return fail(QStringLiteral("COMMIT"));
        }
    }
    bool failed() const { return failed_; }

private:
    // Shows the failing statement text. Setting failed_ makes every later run, readint and commit
    // fail without touching the database.
    bool fail(const QString& sql) {
        failed_ = true;
        statements_.clear();
        tra_.rollback();
        dm_.showprompt(false, QStringLiteral("Executing query error - ") + sql +
                                  QStringLiteral("\nNothing has been changed !"));
        return false;
    }

    TVdatamodule& dm_;
    FbTransaction tra_;
    std::map<QString, std::unique_ptr<FbStatement>> statements_;
    bool failed_ = false;
    bool changedmeanwhile_ = false;
};


Torganizer::Torganizer(TVdatamodule& dm) : dm_(dm), tree_(dm) {
    // These defaults decline. A direction of -1 stops clearlearning, and an editelement returning
    // false stops edit before anything is saved.
    choosedirection = [](const TBaseSets&) { return -1; };
    choosemove = [](int) { return Tmovechoice{}; };
    editelement = [](Myelement&, int) { return false; };
}

void Torganizer::open(int currentbaseid) {
    treereloaded_ = false;
    tree_.loadtree(currentbaseid);
    // A base that is not in the loaded tree is not displayed; the window then shows no base.
    displaybase(tree_.findbase(currentbaseid) ? currentbaseid : 0);
}

QString Torganizer::statustext() const {
    return QStringLiteral("selected elements: ") + QString::number(list_.selectedcount());
}

void Torganizer::displaybase(int baseid) {
    base_ = baseid;
    // sets_ and the list are reset before the zero test, so base 0 leaves an empty list.
    sets_ = TBaseSets();
    list_.clear();
    if (baseid == 0) return;
    getbasesets(dm_, baseid, sets_);
    FbStatement q(dm_.database, QStringLiteral("SELECT ID,ELEMENT1,ELEMENT2 FROM LXELEMENTS WHERE "
                                               "BASEID=? ORDER BY ORDERID"));
    q.open({baseid});
    list_.read(q);
    q.close();
}

bool Torganizer::selectnode(TBaseNode* node) {
    if (!node) return false;
    tree_.select(node);
    // Returns true only when another base is now displayed. Selecting a node that is not a base,
    // or the displayed base again, only moves the tree selection.
    if (!node->isbase() || node->key == base_) return false;
    displaybase(node->key);
    return true;
}

bool Torganizer::isdroptarget(const TBaseNode* node) const {
    return node && node->isbase() && node->key != base_ && base_ != 0;
}

bool Torganizer::nothingchecked() {
    if (list_.selectedcount() > 0) return false;
    dm_.showprompt(false, QStringLiteral("Select item(s) !"));
    return true;
}

bool Torganizer::basesthere(int base, int target) {
    // target 0 means only base is checked. On failure the tree is reloaded, which sets
    // treereloaded_.
    if (isownbase(dm_, base) && (target == 0 || isownbase(dm_, target))) return true;
    dm_.showprompt(false, QStringLiteral("The base doesn't exist any more, nothing has been "
                                         "changed. The list of bases will be read again !"));
    reload();
    return false;
}

void Torganizer::reload() {
    treereloaded_ = true;
    const int keep = base_;
    tree_.loadtree(keep);
    // The displayed base is kept when it is still in the tree. Otherwise the tree is loaded a
    // second time around dm_.currentbaseid.
    if (tree_.findbase(keep)) {
        displaybase(keep);
    } else {
        tree_.loadtree(dm_.currentbaseid);
        displaybase(tree_.findbase(dm_.currentbaseid) ? dm_.currentbaseid : 0);
    }
}

void Torganizer::relabel(int baseid) {
    TBaseNode* node = tree_.findbase(baseid);
    if (!node) return;
    TMyDataSet q(dm_.database);
    q.open(QStringLiteral("SELECT NAME FROM LXBASES WHERE ID=? AND USERID=?"),
           {baseid, dm_.currentuserid});
    // The name is empty when the base is gone or not the user's. Counts are settled first so the
    // sum of the direction-0 rows of LXELEMENTCOUNTS is current; the tree is re-sorted because the
    // label changed.
    const QString name = q.eof() ? QString() : q.field("NAME").asstring();
    q.close();
    settleelementcounts(dm_.database);
    q.open(QStringLiteral("SELECT SUM(ELEMENTS) AS ELEMENTSCOUNT FROM LXELEMENTCOUNTS WHERE "
                          "BASEID=? AND DIRECTION=0"),
           {baseid});
    node->elementcount = q.eof() ? 0 : q.field("ELEMENTSCOUNT").asinteger();
    q.close();
    node->label = TBaseTree::baselabel(name, node->elementcount);
    tree_.sort();
}

// Always returns false so commands can write return aborted(w). Only a changed-meanwhile failure
// reloads; after other failures the list still matches the database.
bool Torganizer::aborted(const Tcommandwriter& w) {
    if (w.changedmeanwhile()) reload();
    return false;
}

bool Torganizer::remove() {
    treereloaded_ = false;
    if (nothingchecked()) return false;
    if (!dm_.showprompt(true, QStringLiteral("Do you really want to remove selected items (") +
                                  QString::number(list_.selectedcount()) + QStringLiteral(") ?")))
        return false;
    if (!basesthere(base_)) return false;
    Tcommandwriter w(dm_);
    for (int id : list_.selectedids())
        if (!w.run(QStringLiteral("DELETE FROM LXELEMENTS WHERE ID=? AND BASEID=?"), {id, base_}))
            return aborted(w);
    if (!w.commit()) return false;
    list_.removeselected();
    relabel(base_);
    return true;
}

bool Torganizer::clearlearning() {
    treereloaded_ = false;
    if (nothingchecked()) return false;
    if (!dm_.showprompt(
            true, QStringLiteral("Do you really want to remove learning information selected items (") +
                      QString::number(list_.selectedcount()) + QStringLiteral(") ?")))
        return false;
    // Only 0 or 1 goes on. Direction 0 clears the columns ending in 1.
    const int direction = choosedirection(sets_);
    if (direction != 0 && direction != 1) return false;
    if (!basesthere(base_)) return false;
    const QString sql = QStringLiteral("UPDATE LXELEMENTS SET ") +
                        clearedstate(direction == 0 ? QStringLiteral("1") : QStringLiteral("2")) +
                        QStringLiteral(" WHERE ID=? AND BASEID=?");
    Tcommandwriter w(dm_);
    for (int id : list_.selectedids())
        if (!w.run(sql, {id, base_})) return aborted(w);
    return w.commit();
}

// Example: three elements are selected and the drop target has ORDERID 7. Every row with ORDERID 7
// or more is moved up by 3 (7 becomes 10), and the selected ones then take 7, 8 and 9. Selected
// rows that were shifted are overwritten, so their old places stay as gaps. movedrow_ stays -1
// unless the command commits.
bool Torganizer::reorder(int row) {
    treereloaded_ = false;
    movedrow_ = -1;
    const int n = list_.selectedcount();
    if (n == 0 || base_ == 0) return false;
    if (!basesthere(base_)) return false;
    int target = list_.droptarget(row);
    Tcommandwriter w(dm_);
    bool found = false;
    int k = 0;
    // list_.droptarget returns an index into the list; an index equal to count() means after the
    // last element.
    if (target < list_.count())
        k = w.readint(QStringLiteral("SELECT ORDERID FROM LXELEMENTS WHERE ID=? AND BASEID=?"),
                      {list_.items()[target].id, base_}, &found);
    if (!found) {
        // No unchecked element follows (or it has gone meanwhile): to the end.
        target = list_.count();
        k = w.readint(QStringLiteral("SELECT MAX(ORDERID) FROM LXELEMENTS WHERE BASEID=?"),
                      {base_}) + 1;
    }
    if (w.failed()) return false;
    // The shift may change any number of rows, or none when the target is the end.
    if (!w.run(QStringLiteral("UPDATE LXELEMENTS SET ORDERID=ORDERID+? WHERE BASEID=? AND "
                              "ORDERID>=?"),
               {n, base_, k}, false))
        return aborted(w);
    for (int id : list_.selectedids())
        if (!w.run(QStringLiteral("UPDATE LXELEMENTS SET ORDERID=? WHERE ID=? AND BASEID=?"),
                   {k++, id, base_}))
            return aborted(w);
    if (!w.commit()) return false;
    movedrow_ = list_.moveselectedbefore(target);
    return true;
}

bool Torganizer::dropon(const TBaseNode* targetnode) {
    treereloaded_ = false;
    const int n = list_.selectedcount();
    if (n == 0 || !isdroptarget(targetnode)) return false;
    const int target = targetnode->key;
    const Tmovechoice choice = choosemove(n);
    if (choice.action == Tmovechoice::cancel) return false;
    if (!basesthere(base_, target)) return false;
    Tcommandwriter w(dm_);
    // New places start after the target base's largest ORDERID, at 1 for an empty base.
    int order = w.readint(QStringLiteral("SELECT MAX(ORDERID) FROM LXELEMENTS WHERE BASEID=?"),
                          {target}) + 1;
    if (w.failed()) return false;
    QString sql;
    if (choice.action == Tmovechoice::move) {
        // A move gives each element a new ID as well as a new ORDERID and BASEID.
        sql = QStringLiteral("UPDATE LXELEMENTS SET ID=?,ORDERID=?,BASEID=?");
        if (choice.clear)
            sql += QLatin1Char(',') + clearedstate(QStringLiteral("1")) + QLatin1Char(',') +
                   clearedstate(QStringLiteral("2"));
        sql += QStringLiteral(" WHERE ID=? AND BASEID=?");
    } else {
        // The parameters are cast so that the SELECT list has a type for each of the three leading
        // values.
        sql = QStringLiteral("INSERT INTO LXELEMENTS(ID,ORDERID,BASEID,") + copiedcolumns +
              QStringLiteral(") SELECT CAST(? AS INTEGER),CAST(? AS INTEGER),CAST(? AS INTEGER),") +
              (choice.clear ? copiedclearedcolumns : copiedcolumns) +
              QStringLiteral(" FROM LXELEMENTS WHERE ID=? AND BASEID=?");
    }
    // The new identifiers in one step: larger than any other, in list order. Copies are
    // counted in one pass once written (much cheaper than one by one).
    int newid = newelementids(dm_, n);
    const bool copy = choice.action == Tmovechoice::copy;
    // The first count statement runs before any insert and gets the range of the new IDs; the
    // second runs after the last insert.
    if (copy && !w.run(countelementslatersql(), {newid, newid + n - 1}, false))
        return aborted(w);
    for (int id : list_.selectedids())
        if (!w.run(sql, {newid++, order++, target, id, base_})) return aborted(w);
    if (copy && !w.run(countelementsnowsql(), {}, false)) return aborted(w);
    if (!w.commit()) return false;
    // Moved elements leave the displayed list and the source base's count; copies leave both as
    // they are. The target's label changes in either case.
    if (choice.action == Tmovechoice::move) {
        list_.removeselected();
        relabel(base_);
    }
    relabel(target);
    return true;
}

bool Torganizer::edit(int row) {
    treereloaded_ = false;
    if (row < 0 || row >= list_.count()) {
        dm_.showprompt(false, QStringLiteral("You have to select the element !"));
        return false;
    }
    if (!basesthere(base_)) return false;
    // The element is read again from the database, not taken from the list, so the editor starts
    // from the stored values.
    const int id = list_.items()[row].id;
    Myelement e;
    if (!loadelement(dm_, e, id)) {
        dm_.showprompt(false, QStringLiteral("The element doesn't exist any more, the list will "
                                             "be read again !"));
        reload();
        return false;
    }
    const Myelement before = e;
    if (!editelement(e, base_)) return false;
    // The learning state is written only when either direction differs from the state as read, so
    // editing only the texts leaves the schedule alone.
    if (!saveelement(dm_, e, id, !(e.state[0] == before.state[0] && e.state[1] == before.state[1])))
        return false;
    list_.settexts(row, e.element1, e.element2);
    return true;
}

int Torganizer::showfound(int baseid, int elementid) {
    TBaseNode* node = tree_.findbase(baseid);
    // Returns -1 when the base is not in the tree. Otherwise the base is selected and read again,
    // even when it is already displayed, and the element's index in the new list is returned.
    if (!node) return -1;
    tree_.select(node);
    displaybase(baseid);
    return list_.indexof(elementid);
}
