/*
 * Creates each statistics page's view inside its tab page the first time that page is shown, keeps
 * it in views_ by page index, and calls Refill on it through its concrete type. showpage and
 * refill must map the indices to the same types, because refill casts without checking.
 */
#include "statistics/ui/statisticsviews.h"

#include "statistics/ui/Udifficultelements.h"
#include "statistics/ui/Ufrepetitions.h"
#include "statistics/ui/Uformanalyseprogress.h"
#include "statistics/ui/Ugeneralsummary.h"
#include "statistics/ui/Usessions.h"

#include <QLayout>
#include <QTabWidget>
#include <QVBoxLayout>

TVstatisticsviews::TVstatisticsviews(TVdatamodule& dm, QTabWidget* pages, QObject* parent)
    : QObject(parent), dm_(dm), pages_(pages) {}

QWidget* TVstatisticsviews::view(int index) const {
    return index >= 0 && index < pagecount ? views_[index] : nullptr;
}

void TVstatisticsviews::showpage(int index) {
    if (index < 0 || index >= pagecount) return;
    // The view is created once; later showings only refill it.
    if (!views_[index]) {
        QWidget* page = pages_->widget(index);
        QWidget* v = nullptr;
        switch (index) {
        case sessions: v = new TVFsessions(dm_, page); break;
        case difficultelements: v = new TVFdifficultelements(dm_, page); break;
        case repetitions: v = new TVFrepetitions(dm_, page); break;
        case piediagram: v = new TVformanalyseprogress(dm_, page); break;
        // The default case is the general page.
        default: v = new TVFgeneralsummary(dm_, page); break;
        }
        // An existing layout on the page is reused; otherwise a vertical layout is made for it.
        // Zero margins let the view fill the page.
        auto* layout = page->layout() ? page->layout() : new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(v);
        views_[index] = v;
        v->show();
    }
    refill(index);
}

void TVstatisticsviews::refillcurrent() {
    const int index = pages_->currentIndex();
    // Refills nothing while no page is current (index -1) or the current page's view was never
    // created.
    if (view(index)) refill(index);
}

void TVstatisticsviews::refill(int index) {
    // Expects the view to exist; both callers ensure that before calling.
    QWidget* v = views_[index];
    switch (index) {
    case sessions: static_cast<TVFsessions*>(v)->Refill(); break;
    case difficultelements: static_cast<TVFdifficultelements*>(v)->Refill(); break;
    case repetitions: static_cast<TVFrepetitions*>(v)->Refill(); break;
    case piediagram: static_cast<TVformanalyseprogress*>(v)->Refill(); break;
    default: static_cast<TVFgeneralsummary*>(v)->Refill(); break;
    }
}
