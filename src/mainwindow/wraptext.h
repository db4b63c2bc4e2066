// The program's word wrap, shared by the hint pop-up, the element text viewers and any
// other drawing that breaks a text into lines. Needs only font metrics (no widgets).
#pragma once

#include <climits>

#include <QFontMetrics>
#include <QString>
#include <QStringList>

struct Twrappedtext {
    QStringList lines;
    int height = 0; // line height of the font times the number of lines
    bool overflowed = false; // stopped early: higher than the height allowed (see wraplines)
};

// Breaks text into lines no wider than width, at spaces only. A line is cut at the last
// space before the first character that no longer fits; that space is dropped. A piece
// with no such space stays on one line however wide it is. An empty text gives no lines.
Twrappedtext wraptext(const QString& text, int width, const QFontMetrics& metrics);

// The same breaks, but each line keeps its breaking space at its end, so that the lines
// joined give back the text exactly.
Twrappedtext wraptextkeepspaces(const QString& text, int width, const QFontMetrics& metrics);

// Either of the two (keepspaces), stopping as soon as the lines are higher than
// maxheight: the lines are then incomplete and overflowed is set, height still more
// than maxheight. Used by the fitting, which only needs to know that a size is too large.
Twrappedtext wraplines(const QString& text, int width, const QFontMetrics& metrics,
                       bool keepspaces, int maxheight = INT_MAX);
