/*
 * Holds the state behind the learning-options dialog for one direction. Tlearningoptionsmodel
 * starts from the data module's options for that direction, changes them through step and load
 * operations, and turns them into the condition lines the dialog lists. learningentryatline and
 * retainingrecordatline map a list line back to a table entry, following the layout of
 * learninglines and retaininglines. confirm stores both records in the database and only then puts
 * them into the data module. Free functions step single values within their ranges and name
 * stages.
 */
#include "learning/optionsdialog.h"

#include "app/prompter.h"
#include "app/Udatamodule.h"
#include "learning/learningoptionsdb.h"
#include "learning/learningoptionsfile.h"

namespace {

const QString filecaptionsave = QStringLiteral("Save learning parameters");
const QString filecaptionload = QStringLiteral("Load learning parameters");
const QString filefilter = QStringLiteral("Larkspire files (*.lko)");
const QString fileextension = QStringLiteral("lko");

// The two builders differ only in the flag, which is set for parts showing an option value or mark
// name.
Tconditionpart fixed(const QString& text) {
    return {text, false};
}

Tconditionpart variable(const QString& text) {
    return {text, true};
}

} // namespace

// A delay below 0 leaves out the arrow; the two-answer header lines use -1. Delay 1 gives " -> 1
// day ->".
QString Tconditionline::text() const {
    QString s;
    for (const Tconditionpart& p : condition)
        s += p.text;
    if (delay >= 0) s += QStringLiteral(" -> ") + delaytext(delay) + QStringLiteral(" ->");
    for (const Tconditionpart& p : outcome)
        s += p.text;
    return s;
}

