/*
 * A frameless modal dialog around a QCalendarWidget whose own navigation bar is hidden. Picture
 * buttons step the shown month and a bold label names it, and accept and cancel images close the
 * dialog. choose() builds it on the anchor widget's window, positions it next to the anchor, runs
 * it modally and converts the selected QDate back to a day number. Because the window has no
 * frame, paintEvent draws its background and outline.
 */
#include "learning/ui/Ucalendar.h"

#include "app/lxdatetime.h"
#include "learning/ui/sessionpictures.h"
#include "mainwindow/ui/Uchrome.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Two-state picture button: the normal and the highlighted image of the same session picture, plus
// an object name.
TVpicturebutton* picture(Tsessionpicture which, const QString& name, QWidget* parent) {
    auto* b = new TVpicturebutton(sessionpicture(which, false), sessionpicture(which, true), parent);
    b->setObjectName(name);
    return b;
}

} // namespace

TVFcalendar::TVFcalendar(TVdatamodule&, int day, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("TVFcalendar"));
    setModal(true);
    setFont(sizedfont(font(), 8));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(2, 0, 2, 0);
    VIpriormonth = picture(Tsessionpicture::priormonth, QStringLiteral("VIpriormonth"), this);
    VLmonth = new QLabel(this);
    VLmonth->setObjectName(QStringLiteral("VLmonth"));
    VLmonth->setAlignment(Qt::AlignCenter);
    QFont bold = VLmonth->font();
    bold.setBold(true);
    VLmonth->setFont(bold);
    VInextmonth = picture(Tsessionpicture::nextmonth, QStringLiteral("VInextmonth"), this);
    VIaccept = picture(Tsessionpicture::accept, QStringLiteral("VIaccept"), this);
    VIcancel = picture(Tsessionpicture::cancel, QStringLiteral("VIcancel"), this);
    top->addWidget(VIpriormonth);
    top->addWidget(VLmonth, 1);
    top->addWidget(VInextmonth);
    top->addSpacing(10);
    top->addWidget(VIaccept);
    top->addWidget(VIcancel);
    layout->addLayout(top);

    VMcalendar = new QCalendarWidget(this);
    VMcalendar->setObjectName(QStringLiteral("VMcalendar"));
    // The Qt navigation bar is hidden; VIpriormonth, VLmonth and VInextmonth replace it.
    VMcalendar->setNavigationBarVisible(false);
    VMcalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    VMcalendar->setGridVisible(false);
    // The day number is converted to a QDate and selected, which also makes its month the shown
    // page.
    VMcalendar->setSelectedDate(fromdaynumber(day));
    layout->addWidget(VMcalendar);

    // The label is refreshed explicitly after paging; the currentPageChanged connection below
    // covers page changes the calendar makes on its own, for example keyboard moves across a month
    // boundary.
    connect(VIpriormonth, &QAbstractButton::clicked, this, [this] {
        VMcalendar->showPreviousMonth();
        showmonth();
    });
    connect(VInextmonth, &QAbstractButton::clicked, this, [this] {
        VMcalendar->showNextMonth();
        showmonth();
    });
    connect(VMcalendar, &QCalendarWidget::currentPageChanged, this, [this] { showmonth(); });
    // Activating a date (double-click or Enter) accepts immediately with that date selected.
    connect(VMcalendar, &QCalendarWidget::activated, this, &QDialog::accept);
    connect(VIaccept, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(VIcancel, &QAbstractButton::clicked, this, &QDialog::reject);
    showmonth();
    // The size is fixed at the layout's hint, but never smaller than 240 by 190.
    setFixedSize(sizeHint().expandedTo(QSize(240, 190)));
}

int TVFcalendar::day() const {
    return todaynumber(VMcalendar->selectedDate());
}

void TVFcalendar::showmonth() {
    // The title follows the shown page (yearShown, monthShown), not the selection, so it stays
    // correct when the user pages away from the selected date.
    const QDate first(VMcalendar->yearShown(), VMcalendar->monthShown(), 1);
    VLmonth->setText(QLocale::system().toString(first, QStringLiteral("MMMM yyyy")));
}

void TVFcalendar::placeabove(QWidget* near) {
    if (!near) return;
    const QPoint corner = near->mapToGlobal(QPoint(0, 0));
    // Target: 2 px above the anchor's top left corner, aligned with its left edge.
    QPoint at = corner - QPoint(0, height() + 2);
    QScreen* screen = near->screen() ? near->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // Below the image when there is no room above it.
        if (at.y() < area.top()) at.setY(corner.y() + near->height() + 2);
        // The upper bound is raised to area.left() when the dialog is wider than the work area, so
        // clamp always gets lo <= hi and the dialog is pinned to the left edge. Example: area
        // 0..1919 and width 240 allow x from 0 to 1679.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    }
    move(at);
}

int TVFcalendar::choose(TVdatamodule& dm, QWidget* near, int day) {
    // Parenting to the anchor's top-level window keeps the modal dialog over it; a null anchor
    // gives a parentless dialog that placeabove leaves unmoved.
    TVFcalendar calendar(dm, day, near ? near->window() : nullptr);
    calendar.placeabove(near);
    // Any hover hint is hidden before the modal loop starts, so it does not stay on screen over
    // the calendar.
    hidehint();
    // A cancel result returns 0, so callers must treat 0 as "no day chosen".
    return calendar.exec() == QDialog::Accepted ? calendar.day() : 0;
}

// No window frame, so the whole rectangle is filled with the body panel colour and a border is
// drawn around it.
void TVFcalendar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(lxcolors::bodypanel));
    outlinerect(p, 0, 0, width(), height(), QColor(lxcolors::windowborder));
}
