// The views of the main window's STATISTICS pages. Each view is created inside its page
// the first time the page is shown (which fills it) and refilled on every later showing.
#pragma once

#include <QObject>

class QTabWidget;
class QWidget;
class TVdatamodule;

class TVstatisticsviews : public QObject {
    Q_OBJECT
public:
    // pages: the statistics page control, its pages in this order: SESSIONS, DIFFICULT
    // ELEMENTS, REPETITIONS, PIE DIAGRAM, GENERAL.
    TVstatisticsviews(TVdatamodule& dm, QTabWidget* pages, QObject* parent = nullptr);

    // Shows page index's view: created and filled on its first showing, refilled after.
    void showpage(int index);
    // Refills the view of the page on show, if it exists (after the data changed).
    void refillcurrent();
    // The view of page index, nullptr until it was first shown.
    QWidget* view(int index) const;

    enum Tpage { sessions, difficultelements, repetitions, piediagram, general, pagecount };

private:
    void refill(int index);

    TVdatamodule& dm_;
    QTabWidget* pages_;
    QWidget* views_[pagecount] = {};
};
