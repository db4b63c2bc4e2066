// The algorithm options of a base and direction in the database: LXLEARNINGOPTIONS with
// its 25 LXLEARNINGRECORDS rows, LXRETAININGOPTIONS with its 50 LXRETAININGRECORDS rows.
// Options equal to the defaults are stored as the absence of rows.
#pragma once

#include "learning/learningoptions.h"

class TVdatamodule;

// Only the logged-in user's bases are read and written: another user's base reads as
// the defaults and is not stored to (false).

// The defaults overlaid with what the database holds; never fails for a base without
// stored options. Stored counts outside 1..5 and 1..10 are brought into range.
Tlearningoptions loadlearningoptions(TVdatamodule& dm, int base, int direction);
Tretainingoptions loadretainingoptions(TVdatamodule& dm, int base, int direction);

// Store one record, all or nothing. True when stored; false when a statement failed (it
// was reported, and nothing of this record changed).
bool savelearningoptions(TVdatamodule& dm, const Tlearningoptions& o, int base, int direction);
bool saveretainingoptions(TVdatamodule& dm, const Tretainingoptions& o, int base, int direction);
// Both records of a direction in one transaction.
bool savedirectionoptions(TVdatamodule& dm, const Tlearningoptions& learning,
                          const Tretainingoptions& retaining, int base, int direction);
