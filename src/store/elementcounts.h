// Upkeep of LXELEMENTCOUNTS (schema.sql): every transaction that changes elements adds
// rows of its own, so that concurrent writers never wait for each other; folding sums
// the rows of finished transactions into one row per figure, so that readers keep
// adding a few rows.
#pragma once

#include <QString>

class FbDatabase;

// Folds the counts in a short snapshot transaction of its own that never waits. True
// when folded; false when an FbTransaction is active on db (the fold must not join it)
// or when another copy of the program was folding at the same moment. Never throws:
// the counts are right either way, only kept in more rows.
bool foldelementcounts(FbDatabase& db);

// Elements added in bulk are counted in one pass once they are written, rather than one by
// one by the insert trigger: countelementslater names the block of IDs [first, last] the
// running transaction took for them (from LXELEMENTS_ID), countelementsnow counts what the
// block holds and ends it, so that the counts read afterwards in the transaction are
// exact. A commit ends a block left open. Both need an active FbTransaction and throw
// FbError.
void countelementslater(FbDatabase& db, qint64 first, qint64 last);
void countelementsnow(FbDatabase& db);
// Their statements, for a caller that runs statements through a writer of its own
// (countelementslatersql takes first and last).
QString countelementslatersql();
QString countelementsnowsql();
