/*
 * Sets up the list forms' grids and side buttons. setuprowgrid makes a table select whole rows one
 * at a time with no editing, selectedrow reads the choice back, and sidebutton adds a 73 x 25
 * button with its hint to a column.
 */
#include "charinput/ui/gridforms.h"

#include "mainwindow/ui/Uchrome.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

void setuprowgrid(QTableWidget* grid) {
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int selectedrow(const QTableWidget* grid) {
    const QList<QTableWidgetItem*> items = grid->selectedItems();
    // With whole-row selection every selected item shares one row, so the first item's row is the
    // chosen one.
    return items.isEmpty() ? -1 : items.first()->row();
}

TVlistboxbutton* sidebutton(QVBoxLayout* column, QWidget* parent, const QString& objectname,
                            const QString& caption, const QString& hintcaption,
                            const QString& hint) {
    auto* b = new TVlistboxbutton(objectname, caption, QSize(73, 25), parent);
    b->sethint(hintcaption, hint);
    column->addWidget(b);
    return b;
}
