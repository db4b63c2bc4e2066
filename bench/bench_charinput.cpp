// Foreign-character input:
//  (a) a key press through a 200-entry shortcut set (key code and translation), timed one
//      by one over 1,000,000 presses (target: under 0.05 ms at the 95th percentile),
//  (b) the same presses into a shown text field, event loop and painting included, with
//      the set against no set (target: at most 1.2 times),
//  (c) loading a 200-entry set while LXSHORTCUTS holds 1,000,000 rows of 5,000 sets, the
//      database on disk, against a bare API read of the set's rows (target: under 10 ms
//      and at most 1.3 times),
//  (d) the character table painted and the symbol chooser built and shown, for cp1252,
//      cp1251 and Shift_JIS (target: each under 100 ms).
// Each figure gives the first call and the best (or the percentile) of the rest.
#include "app/Udatamodule.h"
#include "charinput/shortcutsets.h"
#include "charinput/tmap.h"
#include "charinput/ui/charinputfield.h"
#include "charinput/ui/Uaddsymbol.h"
#include "charinput/ui/Ushowcharset.h"
#include "support/testdatabase.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <firebird/Interface.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <vector>

using namespace Firebird;

namespace {

using Clock = std::chrono::steady_clock;

double msince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A key as a key event carries it.
struct Tpress {
    int key;
    QString text;
    quint32 scancode;
    Qt::KeyboardModifiers modifiers;
};

// Presses of the 26 letters and 10 digits with any of Shift, Ctrl+Alt, AltGr or nothing
// (typing: only Shift or nothing, so that every press types a character with or without
// a set).
std::vector<Tpress> randompresses(int count, bool typing) {
    static const QString row1 = QStringLiteral("qwertyuiop"), row2 = QStringLiteral("asdfghjkl"),
                         row3 = QStringLiteral("zxcvbnm");
    QRandomGenerator rng(17);
    std::vector<Tpress> presses;
    presses.reserve(count);
    const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::ShiftModifier,
                                          Qt::ControlModifier | Qt::AltModifier,
                                          Qt::GroupSwitchModifier};
    for (int i = 0; i < count; ++i) {
        const int k = int(rng.bounded(36));
        const Qt::KeyboardModifiers m = mods[rng.bounded(typing ? 2 : 4)];
        Tpress p;
        p.modifiers = m;
        if (k < 26) {
            const QChar c(u'a' + k);
            p.key = Qt::Key_A + k;
            p.scancode = row1.contains(c)   ? 24 + quint32(row1.indexOf(c))
                         : row2.contains(c) ? 38 + quint32(row2.indexOf(c))
                                            : 52 + quint32(row3.indexOf(c));
            p.text = m == Qt::NoModifier      ? QString(c)
                     : m == Qt::ShiftModifier ? QString(c.toUpper())
                                              : QString();
        } else {
            const int d = k - 26;
            p.key = Qt::Key_0 + d;
            p.scancode = d == 0 ? 19 : 9 + quint32(d);
            p.text = m == Qt::NoModifier ? QString::number(d) : QString();
        }
        presses.push_back(p);
    }
    return presses;
}

// 200 shortcuts: 50 keys with four combinations each, outputs in cp1252 from 0xC0.
Tmap set200() {
    Tmap m;
    m.mapid = 1;
    m.name = QStringLiteral("bench");
    m.charset = 0;
    const quint8 combos[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {1, 1, 1}};
    int n = 0;
    for (int key = 0; key < 50; ++key)
        for (const auto& c : combos) {
            const quint8 code = key < 26 ? quint8('A' + key) : quint8(186 + key % 7);
            m.append({code, c[0], c[1], c[2]}, quint8(0xC0 + n % 64));
            ++n;
        }
    return m;
}

// A bare read of a set's rows through the client API on its own attachment: statement,
// transaction and fetch of the rows alone. Returns the milliseconds taken.
struct Tbarereader {
    IMaster* master = fb_get_master_interface();
    ThrowStatusWrapper st{master->getStatus()};
    IProvider* prov = master->getDispatcher();
    IAttachment* att = nullptr;

