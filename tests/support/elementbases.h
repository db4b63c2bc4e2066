// Bases with chosen elements for the manager and search tests: a user logged in, bases
// with names, code pages and folders of the test's choosing, elements with chosen texts
// and positions.
#pragma once

#include "support/testdatabase.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

class Telementbases {
public:
    // Logs in user "ann" (user).
    Telementbases();
    TVdatamodule& dm() { return t.dm(); }

    // A user of its own; not logged in.
    int adduser(const QString& login) { return t.adduser(login); }
    // A folder of owner (0: the logged-in user) under parent.
    int addfolder(const QString& name, int parent = 0, int owner = 0);
    // A base of owner (0: the logged-in user) with its sets in these charsets.
    int addbase(const QString& name, int charset1 = 238, int charset2 = 238, int folder = 0,
                int owner = 0);
    // Appends an element with these stored texts (ORDERID: the base's largest + 1).
    int add(int base, const QByteArray& element1, const QByteArray& element2 = "x");
    // Appends elements "<prefix>1" ... "<prefix>n"; their ids in order.
    QList<int> addnumbered(int base, const QByteArray& prefix, int count);
    // Sets an element's position.
    void setorder(int id, int orderid);

    // The ids, ELEMENT1 texts and ORDERIDs of a base in position order.
    QList<int> ids(int base);
    QStringList texts(int base);
    QList<int> orderids(int base);
    // Every column of every element of a base, one text per element in position order
    // (to compare before and after).
    QStringList rows(int base);
    // Every column of every element of the table, by ID.
    QStringList allrows();
    // The element count of a base by the kept counts (direction 0).
    int keptcount(int base);

    TestDatabase t;
    ScriptedPrompter prompts;
    int user = 0;

private:
    QList<QVariant> column(int base, const char* name);
};
