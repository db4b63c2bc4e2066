/*
 * Builds what the element editor's advanced page shows and how its buttons change one learning
 * direction, and checks and encodes the typed texts for OK. Every button goes through
 * applyeditoraction or setcalendarday, which run a change on a settled copy of the direction and
 * keep only the values the change altered. refreshdirection settles a copy of its own, so the page
 * always shows the direction within the base's answer and stage limits. checkelementtexts and
 * encodeelementtexts are independent of the state functions and fill the messages OK shows.
 */
#include "knowledge/elementeditor.h"

#include "app/codepages.h"
#include "app/lxdatetime.h"
#include "learning/learningoptionsdb.h"
#include "learning/progressrules.h"
#include "store/dbtext.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// The widest value each direction's REPETITION column holds (REPETITION2 is 16-bit).
constexpr int maxrepetition[2] = {2147483647, 32767};
// The upper bound requiredup stops at; requireddown stops at 1.
constexpr int maxrequired = 5;

// Integer percent capped at 100, 0 when whole is zero or negative: part 1 of whole 3 gives 33,
// part 5 of whole 4 gives 100.
int percent(int part, int whole) {
    return whole > 0 ? std::min(100, part * 100 / whole) : 0;
}

// The next-activity rules of a session's corrections, on the editor's record.
template <typename Rule> void nextactivityrule(Myelementstate& s, Rule rule) {
    // Only nextactivity passes into and back out of the temporary learning element, so a rule can
    // change nothing else on the editor's record.
    Tlearningelement t;
    t.nextactivity = s.nextactivity;
    rule(t);
    s.nextactivity = t.nextactivity;
}

} // namespace

void loadeditorlimits(TVdatamodule& dm, int baseid, Teditorlimits limits[2]) {
    // Direction 0 and direction 1 each read their own learning and retaining options for the same
    // base.
    for (int d = 0; d < 2; ++d) {
        limits[d].countofanswers = loadlearningoptions(dm, baseid, d).countofanswers;
        limits[d].countofstages = loadretainingoptions(dm, baseid, d).countofstages;
    }
}

QString elementstatusname(int status) {
    switch (status) {
    case 1:
        return QStringLiteral("LEARNING");
    case 2:
        return QStringLiteral("RETAINING");
    case 3:
        return QStringLiteral("REMEMBERED");
    default:
        return QStringLiteral("-");
    }
}

// A countofanswers below 1 is treated as 1, so the current repetition is capped at answers - 1:
// with 3 answers a stored 5 becomes 2. It is only capped from above, never raised.
void settledirection(Myelement& e, int d, const Teditorlimits& limits, int today) {
    Myelementstate& s = e.state[d];
    const int answers = std::max(limits.countofanswers, 1);
    if (s.currentrepetition >= answers) s.currentrepetition = answers - 1;
    int count = 0, required = 0;
    bool successive = false;
    unpackprogress(s.initialvalue, count, required, successive);
    // A required count of 0 or less becomes 1, and the session count is then held below it:
    // required 2 and count 4 become count 1.
    if (required <= 0) required = 1;
    if (count >= required) count = required - 1;
    s.initialvalue = packprogress(count, required, successive);
    // A retaining direction at stage 0 is put at stage 1 due today.
    if (s.status == 2 && s.stage == 0) {
        s.stage = 1;
        s.nextactivity = today;
    }
}

