#include "learning/progressrules.h"

#include <algorithm>
#include <cmath>

namespace {

bool rightmark(int mark) {
    return mark == MARKVERYGOOD || mark == MARKGOOD;
}

bool wrongmark(int mark) {
    return mark == MARKBAD || mark == MARKVERYBAD;
}

// Counts a mark into counter c; the run of right answers without a wrong one between
// them goes along. With successive set only that run counts.
void countmark(int& c, int& run, int mark, bool successive) {
    if (rightmark(mark)) {
        ++c;
        ++run;
        if (successive) c = run;
    } else if (wrongmark(mark)) {
        c = std::max(c - 1, 0);
        run = 0;
        if (successive) c = 0;
    } else {
        c = std::max(c, 0);
    }
}

// The first two answers of a phase are the ones its output is looked up by.
void recordanswer(Tlearningelement& e, int mark) {
    if (e.answers == 0)
        e.firstanswer = mark;
    else if (e.answers == 1)
        e.secondanswer = mark;
}

int requiredanswers(const Tlearningelement& e) {
    return std::max(e.countofanswers, 1);
}

bool learningphase(const Tlearningelement& e) {
    return e.loadedstatus <= STATUSLEARNING;
}

// Leaving the learning phase: the stage and due day by the first two answers.
void passlearning(Tlearningelement& e, const Tlearningoptions& learning,
                  const Tretainingoptions& retaining, int today) {
    e.passed = true;
    e.status = STATUSRETAINING;
    e.stage = learning.learningoutputstage(e.firstanswer, e.secondanswer);
    e.nextactivity = today + learning.learningdelay(e.firstanswer, e.secondanswer);
    if (e.stage > retaining.countofstages) e.status = STATUSREMEMBERED;
}

// Leaving a retaining stage: the next stage and due day by the stage before the answer
// and the first answer of the repetition.
void passretaining(Tlearningelement& e, int oldstage, const Tretainingoptions& retaining,
                   int today) {
    e.passed = true;
    e.stage = retaining.retainingoutputstage(oldstage, e.firstanswer);
    e.nextactivity = today + retaining.retainingdelay(oldstage, e.firstanswer);
    // A remembered element taken into a session (a selection can hold one) goes back to
    // a stage when its next stage lies within the stages.
    e.status = e.stage > retaining.countofstages ? STATUSREMEMBERED : STATUSRETAINING;
}

int percent(int part, int whole) {
    if (whole <= 0 || part <= 0) return 0;
    return static_cast<int>(std::min<qint64>(qint64(part) * 100 / whole, 100));
}

} // namespace

int elementdirection(const Tlearningelement& e) {
    if (e.direction == QLatin1String("1")) return 0;
    if (e.direction == QLatin1String("2")) return 1;
    return -1;
}

int packprogress(int counted, int required, bool successive) {
    return (successive ? 64 : 0) + required * 8 + counted;
}

void unpackprogress(int packed, int& counted, int& required, bool& successive) {
    const unsigned v = static_cast<unsigned>(packed);
    counted = static_cast<int>(v & 7u);
    required = static_cast<int>((v >> 3) & 7u);
    successive = (v >> 6) & 1u;
}

void settleloadedstate(Tlearningelement& e, int packed, const Tlearningoptions& learning,
                       const Tretainingoptions& retaining) {
    if (e.status == STATUSLEARNING) {
        // The count of right answers starts again in every session; the number of answers
        // received carries over.
        e.answers = e.rightcount;
        e.rightcount = 0;
    }
    e.countofanswers = learning.countofanswers;
    if (e.status == STATUSNEW) {
        e.loadedstatus = 0;
        e.rightcount = 0;
        e.successiverun = 0;
        e.stage = 0;
        e.nextactivity = 0;
        e.retaincount = 0;
        e.retainrequired = 0;
        e.retainsuccessive = false;
    }
    // A remembered element reaches a session only through a selection; it is repeated
    // like one in the last stage it can hold.
    if (e.status >= STATUSRETAINING) {
        if (retaining.countofstages < e.stage) e.stage = retaining.countofstages;
        unpackprogress(packed, e.retaincount, e.retainrequired, e.retainsuccessive);
        e.retainrequired = std::max(e.retainrequired, 1);
        e.retaincount = std::clamp(e.retaincount, 0, e.retainrequired - 1);
        e.successiverun = e.retaincount;
        // An interrupted repetition keeps the first answer it recorded.
        if (e.retaincount != 0) e.answers = 1;
    }
    e.loaded = true;
}

