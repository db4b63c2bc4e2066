// Pieces shared by the character input's list forms (the sets and a set's shortcuts): a
// grid of whole rows beside a column of buttons.
#pragma once

#include <QString>

class QTableWidget;
class QVBoxLayout;
class QWidget;
class TVlistboxbutton;

// A grid whose rows are chosen whole, one at a time, and not edited in place.
void setuprowgrid(QTableWidget* grid);
// The chosen row, -1 for none.
int selectedrow(const QTableWidget* grid);
// An owner-drawn button of 73 x 25 with its hint, added to the column.
TVlistboxbutton* sidebutton(QVBoxLayout* column, QWidget* parent, const QString& objectname,
                            const QString& caption, const QString& hintcaption,
                            const QString& hint);
