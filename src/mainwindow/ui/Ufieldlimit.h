// Edit fields whose text goes into a column of a fixed number of bytes: names are stored
// as UTF-8, where a letter with an accent or from another alphabet takes two bytes or
// more, so the limit is counted in bytes, not in characters.
#pragma once

#include <QString>

class QLineEdit;

// Refuses any input whose stored form would not fit bytes (typed or pasted). sayso: the
// empty field shows the limit (limitedfieldtext) as its placeholder.
void limitstoredbytes(QLineEdit* edit, int bytes, bool sayso = true);
// "At most 255 bytes: ...", the sentence that tells the learner the limit.
QString limitedfieldtext(int bytes);
