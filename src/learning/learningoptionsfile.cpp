#include "learning/learningoptionsfile.h"

#include <algorithm>
#include <limits>
#include <QFile>
#include <QList>
#include <QSaveFile>

namespace {

const QByteArray crlf("\r\n");

void writevalue(QByteArray& out, const char* tag, int value) {
    out += QByteArray("<") + tag + ">" + crlf + QByteArray::number(value) + crlf + "</" + tag +
           ">" + crlf;
}

template <typename Container>
void writelist(QByteArray& out, const char* tag, const Container& values) {
    out += QByteArray("<") + tag + ">" + crlf;
    for (const auto v : values)
        out += QByteArray::number(int(v)) + ';';
    out += crlf + "</" + tag + ">" + crlf;
}

// Reads the tagged values in file order.
class Reader {
public:
    explicit Reader(const QByteArray& text) {
        lines_ = text.split('\n');
        for (QByteArray& l : lines_)
            if (l.endsWith('\r')) l.chop(1);
    }

    QString error;

    // The value line under the first line equal to "<tag>".
    bool valueline(const char* tag, QByteArray& line) {
        const QByteArray opening = QByteArray("<") + tag + ">";
        const qsizetype i = lines_.indexOf(opening);
        if (i < 0)
            return fail(QStringLiteral("The tag %1 wasn't found in the file !")
                            .arg(QLatin1String(opening)));
        if (i + 1 >= lines_.size())
            return fail(
                QStringLiteral("The value line after %1 is missing !").arg(QLatin1String(opening)));
        line = lines_[i + 1];
        return true;
    }

    // One decimal integer within [low, high]; position is 1-based within a list, 0 for
    // a single value.
    bool convert(const char* tag, int position, const QByteArray& text, int low, int high,
                 int& value) {
        const QString where =
            position == 0
                ? QStringLiteral("<%1>").arg(QLatin1String(tag))
                : QStringLiteral("value %1 of <%2>").arg(position).arg(QLatin1String(tag));
        bool ok = false;
        const QByteArray trimmed = text.trimmed();
        const bool digits = !trimmed.isEmpty() &&
                            std::all_of(trimmed.begin() + (trimmed[0] == '-' || trimmed[0] == '+'),
                                        trimmed.end(), [](char c) { return c >= '0' && c <= '9'; });
        const int v = digits ? trimmed.toInt(&ok, 10) : 0;
        if (!ok)
            return fail(QStringLiteral("'%1' is not a valid integer value (%2) !")
                            .arg(QString::fromLatin1(text), where));
        if (v < low || v > high) {
            const QString range = high == std::numeric_limits<int>::max()
                                      ? QStringLiteral("0 or more")
                                      : QStringLiteral("%1 to %2").arg(low).arg(high);
            return fail(QStringLiteral("The value %1 (%2) is out of range (%3) !")
                            .arg(v)
                            .arg(where, range));
        }
        value = v;
        return true;
    }

    bool single(const char* tag, int low, int high, int& value) {
        QByteArray line;
        return valueline(tag, line) && convert(tag, 0, line, low, high, value);
    }

    // count values consumed from the left of the list line, each up to its ";"; a last
    // value without ";" is taken as it stands.
    template <typename T> bool list(const char* tag, int low, int high, T* values, int count) {
        QByteArray line;
        if (!valueline(tag, line)) return false;
        for (int i = 0; i < count; ++i) {
            const qsizetype semicolon = line.indexOf(';');
            const QByteArray item = semicolon < 0 ? line : line.left(semicolon);
            line = semicolon < 0 ? QByteArray() : line.mid(semicolon + 1);
            int v = 0;
            if (!convert(tag, i + 1, item, low, high, v)) return false;
            values[i] = static_cast<T>(v);
        }
        return true;
    }

private:
    bool fail(const QString& message) {
        error = message;
        return false;
    }
    QList<QByteArray> lines_;
};

constexpr int anyint = std::numeric_limits<int>::min();
constexpr int nolimit = std::numeric_limits<int>::max();

} // namespace