    explicit Tbarereader(const QString& dbfile) {
        IXpbBuilder* dpb =
            master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "sysdba");
        dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1250");
        att = prov->attachDatabase(&st, dbfile.toUtf8().constData(), dpb->getBufferLength(&st),
                                   dpb->getBuffer(&st));
        dpb->dispose();
    }
    ~Tbarereader() {
        att->detach(&st);
        prov->release();
        st.dispose();
    }

    double read(int mapid, int* rows) {
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                     isc_tpb_rec_version, isc_tpb_wait};
        const auto start = Clock::now();
        ITransaction* tra = att->startTransaction(&st, sizeof tpb, tpb);
        const char* sql = "SELECT CHARINPUT,CHAROUTPUT,WITHSHIFT,WITHCTRL,WITHALT FROM "
                          "LXSHORTCUTS WHERE MAPID=?";
        IStatement* stmt = att->prepare(&st, tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* in = stmt->getInputMetadata(&st);
        IMessageMetadata* out = stmt->getOutputMetadata(&st);
        std::vector<unsigned char> inbuf(in->getMessageLength(&st), 0),
            outbuf(out->getMessageLength(&st));
        std::memcpy(&inbuf[in->getOffset(&st, 0)], &mapid, 4);
        IResultSet* rs = stmt->openCursor(&st, tra, in, inbuf.data(), out, 0);
        int n = 0;
        while (rs->fetchNext(&st, outbuf.data()) == IStatus::RESULT_OK)
            ++n;
        rs->close(&st);
        in->release();
        out->release();
        stmt->free(&st);
        tra->commit(&st);
        *rows = n;
        return msince(start);
    }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase t;
    ScriptedPrompter prompts;
    TVdatamodule& dm = t.dm();
    dm.currentuserid = t.adduser(QStringLiteral("bench"));

    // (a) key presses through a 200-entry set.
    const Tmap map = set200();
    const std::vector<Tpress> presses = randompresses(1000000, false);
    std::vector<double> each;
    each.reserve(presses.size());
    int typed = 0;
    for (const Tpress& p : presses) {
        const auto start = Clock::now();
        const Ttranslation r =
            translatekey(map, 0, keycodefor(p.key, p.text, p.scancode, p.modifiers));
        each.push_back(msince(start));
        typed += r.kind == Ttranslation::typed;
    }
    const double first = each.front();
    std::nth_element(each.begin(), each.begin() + each.size() * 95 / 100, each.end());
    const double p95 = each[each.size() * 95 / 100];
    std::printf("(a) key press through a 200-entry set: first %.4f ms, 95th percentile %.5f ms "
                "over %zu presses (%d translated)\n",
                first, p95, presses.size(), typed);

    // (b) the same presses into a shown field, painting included.
    {
        QLineEdit field;
        field.resize(400, 24);
        field.show();
        field.setFocus();
        QApplication::processEvents();
        const std::vector<Tpress> typing = randompresses(20000, true);
        const auto run = [&](int count) {
            const auto start = Clock::now();
            for (int i = 0; i < count; ++i) {
                const Tpress& p = typing[i];
                QKeyEvent press(QEvent::KeyPress, p.key, p.modifiers, p.scancode, 0, 0, p.text);
                QApplication::sendEvent(&field, &press);
                QKeyEvent release(QEvent::KeyRelease, p.key, p.modifiers, p.scancode, 0, 0, p.text);
                QApplication::sendEvent(&field, &release);
                QApplication::processEvents();
                if (i % 40 == 39) field.clear();
            }
            return msince(start) / count;
        };
        constexpr int count = 20000;
        double plain = 1e18, withset = 1e18;
        for (int round = 0; round < 3; ++round) {
            TVcharinputfilter::install(dm, &field, nullptr, 0);
            plain = std::min(plain, run(count));
            TVcharinputfilter::install(dm, &field, &map, 0);
            withset = std::min(withset, run(count));
        }
        std::printf("(b) in a shown field: %.4f ms a press with the set, %.4f ms with none "
                    "(%.2f times)\n",
                    withset, plain, withset / plain);
    }

    // (c) loading a set among 5,000.
    {
        const auto start = Clock::now();
        // Each set written with its 200 shortcuts, as a learner defines one; with
        // --scattered, row k of every set and then row k + 1, so that each set's rows lie
        // on 200 different pages.
        const bool scattered = app.arguments().contains(QStringLiteral("--scattered"));
        const QString row =
            QStringLiteral("INSERT INTO LXSHORTCUTS(MAPID,CHARINPUT,CHAROUTPUT,WITHSHIFT,WITHCTRL,"
                           "WITHALT) VALUES(:first + :s, 65 + MOD(:k, 26), 192 + MOD(:k, 64), "
                           "MOD(:k / 26, 2), MOD(:k / 52, 2), MOD(:k / 52, 2));");
        const QString loops =
            scattered ? QStringLiteral("k = 0; WHILE (k < 200) DO BEGIN s = 0; WHILE (s < 5000) "
                                       "DO BEGIN %1 s = s + 1; END k = k + 1; END")
                      : QStringLiteral("s = 0; WHILE (s < 5000) DO BEGIN k = 0; WHILE (k < 200) "
                                       "DO BEGIN %1 k = k + 1; END s = s + 1; END");
        const QString fill =
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE s INTEGER = 0; DECLARE k INTEGER = 0; DECLARE first "
                "INTEGER; BEGIN "
                "WHILE (s < 5000) DO BEGIN INSERT INTO LXMAPPING(USERID,NAME,CHARSETOUTPUT) "
                "VALUES(%1, 'set ' || :s, 0); s = s + 1; END "
                "SELECT MIN(ID) FROM LXMAPPING WHERE USERID=%1 INTO :first; %2 END")
                .arg(dm.currentuserid)
                .arg(loops.arg(row));
        {
            FbTransaction tra(dm.database);
            dm.database.execute(fill);
            tra.commit();
        }
        std::printf("    (filled LXSHORTCUTS with 1,000,000 rows in %.0f s)\n",
                    msince(start) / 1e3);
        // A fresh connection that has logged in (its first statements are behind it),
        // the set's pages not read yet.
        dm.database.close();
        dm.openconnection();
        const QList<TMappingChoice> sets = usermappings(dm);
        const int id = sets.value(2500).id;
        Tbarereader bare(t.folder().databasefile());
        Tmap loaded;
        auto s0 = Clock::now();
        loaded.load(dm, id);
        const double loadfirst = msince(s0);
        int rows = 0;
        const double barefirst = bare.read(id, &rows);
        double loadbest = 1e18, barebest = 1e18;
        for (int i = 0; i < 40; ++i) {
            // Every other round the bare read goes first: neither always finds the set's
            // pages read by the other.
            const int other = sets.value(100 + (i / 2) * 200).id;
            if (i % 2) barebest = std::min(barebest, bare.read(other, &rows));
            s0 = Clock::now();
            loaded.load(dm, other);
            loadbest = std::min(loadbest, msince(s0));
            if (i % 2 == 0) barebest = std::min(barebest, bare.read(other, &rows));
        }
        std::printf(
            "(c) loading a 200-entry set among 5,000 (1,000,000 shortcuts%s): first %.2f ms "
            "(bare %.2f ms), best %.2f ms (bare %.2f ms, %.2f times); %lld entries\n",
            scattered ? ", scattered" : "", loadfirst, barefirst, loadbest, barebest,
            loadbest / barebest, qlonglong(loaded.keys.size()));
    }

    // (d) the character table and the symbol chooser.
    for (const auto& [charset, name] :
         {std::pair{0, "cp1252"}, std::pair{204, "cp1251"}, std::pair{128, "Shift_JIS"}}) {
        double tablefirst = 0, tablebest = 1e18, chooserfirst = 0, chooserbest = 1e18;
        for (int i = 0; i < 10; ++i) {
            auto s0 = Clock::now();
            {
                TVFshowcharset d(dm);
                d.prepare(QStringLiteral("DejaVu Sans"), charset);
                d.show();
                d.VPBcharset->repaint();
                QApplication::processEvents();
            }
            const double table = msince(s0);
            s0 = Clock::now();
            {
                TVFaddsymbol c;
                c.prepare(QStringLiteral("DejaVu Sans"), charset);
                c.place(QPoint(100, 100), 560, 80);
                c.show();
                c.repaint();
                QApplication::processEvents();
            }
            const double chooser = msince(s0);
            if (i == 0) {
                tablefirst = table;
                chooserfirst = chooser;
            } else {
                tablebest = std::min(tablebest, table);
                chooserbest = std::min(chooserbest, chooser);
            }
        }
        std::printf("(d) %-9s character table painted: first %.1f ms, best %.1f ms; chooser "
                    "built and shown: first %.1f ms, best %.1f ms\n",
                    name, tablefirst, tablebest, chooserfirst, chooserbest);
    }
    return 0;
}
