// Reading and writing one element's learning state for one direction (LXELEMENTS).
#pragma once

#include "learning/progressrules.h"

class TVdatamodule;

// Reads element e.id for e.direction: texts, stored state, then the settling steps
// against the given options. An element whose row is missing (or that is not in a base
// of the logged-in user) keeps the values of a new record. False (nothing read) when the
// record names no valid direction.
bool loadelementstate(TVdatamodule& dm, Tlearningelement& e, const Tlearningoptions& learning,
                      const Tretainingoptions& retaining);
// The same with the data module's current options of the record's direction.
bool loadelementstate(TVdatamodule& dm, Tlearningelement& e);

// Writes the record's state back (one UPDATE). True when written; false, after the
// failure was reported, when the statement failed; false without a word when the record
// has no id or no valid direction, or names no element of the logged-in user's bases.
bool storeelementstate(TVdatamodule& dm, const Tlearningelement& e);
