// Pictures of the main window that are drawn rather than stored: the built-in
// background of the home page, the tool-button icons and the program's picture.
#pragma once

#include <QIcon>
#include <QPixmap>

// Calm and light, never busy behind large text; any size.
QPixmap homebackground(const QSize& size);

enum class Thomeicon { learn, play, previous, next, search, remove, add, edit, quickinfo };
QIcon homeicon(Thomeicon which);

// The program's picture (about box, window icon).
QPixmap programpicture(int size);