Tdirectionview refreshdirection(const Myelement& stored, int d, const Teditorlimits& limits,
                                int today) {
    // Settles a copy, so the stored record is left as read.
    Myelement e = stored;
    settledirection(e, d, limits, today);
    const Myelementstate& s = e.state[d];
    const int answers = std::max(limits.countofanswers, 1);
    Tdirectionview v;
    v.status = elementstatusname(s.status);
    const int learningprogress = percent(s.currentrepetition, answers);

    int count = 0, required = 0;
    bool successive = false;
    unpackprogress(s.initialvalue, count, required, successive);
    const int stageprogress = percent(count, required);

    v.progressshown = s.status == 1 || s.status == 2;
    // Status 1 shows the learning percent (repetition 1 of 2 answers gives 50); status 2 shows the
    // session count against the required one. Other statuses hide the bar.
    v.progress = s.status == 1 ? learningprogress : stageprogress;
    v.stageprogressshown = s.status == 2;
    v.required = QStringLiteral("repetition in session: ") + QString::number(required);
    v.successive = successive;

    // A stage of 0 is shown as stage 1; a stage beyond the base's stage count shows REMEMBERED and
    // hides the next activity.
    const int stage = s.stage == 0 ? 1 : s.stage;
    v.stageshown = s.status == 2;
    v.stage = stage > limits.countofstages ? QStringLiteral("REMEMBERED") : stagename(stage);
    v.nextactivityshown = s.status == 2 && stage <= limits.countofstages;
    // A next activity of 0 means today; a fractional day is floored. With today 45000 and 45003.7
    // the page shows "IN 3  DAY(S) ". An overdue day shows 0 days, but its own date.
    const int day = s.nextactivity == 0 ? today : static_cast<int>(std::floor(s.nextactivity));
    v.nextactivity = QStringLiteral("IN ") + QString::number(std::max(day - today, 0)) +
                     QStringLiteral("  DAY(S) ");
    v.nextactivitydate = QLatin1Char('(') +
                         QLocale::system().toString(fromdaynumber(day), QLocale::ShortFormat) +
                         QLatin1Char(')');
    v.repetition = QString::number(s.repetition);
    return v;
}

namespace {

// Runs change on direction d as the page shows it (settled) and takes into the record
// only the values the change altered: the others keep what was stored.
template <typename Change>
void changeshown(Myelement& e, int d, const Teditorlimits& limits, int today, Change change) {
    // before and after are both settled, so a value that only settling changed is equal in both
    // and the record keeps what was stored. For example, a stored current repetition of 5 against
    // a limit of 3 settles to 2 in both copies, so a stage change writes back 5.
    Myelement before = e;
    settledirection(before, d, limits, today);
    Myelement after = before;
    change(after.state[d]);
    settledirection(after, d, limits, today);
    const Myelementstate& b = before.state[d];
    const Myelementstate& a = after.state[d];
    Myelementstate& s = e.state[d];
    if (a.status != b.status) s.status = a.status;
    if (a.currentrepetition != b.currentrepetition) s.currentrepetition = a.currentrepetition;
    if (a.stage != b.stage) s.stage = a.stage;
    if (a.nextactivity != b.nextactivity) s.nextactivity = a.nextactivity;
    if (a.repetition != b.repetition) s.repetition = a.repetition;
    if (a.initialvalue != b.initialvalue) s.initialvalue = a.initialvalue;
}

void changestate(Myelementstate& s, int d, Teditoraction action, const Teditorlimits& limits,
                 int today) {
    // The progress word is unpacked before the switch and always packed again at the end, even for
    // actions that do not touch it.
    int count = 0, required = 0;
    bool successive = false;
    unpackprogress(s.initialvalue, count, required, successive);
    switch (action) {
    case Teditoraction::statusup:
        s.status = std::min(s.status + 1, 3);
        break;
    case Teditoraction::statusdown:
        s.status = std::max(s.status - 1, 0);
        break;
    case Teditoraction::progressup:
        // In status 1 the button moves the current repetition below countofanswers; in any other
        // status it moves the session count below the required count.
        if (s.status == 1)
            s.currentrepetition = std::min(s.currentrepetition + 1, limits.countofanswers - 1);
        else
            count = std::min(count + 1, required - 1);
        break;
    case Teditoraction::progressdown:
        if (s.status == 1)
            s.currentrepetition = std::max(s.currentrepetition - 1, 0);
        else
            count = std::max(count - 1, 0);
        break;
    case Teditoraction::requiredup:
        required = std::min(required + 1, maxrequired);
        break;
    case Teditoraction::requireddown:
        required = std::max(required - 1, 1);
        break;
    case Teditoraction::togglesuccessive:
        successive = !successive;
        break;
    case Teditoraction::stageup:
        s.stage = std::min(s.stage + 1, limits.countofstages);
        break;
    case Teditoraction::stagedown:
        s.stage = std::max(s.stage - 1, 1);
        break;
    case Teditoraction::nextactivityup:
        nextactivityrule(s, [&](Tlearningelement& t) { nextactivityup(t, today); });
        break;
    case Teditoraction::nextactivitydown:
        nextactivityrule(s, [&](Tlearningelement& t) { nextactivitydown(t, today); });
        break;
    case Teditoraction::repetitionup:
        // Stops at the widest value the direction's REPETITION column holds.
        s.repetition = s.repetition < maxrepetition[d] ? s.repetition + 1 : s.repetition;
        break;
    case Teditoraction::repetitiondown:
        s.repetition = std::max(s.repetition - 1, 0);
        break;
    }
    // Negative parts are packed as 0.
    s.initialvalue = packprogress(std::max(count, 0), std::max(required, 0), successive);
}

} // namespace

