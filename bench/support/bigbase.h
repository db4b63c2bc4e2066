// Benchmark fixtures: a large base, and reads through the bare Firebird API.
#pragma once

#include <QString>

class TVdatamodule;

// Fills a new base of the logged-in user with count elements (texts of 10 to 80
// characters, one in ten with an RTF description) in one transaction; returns its id.
int makebigbase(TVdatamodule& dm, int count);

// Reads the ID and ORDERID list of a base in ORDERID order through the bare client API on
// its own attachment; returns the milliseconds taken (the rows read in *rows).
double barereadidlist(const QString& dbfile, int baseid, int* rows = nullptr);

// CPU time used by this process so far (all threads), in milliseconds: on a busy
// machine a steadier figure than the wall clock.
double cputimems();

// Peak resident memory of this process so far, in megabytes.
double peakmemorymb();
