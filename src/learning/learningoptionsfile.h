// The learning-options file (extension lko): both records of a direction as tagged
// lines separated by CR LF; every list is one line of values each followed by ";".
#pragma once

#include "learning/learningoptions.h"

#include <QByteArray>
#include <QString>

QByteArray optionsfiletext(const Tlearningoptions& learning, const Tretainingoptions& retaining);

// Reads the text into the records, tag by tag in file order. Stops at the first missing
// tag or value line, a value that is not a decimal integer or a value out of range,
// with error naming it; the values read before stay in the records.
bool parseoptionsfile(const QByteArray& text, Tlearningoptions& learning,
                      Tretainingoptions& retaining, QString& error);

// File access around the two above; error says why on failure.
bool saveoptionsfile(const QString& path, const Tlearningoptions& learning,
                     const Tretainingoptions& retaining, QString& error);
bool loadoptionsfile(const QString& path, Tlearningoptions& learning, Tretainingoptions& retaining,
                     QString& error);
