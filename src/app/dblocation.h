// Where the database is, from the first line of voreldb.ini.
#pragma once

#include <QString>

struct DbLocation {
    QString location;  // what the client library is given
    QString localfile; // the database file on this machine; empty for a server location
    bool server = false;
};

// A location "host:path" or "host/port:path" (for example "localhost:/srv/lx.fdb" or
// "127.0.0.1/3051:/srv/lx.fdb") goes through a database server and has no local file.
// Any other location is a file: a relative one lies under the program's folder, an
// absolute one is used as it stands.
DbLocation resolvedblocation(const QString& line, const QString& programdir);
bool isserverlocation(const QString& line);
