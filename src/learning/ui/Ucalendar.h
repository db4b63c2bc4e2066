// TVFcalendar: the month calendar of a learning session's next-activity date. Its accept
// image returns the chosen day, its cancel image nothing; the arrows beside the month's
// title move one month.
#pragma once

#include <QDialog>

class QCalendarWidget;
class QLabel;
class TVdatamodule;
class TVpicturebutton;

class TVFcalendar : public QDialog {
    Q_OBJECT
public:
    // Opens on day (a day number).
    TVFcalendar(TVdatamodule& dm, int day, QWidget* parent = nullptr);

    // The day chosen (a day number).
    int day() const;
    // Places the calendar just above near (below it when there is no room above), inside
    // the screen's work area.
    void placeabove(QWidget* near);

    // Shows the calendar above near on day; the chosen day number, 0 when cancelled.
    static int choose(TVdatamodule& dm, QWidget* near, int day);

    QCalendarWidget* VMcalendar = nullptr;
    QLabel* VLmonth = nullptr;
    TVpicturebutton* VIpriormonth = nullptr;
    TVpicturebutton* VInextmonth = nullptr;
    TVpicturebutton* VIaccept = nullptr;
    TVpicturebutton* VIcancel = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showmonth();
};