void applyeditoraction(Myelement& e, int d, Teditoraction action, const Teditorlimits& limits,
                       int today) {
    changeshown(e, d, limits, today,
                [&](Myelementstate& s) { changestate(s, d, action, limits, today); });
}

void setcalendarday(Myelement& e, int d, int day, const Teditorlimits& limits, int today) {
    // Day numbers of 1 or below are ignored and leave the record unchanged.
    if (day <= 1) return;
    changeshown(e, d, limits, today, [&](Myelementstate& s) {
        nextactivityrule(s, [&](Tlearningelement& t) { setnextactivityday(t, day, today); });
    });
}

QString checkelementtexts(const Teditortexts& t, const Teditorsets& s) {
    const auto empty = [](const QString& name) {
        return QStringLiteral("Field \"") + name + QStringLiteral("\" can't be empty !");
    };
    // Whitespace-only text counts as empty. Set 1 is checked first, so only its message is
    // returned when both are empty.
    if (t.element1.trimmed().isEmpty()) return empty(s.set1name);
    if (t.element2.trimmed().isEmpty()) return empty(s.set2name);
    return QString();
}

void encodeelementtexts(const Teditortexts& t, const Teditorsets& s, Myelement& e, QString* missing,
                        QString* toolong) {
    QStringList lacking;
    const auto encode = [&](const QString& text, int charset, const QString& name) {
        QString chars;
        // encodetext reports the characters its charset lacks in chars; each field that lacks any
        // adds one line to the message.
        const QByteArray bytes = encodetext(text, charset, &chars);
        if (!chars.isEmpty())
            lacking << QStringLiteral(
                           "The characters %1 of the field \"%2\" are not in its charset.")
                           .arg(chars, name);
        return bytes;
    };
    // Texts typed on one line: a line break that came in by pasting is a blank.
    const auto oneline = [](QString text) {
        // "\r\n" is replaced first, so a Windows line break becomes one blank, not two.
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return text.trimmed();
    };
    e.element1 = encode(oneline(t.element1), s.set1charset, s.set1name);
    e.element2 = encode(oneline(t.element2), s.set2charset, s.set2name);
    // The transcription keeps its line breaks and outer blanks; only the element texts pass
    // through oneline.
    e.transcription =
        encode(t.transcription, s.transcriptioncharset, QStringLiteral("Transcription"));
    e.sound = t.sound.trimmed();
    e.description = t.description;

    if (missing) {
        missing->clear();
        if (!lacking.isEmpty())
            *missing = lacking.join(QLatin1Char('\n')) +
                       QStringLiteral("\nDo you really want to store them as \"?\" ?");
    }
    if (toolong) {
        toolong->clear();
        // The lengths are of what will be stored: encoded bytes for the element texts, the
        // transcription trimmed as elementvalues stores it, and the sound as dbtext converts it.
        const struct {
            qsizetype length;
            qsizetype width;
            QString name;
        } fields[] = {{e.element1.size(), 512, s.set1name},
                      {e.element2.size(), 512, s.set2name},
                      {e.transcription.trimmed().size(), 255, QStringLiteral("Transcription")},
                      {dbtext(e.sound).size(), 255, QStringLiteral("Sound")}};
        for (const auto& f : fields)
            if (f.length > f.width) {
                *toolong = QStringLiteral("Field \"%1\" is too long: %2 characters, at most %3 "
                                          "can be stored !")
                               .arg(f.name)
                               .arg(f.length)
                               .arg(f.width);
                // Only the first field that is too long is reported, in the order of the table.
                break;
            }
        // The description's limit counts its formatting too.
        if (toolong->isEmpty() && e.description.size() > 2048)
            *toolong = QStringLiteral("The description is too long to be stored: shorten it or "
                                      "remove some of its formatting !");
    }
}
