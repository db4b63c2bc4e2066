/*
 * Reads and writes one element's learning state for one direction in LXELEMENTS, where each state
 * column name ends with the direction text. Loading picks question and answer by direction, reads
 * the stored state, and then passes the packed progress and the options to settleloadedstate.
 * Storing goes through Telementstatewriter, which prepares one UPDATE per direction and reuses it
 * across a batch; storeelementstate builds a writer for a single store.
 */
#include "learning/elementstate.h"

#include "app/Udatamodule.h"

bool loadelementstate(TVdatamodule& dm, Tlearningelement& e, const Tlearningoptions& learning,
                      const Tretainingoptions& retaining) {
    const int direction = elementdirection(e);
    if (direction < 0) return false;
    // The direction text becomes the suffix of every state column name in the query, as in STATUS
    // followed by it.
    const QString n = e.direction;
    TMyDataSet q(dm.database);
    q.open(QStringLiteral("SELECT ELEMENT1,ELEMENT2,DESCRIPTION,TRANSCRIPTION,SOUND,STATUS%1,"
                          "CURRENTREPETITION%1,STAGE%1,NEXTACTIVITY%1,REPETITION%1,INITIALVALUE%1,"
                          "FIRSTANSWER%1,SECONDANSWER%1 FROM LXELEMENTS WHERE ID=? AND ")
                   .arg(n) +
               ownbasecondition(),
           {e.id, dm.currentuserid});
    // Stays 0 when no row is found, so settleloadedstate then gets no stored progress and the
    // record keeps its own values.
    int packed = 0;
    if (!q.eof()) {
        const QByteArray element1 = q.field("ELEMENT1").asbytes();
        const QByteArray element2 = q.field("ELEMENT2").asbytes();
        // Direction 0 asks ELEMENT1 and expects ELEMENT2 as the answer; the other valid direction
        // swaps the two.
        e.question = direction == 0 ? element1 : element2;
        e.answer = direction == 0 ? element2 : element1;
        e.description = q.field("DESCRIPTION").asbytes();
        e.transcription = q.field("TRANSCRIPTION").asbytes();
        e.sound = q.field("SOUND").asstring();
        const QByteArray suffix = n.toLatin1();
        e.status = e.loadedstatus = q.field("STATUS" + suffix).asinteger();
        e.rightcount = q.field("CURRENTREPETITION" + suffix).asinteger();
        e.stage = q.field("STAGE" + suffix).asinteger();
        e.nextactivity = q.field("NEXTACTIVITY" + suffix).asfloat();
        e.repetition = q.field("REPETITION" + suffix).asinteger();
        packed = q.field("INITIALVALUE" + suffix).asinteger();
        e.firstanswer = q.field("FIRSTANSWER" + suffix).asinteger();
        e.secondanswer = q.field("SECONDANSWER" + suffix).asinteger();
    }
    q.close();
    settleloadedstate(e, packed, learning, retaining);
    return true;
}

bool loadelementstate(TVdatamodule& dm, Tlearningelement& e) {
    const int direction = elementdirection(e);
    if (direction < 0) return false;
    // The direction has been checked to be non-negative, so it indexes the data module's
    // per-direction options.
    return loadelementstate(dm, e, dm.learningoptions[direction], dm.retainingoptions[direction]);
}

namespace {

QString storestatement(const QString& direction) {
    return QStringLiteral("UPDATE LXELEMENTS SET  STATUS%1=?,CURRENTREPETITION%1=?,STAGE%1=?,"
                          "NEXTACTIVITY%1=?,REPETITION%1=?,INITIALVALUE%1=?,FIRSTANSWER%1=?,"
                          "SECONDANSWER%1=?  WHERE ID=? AND ")
               .arg(direction) +
           ownbasecondition();
}

// The order must match storestatement's placeholders: the eight state values, then the id, then
// the user id for ownbasecondition. Retain count, required count and successive flag are packed
// into the single INITIALVALUE column.
SqlParams storevalues(const Tlearningelement& e, int userid) {
    return {e.status,       storedcurrentrepetition(e),
            e.stage,        e.nextactivity,
            e.repetition,   packprogress(e.retaincount, e.retainrequired, e.retainsuccessive),
            e.firstanswer,  e.secondanswer,
            e.id,           userid};
}

} // namespace

bool storeelementstate(TVdatamodule& dm, const Tlearningelement& e) {
    return Telementstatewriter(dm).store(e);
}

Telementstatewriter::Telementstatewriter(TVdatamodule& dm) : dm_(dm) {}

Telementstatewriter::~Telementstatewriter() = default;

bool Telementstatewriter::store(const Tlearningelement& e) {
    // Reset first, so failed() describes only this call; the early false below leaves it unset.
    failed_ = false;
    const int direction = elementdirection(e);
    if (e.id == 0 || direction < 0) return false;
    const QString sql = storestatement(e.direction);
    try {
        // One slot per direction. sql is built on every call but is only prepared the first time a
        // direction is stored; after that it serves the error prompt.
        std::unique_ptr<FbStatement>& statement = statements_[direction];
        if (!statement) statement = std::make_unique<FbStatement>(dm_.database, sql);
        statement->execute(storevalues(e, dm_.currentuserid));
        // No row: not an element of the logged-in user's bases.
        return statement->affectedrows() == 1;
    } catch (const FbError&) {
        // Reported as every failed write is.
        failed_ = true;
        dm_.showprompt(false, QStringLiteral("Executing query error - ") + sql);
        return false;
    }
}
