// Upkeep of LXELEMENTCOUNTS (schema.sql): every transaction that changes elements adds
// rows of its own, so that concurrent writers never wait for each other; folding sums
// the rows of finished transactions into one row per figure, so that readers keep
// adding a few rows.
#pragma once

class FbDatabase;

// Folds the counts in a short snapshot transaction of its own that never waits. True
// when folded; false when an FbTransaction is active on db (the fold must not join it)
// or when another copy of the program was folding at the same moment. Never throws:
// the counts are right either way, only kept in more rows.
bool foldelementcounts(FbDatabase& db);