QByteArray optionsfiletext(const Tlearningoptions& l, const Tretainingoptions& r) {
    // What the reader takes: an output stage beyond the stages in force means remembered
    // as the first one beyond them does (left so when the count of stages went down).
    const int maxstage = maxoutputstage(r.countofstages);
    const auto atmost = [](auto values, int high) {
        for (auto& v : values)
            v = std::min(v, high);
        return values;
    };
    QByteArray out;
    writevalue(out, "LCOUNTOFANSWERS", l.countofanswers);
    writevalue(out, "LONLYSUCESSIVEANSWERS", l.onlysuccessive ? 1 : 0);
    writelist(out, "LOUTPUTSTAGE1", atmost(l.outputstage1, maxstage));
    writelist(out, "LDELAY1", atmost(l.delay1, MAXDELAY));
    writelist(out, "LOUTPUTSTAGE2", atmost(l.outputstage2, maxstage));
    writelist(out, "LDELAY2", atmost(l.delay2, MAXDELAY));
    writevalue(out, "RCOUNTOFSTAGES", r.countofstages);
    writelist(out, "ROUTPUTSTAGE", atmost(r.outputstage, maxstage));
    writelist(out, "RDELAY", atmost(r.delay, MAXDELAY));
    writelist(out, "RONLYSUCCESSIVEANSWER", r.onlysuccessive);
    writelist(out, "RREPETITIONS", r.repetitions);
    return out;
}

bool parseoptionsfile(const QByteArray& text, Tlearningoptions& l, Tretainingoptions& r,
                      QString& error) {
    Reader in(text);
    // Counts and repetitions stay within the tables and within the three bits the
    // stored progress value gives them; stages and delays are never negative, delays
    // reach MAXDELAY at most and output stages one beyond the count of stages. The
    // learning tables come before the count of stages: their bound is looked up first
    // (a count that is missing or wrong is reported in its turn).
    int countofstages = MAXCOUNTOFSTAGES;
    {
        Reader ahead(text);
        int v = 0;
        if (ahead.single("RCOUNTOFSTAGES", 1, MAXCOUNTOFSTAGES, v)) countofstages = v;
    }
    const int maxstage = maxoutputstage(countofstages);
    int flag = 0;
    bool ok = in.single("LCOUNTOFANSWERS", 1, MAXCOUNTOFANSWERS, l.countofanswers) &&
              in.single("LONLYSUCESSIVEANSWERS", anyint, nolimit, flag);
    if (ok) {
        l.onlysuccessive = flag != 0;
        ok = in.list("LOUTPUTSTAGE1", 0, maxstage, l.outputstage1.data(), 5) &&
             in.list("LDELAY1", 0, MAXDELAY, l.delay1.data(), 5) &&
             in.list("LOUTPUTSTAGE2", 0, maxstage, l.outputstage2.data(), 25) &&
             in.list("LDELAY2", 0, MAXDELAY, l.delay2.data(), 25) &&
             in.single("RCOUNTOFSTAGES", 1, MAXCOUNTOFSTAGES, r.countofstages) &&
             in.list("ROUTPUTSTAGE", 0, maxstage, r.outputstage.data(), RETAININGRECORDS) &&
             in.list("RDELAY", 0, MAXDELAY, r.delay.data(), RETAININGRECORDS) &&
             in.list("RONLYSUCCESSIVEANSWER", anyint, nolimit, r.onlysuccessive.data(),
                     RETAININGRECORDS) &&
             in.list("RREPETITIONS", 1, MAXREPETITIONS, r.repetitions.data(), RETAININGRECORDS);
    }
    if (!ok) error = in.error;
    return ok;
}

bool saveoptionsfile(const QString& path, const Tlearningoptions& l, const Tretainingoptions& r,
                     QString& error) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(optionsfiletext(l, r)) < 0 || !f.commit()) {
        error = QStringLiteral("The file %1 cannot be written: %2 !").arg(path, f.errorString());
        return false;
    }
    return true;
}

bool loadoptionsfile(const QString& path, Tlearningoptions& l, Tretainingoptions& r,
                     QString& error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("The file %1 cannot be read: %2 !").arg(path, f.errorString());
        return false;
    }
    return parseoptionsfile(f.readAll(), l, r, error);
}
