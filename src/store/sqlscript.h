// SQL scripts in the form of schema.sql: statements end with a line holding only ";",
// lines starting with "--" are comments.
#pragma once

#include <QString>
#include <QStringList>

class FbDatabase;

QStringList sqlscriptstatements(const QString& text);

// Runs every statement of the script file, each in a transaction of its own (a table
// must be committed before the next statement can use it). Throws FbError.
void runsqlscript(FbDatabase& db, const QString& path);
