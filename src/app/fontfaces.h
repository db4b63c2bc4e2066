// Font faces and the Windows charsets they offer, as the system's font database reports them.
#pragma once

#include <QList>
#include <QString>

// The Windows charset numbers of the charset table, in table order (ANSI_CHARSET 0 to
// OEM_CHARSET 255); the data module pairs them with their names.
const QList<int>& charsettablenumbers();

// The installed family a face name stands for: the name itself when a face of that name is
// installed, otherwise the family the system draws it with (a generic alias such as
// "Sans Serif" or a face that is not installed). Needs a GUI application; without one the
// name is returned as it is.
QString installedfontface(const QString& face);

// Whether the face (resolved as above) offers the Windows charset: its writing systems
// include the charset's script (Latin for the Western, Central European, Turkish, Baltic,
// Mac and OEM charsets). DEFAULT_CHARSET (1) is always offered.
bool faceofferscharset(const QString& face, int charset);

// The installed face that offers the most of these charsets, for new users and new bases.
// Only faces that have a bold style, are not symbol faces and scale smoothly count;
// proportional faces come before fixed-pitch ones. Among faces that offer as many, the
// preferred names come first in their order, then the system's default face, then the
// first by name. Empty when no face is installed (or there is no GUI application).
QString widestfontface(const QList<int>& charsets, const QStringList& preferred);
