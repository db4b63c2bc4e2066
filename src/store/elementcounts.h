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

// Elements a transaction inserts are counted in one pass rather than one by one: the
// insert trigger gathers consecutive IDs into the transaction's block, and a commit counts
// what the block holds. Elements added in bulk take their IDs first: countelementslater
// names the block of IDs [first, last] the running transaction took for them (from
// LXELEMENTS_ID), countelementsnow counts what the block holds and ends it, so that the
// counts read afterwards in the transaction are exact. Both need an active FbTransaction
// and throw FbError.
void countelementslater(FbDatabase& db, qint64 first, qint64 last);
void countelementsnow(FbDatabase& db);
// Before the counts are read: counts the running transaction's block, if any, so that
// what it inserted is counted. Nothing outside an FbTransaction, where no block is open.
// Throws FbError.
void settleelementcounts(FbDatabase& db);
// Their statements, for a caller that runs statements through a writer of its own
// (countelementslatersql takes first and last).
QString countelementslatersql();
QString countelementsnowsql();
