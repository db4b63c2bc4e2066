// The schema version of a database and the steps that bring an older database up to
// the schema of this program (src/store/schema.sql).
//
// A database holds its version in the one-row view LXSCHEMA; a database without it is
// version 1, the first delivered schema. Each change of schema.sql gets one numbered
// step here, which turns a database of the version before into one equal to a fresh
// database of its own version. At start-up every missing step runs, oldest first, in ONE
// transaction that also sets the new version: the database is upgraded as a whole or
// not at all. See docs/ARCHITECTURE.md ("Schema versions") for how to write a step.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class FbDatabase;

// The version this program works with: the version of the last step.
int schemaversion();

struct Tschemastep {
    int version; // the version the step brings the database to
    // Runs the step's statements on the database, inside the upgrade transaction. Throws
    // FbError on failure (the whole upgrade is then rolled back).
    std::function<void(FbDatabase&)> run;
};

// Every step, in increasing order of version, starting at 2.
const std::vector<Tschemastep>& schemasteps();

// The version a database holds (1 when it has no LXSCHEMA). Throws FbError.
int databaseschemaversion(FbDatabase& db);

struct Tschemaupgrade {
    enum Outcome {
        current,  // nothing to do
        upgraded, // the missing steps ran and were committed
        newer,    // the database is of a later version than the steps know: left alone
        failed,   // a step or the commit failed: rolled back, the database is as it was
    } outcome = current;
    int found = 0;   // the version the database held
    int target = 0;  // the version of the last step
    QString error;   // the server's words when failed
};

// Brings the database up to the last of steps in one transaction (none may be active on
// db). When it fails because another copy of the program upgraded the database at the
// same moment, the outcome is current.
Tschemaupgrade upgradeschema(FbDatabase& db, const std::vector<Tschemastep>& steps = schemasteps());