int storedcurrentrepetition(const Tlearningelement& e) {
    return e.status == STATUSLEARNING ? e.answers : e.rightcount;
}

Tlearningelement markelement(const Tlearningelement& before, int mark,
                             const Tlearningoptions& learning, const Tretainingoptions& retaining,
                             int today) {
    Tlearningelement after = before;
    if (mark < 0 || mark >= MARKCOUNT) return after;

    if (learningphase(before)) {
        after.status = STATUSLEARNING;
        recordanswer(after, mark);
        countmark(after.rightcount, after.successiverun, mark, learning.onlysuccessive);
        if (after.rightcount < requiredanswers(after)) return after;
        passlearning(after, learning, retaining, today);
        // The first retaining repetition's requirement comes from the new stage's record
        // for the first answer.
        after.retaincount = 0;
        after.retainrequired = retaining.retainingrepetitions(after.stage, after.firstanswer);
        after.retainsuccessive = retaining.retainingsuccessive(after.stage, after.firstanswer);
        return after;
    }

    recordanswer(after, mark);
    countmark(after.retaincount, after.successiverun, mark, after.retainsuccessive);
    if (after.retaincount < after.retainrequired) return after;
    // The repetition's progress is stored as it stands; the next load lowers the count
    // below the requirement again.
    passretaining(after, before.stage, retaining, today);
    return after;
}

void sessionprogressdown(Tlearningelement& after) {
    if (learningphase(after)) {
        if (after.rightcount > 0) --after.rightcount;
        // A pass already reached stays.
        if (after.passed) return;
        after.status = after.rightcount == 0 ? STATUSNEW : STATUSLEARNING;
    } else {
        if (after.retaincount > 0) --after.retaincount;
    }
}

void sessionprogressup(const Tlearningelement& before, Tlearningelement& after,
                       const Tlearningoptions& learning, const Tretainingoptions& retaining,
                       int today) {
    if (learningphase(after)) {
        if (!after.passed) after.status = STATUSLEARNING;
        if (after.rightcount < requiredanswers(after)) ++after.rightcount;
        // The requirement of the first retaining repetition is left as it is.
        if (after.rightcount >= requiredanswers(after))
            passlearning(after, learning, retaining, today);
    } else {
        if (after.retaincount < after.retainrequired) ++after.retaincount;
        if (after.retaincount >= after.retainrequired)
            passretaining(after, before.stage, retaining, today);
    }
}

void nextstageup(Tlearningelement& after, const Tretainingoptions& retaining) {
    if (after.loadedstatus > STATUSRETAINING) return;
    if (after.stage < retaining.countofstages)
        ++after.stage;
    else
        after.status = STATUSREMEMBERED;
}

void nextstagedown(Tlearningelement& after, const Tretainingoptions& retaining, int today) {
    if (after.loadedstatus > STATUSRETAINING) return;
    if (after.status == STATUSREMEMBERED) {
        after.status = STATUSRETAINING;
        after.stage = retaining.countofstages;
    } else {
        after.stage = std::max(after.stage - 1, 1);
    }
    after.nextactivity = today + 1;
}

void nextactivityup(Tlearningelement& after, int today) {
    after.nextactivity = after.nextactivity > 0 ? after.nextactivity + 1 : today;
}

void nextactivitydown(Tlearningelement& after, int today) {
    if (after.nextactivity == 0) return;
    after.nextactivity -= 1;
    if (std::floor(after.nextactivity) < today) after.nextactivity = today;
}

void setnextactivityday(Tlearningelement& after, int day, int today) {
    after.nextactivity = std::max(day, today);
}

void markremembered(Tlearningelement& after) {
    after.status = STATUSREMEMBERED;
    after.passed = true;
}

int sessionprogress(const Tlearningelement& e) {
    // A remembered element being repeated shows the progress of its repetition until it
    // passes.
    if (e.status == STATUSREMEMBERED && (e.passed || e.loadedstatus < STATUSREMEMBERED))
        return 100;
    if (learningphase(e)) return percent(e.rightcount, requiredanswers(e));
    return percent(e.retaincount, std::max(e.retainrequired, 1));
}

int totalprogress(const Tlearningelement& e, const Tretainingoptions& retaining) {
    switch (e.status) {
    case STATUSRETAINING:
        return percent(e.stage, retaining.countofstages + 1);
    case STATUSREMEMBERED:
        return 100;
    default:
        return percent(e.stage, 1);
    }
}

bool isdue(int status, double nextactivity, int today) {
    return status == STATUSRETAINING && nextactivity <= today;
}
