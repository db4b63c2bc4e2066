#include "support/bigbase.h"

#include "app/Udatamodule.h"
#include "knowledge/myelements.h"

#include <cstring>
#include <firebird/Interface.h>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <sys/resource.h>
#include <vector>

using namespace Firebird;

int makebigbase(TVdatamodule& dm, int count) {
    const int base = dm.executeinsert(
        "INSERT INTO "
        "LXBASES(USERID,PARENTFOLDERID,NAME,SET1NAME,SET2NAME,SET1FONTSIZE,SET2FONTSIZE,"
        "SET1FONTNAME,SET2FONTNAME,SET1BKGTRANSPARENT,SET2BKGTRANSPARENT) "
        "VALUES(?,0,?,?,?,20,20,?,?,1,1)",
        {dm.currentuserid, "Big base", "English", "German", "DejaVu Sans", "DejaVu Sans"});
    const QByteArray words[] = {"house",     "garden",       "to go",      "quickly", "the weather",
                                "beautiful", "a cup of tea", "yesterday",  "Haus",    "Garten",
                                "gehen",     "schnell",      "das Wetter", "schön"};
    QRandomGenerator rng(42);
    auto text = [&] {
        const int length = 10 + static_cast<int>(rng.bounded(71));
        QByteArray t;
        while (t.size() < length)
            t += words[rng.bounded(14)] + ' ';
        return t.left(length).trimmed();
    };
    const int first = newelementids(dm, count);
    FbTransaction tra(dm.database);
    FbStatement insert(
        dm.database,
        "INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,ELEMENT1,ELEMENT2,DESCRIPTION,STATUS1,"
        "STATUS2,STAGE1,STAGE2,NEXTACTIVITY1,NEXTACTIVITY2,REPETITION1,REPETITION2) "
        "VALUES(?,?,?,?,?,?,?,?,0,0,0,0,0,0)");
    for (int i = 0; i < count; ++i) {
        const QByteArray description =
            i % 10 == 0
                ? QByteArray(
                      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\f0\\fs22 "
                      "An example: \\b ") +
                      text() + "\\b0 .\\par}"
                : QByteArray("");
        const int status = i % 7 == 0 ? 2 : i % 5 == 0 ? 1 : i % 11 == 0 ? 3 : 0;
        insert.execute({first + i, base, i + 1, text(), text(), description, status, status});
    }
    tra.commit();
    return base;
}

double barereadidlist(const QString& dbfile, int baseid, int* rows) {
    IMaster* master = fb_get_master_interface();
    ThrowStatusWrapper st(master->getStatus());
    IProvider* prov = master->getDispatcher();
    IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, "sysdba");
    dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1250");
    IAttachment* att = prov->attachDatabase(&st, dbfile.toUtf8().constData(),
                                            dpb->getBufferLength(&st), dpb->getBuffer(&st));
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                 isc_tpb_rec_version, isc_tpb_wait};
    QElapsedTimer clock;
    clock.start();
    ITransaction* tra = att->startTransaction(&st, sizeof tpb, tpb);
    const char* sql = "SELECT ID,ORDERID FROM LXELEMENTS WHERE BASEID=? ORDER BY ORDERID";
    IStatement* stmt = att->prepare(&st, tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* in = stmt->getInputMetadata(&st);
    IMessageMetadata* out = stmt->getOutputMetadata(&st);
    std::vector<unsigned char> inbuf(in->getMessageLength(&st), 0),
        outbuf(out->getMessageLength(&st));
    std::memcpy(&inbuf[in->getOffset(&st, 0)], &baseid, 4);
    const unsigned o0 = out->getOffset(&st, 0), o1 = out->getOffset(&st, 1);
    IResultSet* rs = stmt->openCursor(&st, tra, in, inbuf.data(), out, 0);
    std::vector<int> ids;
    while (rs->fetchNext(&st, outbuf.data()) == IStatus::RESULT_OK) {
        int id, order;
        std::memcpy(&id, &outbuf[o0], 4);
        std::memcpy(&order, &outbuf[o1], 4);
        ids.push_back(id + 0 * order);
    }
    rs->close(&st);
    in->release();
    out->release();
    stmt->free(&st);
    tra->commit(&st);
    const double ms = clock.nsecsElapsed() / 1e6;
    att->detach(&st);
    dpb->dispose();
    prov->release();
    st.dispose();
    if (rows) *rows = static_cast<int>(ids.size());
    return ms;
}

double peakmemorymb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

double cputimems() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}
