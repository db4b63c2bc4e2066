/*
 * Sets up a learner with one current base and adds elements that carry the learning states a test
 * needs. The constructor inserts user learner and base Words, makes both current and loads the
 * base. add copies the states given for each direction into a Myelement, stores it with addelement
 * and then sets the answer columns. rows reads the state columns back for comparing before and
 * after.
 */
#include "support/learningbase.h"

#include "knowledge/myelements.h"

Tlearningbase::Tlearningbase() {
    TVdatamodule& d = dm();
    user = t.adduser(QStringLiteral("learner"));
    d.currentuserid = user;
    base = d.executeinsert(
        QStringLiteral("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME,SET1NAME,SET2NAME,"
                       "SET1FONTSIZE,SET2FONTSIZE,LEARNINGDIRECTION,WRITING,ONLYSELECTEDITEMS,"
                       "ERRORSOUND,ERRORFONTCOLOR,ELEMENTSINGROUP) "
                       "VALUES(?,0,'Words','English','German',20,20,0,0,0,0,255,20)"),
        {user});
    d.currentbaseid = base;
    // The base id has to be current before it is loaded.
    d.loadcurrentbase();
}

int Tlearningbase::add(const Tstoredstate& direction0, const Tstoredstate& direction1) {
    // The counter numbers the texts: the first element added is "word 1" / "Wort 1", the second
    // "word 2" / "Wort 2", across both overloads.
    ++added_;
    Myelement e;
    e.element1 = "word " + QByteArray::number(added_);
    e.element2 = "Wort " + QByteArray::number(added_);
    // Index 0 of state takes direction0 and index 1 takes direction1. Each direction's status,
    // stage, next activity, initial value and current repetition are copied over.
    const Tstoredstate* states[2] = {&direction0, &direction1};
    for (int d = 0; d < 2; ++d) {
        e.state[d].status = states[d]->status;
        e.state[d].stage = states[d]->stage;
        e.state[d].nextactivity = states[d]->next;
        e.state[d].initialvalue = states[d]->initialvalue;
        e.state[d].currentrepetition = states[d]->currentrepetition;
    }
    const int id = addelement(dm(), base, e);
    // A stored record's first and second answers (a fresh one holds 2 in both).
    dm().executequery(QStringLiteral("UPDATE LXELEMENTS SET FIRSTANSWER1=2,SECONDANSWER1=2,"
                                     "FIRSTANSWER2=2,SECONDANSWER2=2 WHERE ID=?"),
                      {id});
    return id;
}

QList<int> Tlearningbase::add(int count, const Tstoredstate& direction0,
                              const Tstoredstate& direction1) {
    QList<int> ids;
    // All count inserts and their updates share one transaction, committed after the loop.
    FbTransaction tra(dm().database);
    for (int i = 0; i < count; ++i) ids << add(direction0, direction1);
    tra.commit();
    return ids;
}

QStringList Tlearningbase::rows() {
    QStringList rows;
    FbStatement q(dm().database,
                  QStringLiteral("SELECT ID,STATUS1,CURRENTREPETITION1,STAGE1,NEXTACTIVITY1,"
                                 "REPETITION1,INITIALVALUE1,FIRSTANSWER1,SECONDANSWER1,STATUS2,"
                                 "STAGE2,NEXTACTIVITY2 FROM LXELEMENTS WHERE BASEID=? ORDER BY "
                                 "ORDERID"));
    q.open({base});
    while (q.fetch()) {
        QStringList values;
        // Each column's bytes are turned into Latin-1 text as they are; unlike readrows in the
        // element bases there is no NULL check and no hex.
        for (int i = 0; i < q.columncount(); ++i) values << QString::fromLatin1(q.tobytes(i));
        rows << values.join(QLatin1Char(' '));
    }
    q.close();
    return rows;
}
