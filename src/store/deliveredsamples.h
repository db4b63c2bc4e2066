// The sample vocabulary delivered in LXSAMPLE1..LXSAMPLE3.
//
// Source files are UTF-8, one element per line, four tab-separated fields:
// ID, set 1 text, set 2 text, description (RTF, may be empty). In the fields "\t",
// "\n" and "\\" stand for a tab, a line break and a backslash. Lines starting with "#"
// and empty lines are skipped. Texts are stored in the Western code page (cp1252) of
// the sample bases' sets.
#pragma once

#include <QString>

class FbDatabase;

// Loads one file into LXSAMPLE<n> in one transaction; throws FbError naming the line of
// a malformed row.
void loadsampletable(FbDatabase& db, int n, const QString& path);