QString delaytext(int days) {
    return QString::number(days) + (days == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
}

// Any stage above the count reads "remembered", the value outputstageup stops at.
QString outputstagetext(int stage, int countofstages) {
    return stage > countofstages ? QStringLiteral("remembered") : stagename(stage);
}

// Any direction other than 1 is taken as 0, both here and for what confirm stores back.
Tlearningoptionsmodel::Tlearningoptionsmodel(TVdatamodule& dm, int direction)
    : learning(dm.learningoptions[direction == 1 ? 1 : 0]),
      retaining(dm.retainingoptions[direction == 1 ? 1 : 0]), dm_(dm),
      direction_(direction == 1 ? 1 : 0), marknames_(dm.marknames) {}

bool Tlearningoptionsmodel::ask(const QString& question) {
    return dm_.showprompt(true, question);
}

// At the maximum nothing is asked. Going from 1 to 2 answers resets the two-answer table to its
// defaults; higher counts keep the tables.
bool Tlearningoptionsmodel::countofanswersup() {
    if (learning.countofanswers >= MAXCOUNTOFANSWERS) return false;
    if (!ask(QStringLiteral("Do you really want to change the nuber of answers? "))) return false;
    ++learning.countofanswers;
    // Coming from the one-answer table, the two-answer table starts from its defaults.
    if (learning.countofanswers == 2) {
        const Tlearningoptions defaults;
        learning.outputstage2 = defaults.outputstage2;
        learning.delay2 = defaults.delay2;
    }
    return true;
}

bool Tlearningoptionsmodel::countofanswersdown() {
    if (learning.countofanswers <= 1) return false;
    if (!ask(QStringLiteral("Do you really want to change the nuber of answers? "))) return false;
    --learning.countofanswers;
    // Mirrors countofanswersup: coming down to one answer resets the one-answer table to its
    // defaults.
    if (learning.countofanswers == 1) {
        const Tlearningoptions defaults;
        learning.outputstage1 = defaults.outputstage1;
        learning.delay1 = defaults.delay1;
    }
    return true;
}

void Tlearningoptionsmodel::toggleonlysuccessive() {
    learning.onlysuccessive = !learning.onlysuccessive;
}

bool Tlearningoptionsmodel::stagesup() {
    if (retaining.countofstages >= MAXCOUNTOFSTAGES) return false;
    if (!ask(QStringLiteral("Do you really want to change the nuber of stages? "))) return false;
    // Output stages are not adjusted: one above the new count reads as remembered, and the file
    // writer caps it at maxoutputstage.
    ++retaining.countofstages;
    return true;
}

bool Tlearningoptionsmodel::stagesdown() {
    if (retaining.countofstages <= 1) return false;
    if (!ask(QStringLiteral("Do you really want to change the nuber of stages? "))) return false;
    --retaining.countofstages;
    return true;
}

bool Tlearningoptionsmodel::loadlearningdefaults() {
    if (!ask(QStringLiteral("Do you really want to load default learning options? "))) return false;
    learning = Tlearningoptions();
    return true;
}

bool Tlearningoptionsmodel::loadretainingdefaults() {
    if (!ask(QStringLiteral("Do you really want to load default retaining options? ")))
        return false;
    retaining = Tretainingoptions();
    return true;
}

bool Tlearningoptionsmodel::loadfromfile() {
    const QString path = prompter().openfilename(filecaptionload, filefilter, fileextension);
    if (path.isEmpty()) return false;
    const Tlearningoptions oldlearning = learning;
    const Tretainingoptions oldretaining = retaining;
    QString error;
    // A file failing partway may still have changed the values read before the failure, so the
    // return says whether anything changed, not whether the load succeeded.
    if (!loadoptionsfile(path, learning, retaining, error)) dm_.showprompt(false, error);
    return !(learning == oldlearning && retaining == oldretaining);
}

bool Tlearningoptionsmodel::savetofile() {
    const QString path = prompter().savefilename(filecaptionsave, filefilter, fileextension);
    if (path.isEmpty()) return false;
    QString error;
    if (saveoptionsfile(path, learning, retaining, error)) return true;
    dm_.showprompt(false, error);
    return false;
}

bool Tlearningoptionsmodel::confirm() {
    if (!ask(QStringLiteral("Do you really want to change learning/retaining options for currently "
                            "selected base (Changes are applied only for current active base) ?")))
        return false;
    // The data module's copies change only after the database save succeeds; a failed save leaves
    // them as they were.
    if (!savedirectionoptions(dm_, learning, retaining, dm_.currentbaseid, direction_))
        return false;
    dm_.learningoptions[direction_] = learning;
    dm_.retainingoptions[direction_] = retaining;
    return true;
}

QList<Tconditionline> Tlearningoptionsmodel::learninglines() const {
    QList<Tconditionline> lines;
    const int stages = retaining.countofstages;
    const auto outcome = [&](int stage) {
        return QList<Tconditionpart>{fixed(QStringLiteral(" stage ")),
                                     variable(outputstagetext(stage, stages))};
    };
    for (int f = 0; f < MARKCOUNT; ++f) {
        const QList<Tconditionpart> first = {fixed(QStringLiteral("if first answer ")),
                                             fixed(QStringLiteral(" = ")),
                                             variable(marknames_.value(f))};
        if (learning.countofanswers == 1) {
            lines.append(
                {false, false, first, learning.delay1[f], outcome(learning.outputstage1[f])});
            continue;
        }
        // With two answers, each first mark gives a header line with no delay or outcome, then one
        // line per second mark, six lines in all.
        lines.append(
            {true, false, first + QList<Tconditionpart>{fixed(QStringLiteral(" and"))}, -1, {}});
        for (int s = 0; s < MARKCOUNT; ++s) {
            // Example: first mark 2 and second mark 3 give entry 13.
            const int e = 5 * f + s;
            lines.append({false,
                          true,
                          {fixed(QStringLiteral("second answer ")), fixed(QStringLiteral(" = ")),
                           variable(marknames_.value(s))},
                          learning.delay2[e],
                          outcome(learning.outputstage2[e])});
        }
    }
    return lines;
}

QList<Tconditionline> Tlearningoptionsmodel::retaininglines() const {
    QList<Tconditionline> lines;
    const int stages = std::min(retaining.countofstages, MAXCOUNTOFSTAGES);
    for (int t = 1; t <= stages; ++t) {
        for (int a = 0; a < MARKCOUNT; ++a) {
            // One line per record, stage by stage, so the line index equals k: stage 3, mark 1
            // gives 11.
            const int k = 5 * (t - 1) + a;
            Tconditionline line;
            line.condition = {fixed(QStringLiteral("if stage = ")), variable(stagename(t)),
                              fixed(QStringLiteral(" and answer = ")),
                              variable(marknames_.value(a))};
            line.delay = retaining.delay[k];
            line.outcome = {
                fixed(QStringLiteral(" stage ")),
                variable(outputstagetext(retaining.outputstage[k], stages) + QStringLiteral("  ")),
                fixed(QStringLiteral(" ( repet. ")),
                variable(QString::number(retaining.repetitions[k])),
                fixed(QStringLiteral(" succ. ")),
                variable(retaining.onlysuccessive[k] ? QStringLiteral("yes")
                                                     : QStringLiteral("no")),
                fixed(QStringLiteral(" )"))};
            lines.append(line);
        }
    }
    return lines;
}

Tlearningentry Tlearningoptionsmodel::learningentryatline(int line) const {
    Tlearningentry e;
    if (line < 0) return e;
    if (learning.countofanswers == 1) {
        if (line >= MARKCOUNT) return e;
        return {line, 0, true, true};
    }
    if (line >= 6 * MARKCOUNT || line % 6 == 0) return e;
    return {line / 6, line % 6 - 1, false, true};
}

int Tlearningoptionsmodel::retainingrecordatline(int line) const {
    const int records = MARKCOUNT * std::min(retaining.countofstages, MAXCOUNTOFSTAGES);
    // Lines past the stages in force give -1.
    return line >= 0 && line < records ? line : -1;
}

int delayup(int delay) {
    return delay < MAXDELAY ? delay + 1 : delay;
}

// Delays stay at least 1, except that the learning editor leaves 0 at 0; the retaining editor
// lifts 0 to 1.
int delaydown(int delay, bool learningeditor) {
    if (delay > 1) return delay - 1;
    return learningeditor && delay == 0 ? 0 : 1;
}

int outputstageup(int stage, int countofstages) {
    // Goes up to one beyond the count (remembered), and a stage already beyond the count also
    // lands there.
    return stage < countofstages ? stage + 1 : countofstages + 1;
}

int outputstagedown(int stage) {
    // From remembered (count + 1) this steps back to the last stage, and never below 1.
    return stage > 1 ? stage - 1 : 1;
}

int repetitionsup(int repetitions) {
    return repetitions < MAXREPETITIONS ? repetitions + 1 : MAXREPETITIONS;
}

int repetitionsdown(int repetitions) {
    return repetitions > 1 ? repetitions - 1 : 1;
}

QString editoroutputstagetext(int stage, int countofstages, bool asopened) {
    // Same rule as outputstagetext; asopened only picks the capitalized word.
    if (stage <= countofstages) return stagename(stage);
    return asopened ? QStringLiteral("Remembered") : QStringLiteral("remembered");
}
