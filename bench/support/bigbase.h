// Benchmark fixtures: a large base, and reads through the bare Firebird API.
#pragma once

#include <QList>
#include <QString>
#include <firebird/Interface.h>
#include <functional>
#include <vector>

class TVdatamodule;
class TestDatabase;

// The learning state of an element of a big base in both directions.
struct Tbigstate {
    int status[2] = {0, 0};
    int stage[2] = {0, 0};
    double next[2] = {0, 0}; // NEXTACTIVITY
    int repetitions[2] = {0, 0};
};

// Fills a new base of the logged-in user with count elements (texts of 10 to 80
// characters, one in ten with an RTF description) in one transaction; returns its id.
// state gives the element at ORDERID n its state; without it a mix of all statuses.
// The first longtexts elements get texts of 500 characters in both sets instead.
int makebigbase(TVdatamodule& dm, int count,
                const std::function<Tbigstate(int order)>& state = {},
                const QString& name = QStringLiteral("Big base"), int longtexts = 0);

// A program folder whose database holds the user "bench" (empty password) with one big
// base of count elements (makebigbase, the first longtexts of 500 characters), built the
// first time and kept for later runs under $LARKSPIRE_BENCH_BASES, else bases/ beside the
// benchmark programs (never in a test run: a base of 1,000,000 elements takes minutes to
// build on a busy machine). Delete the folder to build it anew. Returns its path and
// sets *user and *base.
struct Tcachedbase {
    QString folder;
    int user = 0;
    int base = 0;
};
Tcachedbase cachedbigbase(int count, int longtexts);

// The manager's and the searches' database: total elements (BENCH_ELEMENTS, else
// 1,000,000) in 20 bases of the logged-in user, the first (big) of 100,000 (or a tenth
// of total when smaller), plus two bases of 1,000 elements of another user. Logs in
// the user "bench" and prints what it made.
struct Tmanybases {
    int big = 0;
    QList<int> bases;      // the user's, big first
    QList<int> foreign;    // the other user's
    int total = 0;
};
Tmanybases makemanybases(TestDatabase& t);

// An attachment of its own through the bare client API (user sysdba, WIN1250).
class Tbareattachment {
public:
    explicit Tbareattachment(const QString& dbfile);
    ~Tbareattachment();
    Tbareattachment(const Tbareattachment&) = delete;
    Tbareattachment& operator=(const Tbareattachment&) = delete;

    Firebird::ThrowStatusWrapper& status() { return status_; }
    Firebird::IAttachment* attachment = nullptr;

private:
    Firebird::ThrowStatusWrapper status_;
    Firebird::IProvider* provider_ = nullptr;
    Firebird::IXpbBuilder* dpb_ = nullptr;
};

// Reads the ID and ORDERID list of a base in ORDERID order through the bare client API on
// its own attachment; returns the milliseconds taken (the rows read in *rows).
double barereadidlist(const QString& dbfile, int baseid, int* rows = nullptr);

// Reads every row of sql (its "?" parameters given in order: integers, or doubles for
// double-precision columns) through the bare client API on its own attachment, copying
// integers and texts out of each row; returns the milliseconds taken (rows in *rows).
double barereadrows(const QString& dbfile, const char* sql, const std::vector<double>& params,
                    int* rows = nullptr);

// Runs sql once for each row of parameters (integers, or doubles for double-precision
// columns), prepared once, in one transaction through the bare client API on its own
// attachment, and commits; returns the milliseconds taken.
double bareexecuteloop(const QString& dbfile, const char* sql,
                       const std::vector<std::vector<double>>& rows);

// CPU time used by this process so far (all threads), in milliseconds: on a busy
// machine a steadier figure than the wall clock.
double cputimems();

// Peak resident memory of this process so far, in megabytes.
double peakmemorymb();
